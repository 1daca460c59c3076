#include "platform/scene/canvas.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

namespace platform {

float uiScaleFactor(SizeI window) {
    if (window.w <= 0 || window.h <= 0) return 1.f;
    return std::min(window.w / kDesignWidth, window.h / kDesignHeight);
}

Vec2 rootRectSize(SizeI window) {
    const float s = uiScaleFactor(window);
    if (window.w <= 0 || window.h <= 0) return {kDesignWidth, kDesignHeight};
    return {window.w / s, window.h / s};
}

Affine2 Canvas::placement(SizeI window, const Camera& camera) const {
    const float s = uiScaleFactor(window);
    if (mode_ == CanvasMode::Overlay) {
        // World = window pixels, origin bottom left: the root's centre is the window's centre.
        return Affine2::translate({window.w * 0.5f, window.h * 0.5f}) * Affine2::scale({s, s});
    }
    // Through the camera the root rectangle spans the camera's view exactly.
    const float unitsPerPixel = window.h > 0 ? camera.visibleHeight() / float(window.h) : 0.f;
    const float k = s * unitsPerPixel;
    return Affine2::translate(camera.position()) * Affine2::scale({k, k});
}

void Canvas::awake() {
    // The root rectangle's size is set by the layout from the window; anchors do not apply.
    object().rect().pivot = {0.5f, 0.5f};
}

}  // namespace platform
