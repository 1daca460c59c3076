// The orthographic main camera: its half-height in scene units maps to half the window's
// height; the visible width follows the window's aspect.
#pragma once

#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace platform {

class Camera {
public:
    static constexpr float kDefaultHalfHeight = 5.f;

    float halfHeight() const { return halfHeight_; }
    void setHalfHeight(float h) { halfHeight_ = h > 0.f ? h : kDefaultHalfHeight; }
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    // The colour behind everything.
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }

    float visibleHeight() const { return 2.f * halfHeight_; }
    float visibleWidth(SizeI window) const;
    float pixelsPerUnit(SizeI window) const;
    // World point -> window pixel (origin top left, y down), and back.
    Vec2 worldToPixel(Vec2 world, SizeI window) const;
    Vec2 pixelToWorld(Vec2 pixel, SizeI window) const;

    // Back to the defaults (each screen starts with a fresh camera).
    void reset() { *this = Camera{}; }

private:
    float halfHeight_ = kDefaultHalfHeight;
    Vec2 position_{0.f, 0.f};
    Color background_{0.f, 0.f, 0.f, 1.f};
};

}  // namespace platform
