// A drawing surface for interface objects. Put on a top-level interface object: its rectangle
// becomes the root interface rectangle, which always contains the whole 1600 x 900 design
// area, scaled by min(w / 1600, h / 900) and centred, and grows on the longer side of the
// window (2400 x 1080 gives 2000 x 900 layout units). Anchors let backgrounds fill it.
//
// Drawn through the camera, the canvas fills the camera's view and its objects' world
// positions are scene units. Drawn directly over the display (Overlay), world positions are
// window pixels with the origin at the bottom left, and it draws over everything seen through
// the camera.
#pragma once

#include "platform/scene/component.h"
#include "platform/base/geometry.h"

namespace platform {

class Camera;

constexpr float kDesignWidth = 1600.f;
constexpr float kDesignHeight = 900.f;

// Window pixels per layout unit: min(w / 1600, h / 900).
float uiScaleFactor(SizeI window);
// Size of the root interface rectangle in layout units for a window of that size.
Vec2 rootRectSize(SizeI window);

enum class CanvasMode { Camera, Overlay };

class Canvas : public CloneableComponent<Canvas> {
public:
    explicit Canvas(CanvasMode mode = CanvasMode::Overlay) : mode_(mode) {}

    CanvasMode mode() const { return mode_; }
    void setMode(CanvasMode m) { mode_ = m; }
    // Attaches the surface to the (main) camera: it is then drawn through it.
    void setCamera(Camera*) { mode_ = CanvasMode::Camera; }
    // Higher orders draw over lower ones within the same mode.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    // From root-rectangle space (its pivot, the centre, at the origin) to world space, for a
    // window of that size and the given camera.
    Affine2 placement(SizeI window, const Camera& camera) const;

    void awake() override;  // makes the object an interface object filling the window

private:
    CanvasMode mode_;
    int sortingOrder_ = 0;
};

}  // namespace platform
