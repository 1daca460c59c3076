// A sprite in world space, drawn through the main camera. Its size is the sprite's natural
// size in pixels divided by pixelsPerUnit, times the object's scale.
#pragma once

#include <string>

#include "platform/render/backend.h"
#include "platform/scene/component.h"
#include "platform/base/geometry.h"

namespace platform {

class SpriteRenderer : public CloneableComponent<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float p) { pixelsPerUnit_ = p > 0.f ? p : 100.f; }
    // Higher orders draw over lower ones; equal orders draw in tree order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    // Size of the sprite in its object's space (before the object's scale), scene units;
    // zero when the sprite has no readable size.
    Vec2 localSize() const;
    // Width and height of the drawn bounds in world units, at the object's current scale.
    Vec2 boundsSize() const;
    bool hasPicture() const { return !sprite_.empty(); }

private:
    std::string sprite_;
    Color color_{1.f, 1.f, 1.f, 1.f};
    bool flipX_ = false;
    float pixelsPerUnit_ = 100.f;
    int sortingOrder_ = 0;
};

}  // namespace platform
