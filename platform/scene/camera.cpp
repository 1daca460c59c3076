/*
 * Converts between scene units and window pixels by a single scale, window height over visible
 * height, flipping y because pixels count downwards.
 */
#include "platform/scene/camera.h"

namespace platform {

float Camera::visibleWidth(SizeI window) const {
    return window.h > 0 ? visibleHeight() * float(window.w) / float(window.h) : 0.f;
}

float Camera::pixelsPerUnit(SizeI window) const { return float(window.h) / visibleHeight(); }

Vec2 Camera::worldToPixel(Vec2 world, SizeI window) const {
    const float ppu = pixelsPerUnit(window);
    return {(world.x - position_.x) * ppu + window.w * 0.5f, window.h * 0.5f - (world.y - position_.y) * ppu};
}

Vec2 Camera::pixelToWorld(Vec2 pixel, SizeI window) const {
    const float ppu = pixelsPerUnit(window);
    // A window without height has a scale of zero; returning the camera's position avoids dividing
    // by it.
    if (ppu <= 0.f) return position_;
    return {(pixel.x - window.w * 0.5f) / ppu + position_.x, (window.h * 0.5f - pixel.y) / ppu + position_.y};
}

}  // namespace platform
