// A picture on an interface object, filling the object's rectangle.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/component.h"

namespace platform {

class Image : public CloneableComponent<Image> {
public:
    Image() = default;
    explicit Image(std::string sprite, Color color = {}) : sprite_(std::move(sprite)), color_(color) {}

    // Asset name relative to the asset root ("art/icons/icon_3.svg"); empty draws a plain
    // rectangle of the colour.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string s) { sprite_ = std::move(s); }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }

    // Keeps the sprite's proportions inside the rectangle (centred).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    // Rounded corners of a plain (sprite-less) rectangle, in layout units.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float r) { cornerRadius_ = r; }
    // A press on this image goes no further down (a modal panel's backdrop). Off by default, so
    // decorations drawn over a control do not swallow its presses.
    bool blocksPresses() const { return blocksPresses_; }
    void setBlocksPresses(bool on) { blocksPresses_ = on; }

    // Resizes the object's rectangle to the sprite's natural size in pixels.
    void setNativeSize();

    // The colour as drawn: the image's own, times the tint a Button puts on it.
    Color drawnColor() const;
    void setTint(Color tint) { tint_ = tint; }

private:
    std::string sprite_;
    Color color_{1.f, 1.f, 1.f, 1.f};
    Color tint_{1.f, 1.f, 1.f, 1.f};
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.f;
    bool blocksPresses_ = false;
};

}  // namespace platform
