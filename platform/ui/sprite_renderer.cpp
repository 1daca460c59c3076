/*
 * Works out a sprite's size, first from its pixels alone and then with its object's scale.
 */
#include "platform/ui/sprite_renderer.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/scene/game_object.h"

namespace platform {

Vec2 SpriteRenderer::localSize() const {
    if (sprite_.empty()) return {};
    const SizeI s = app().spriteSize(sprite_);
    return {s.w / pixelsPerUnit_, s.h / pixelsPerUnit_};
}

Vec2 SpriteRenderer::boundsSize() const {
    const Vec2 local = localSize();
    const Vec2 scale = object().lossyScale();
    // A mirrored object has a negative scale; without fabs its bounds would be negative.
    return {std::fabs(local.x * scale.x), std::fabs(local.y * scale.y)};
}

}  // namespace platform
