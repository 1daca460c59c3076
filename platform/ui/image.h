// A picture on an interface object, filling the object's rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/backend.h"
#include "platform/scene/component.h"
#include "platform/render/runtime_picture.h"

namespace platform {

class Image : public CloneableComponent<Image> {
public:
    Image() = default;
    explicit Image(std::string sprite, Color color = {}) : sprite_(std::move(sprite)), color_(color) {}

    // Asset name relative to the asset root ("art/icons/icon_3.svg"); empty draws a plain
    // rectangle of the colour.
    const std::string& sprite() const { return sprite_; }
    // Shows an asset; a picture shown until now is let go.
    void setSprite(std::string s);

    // Shows a picture made at run time, the whole of it, under a name of its own (see
    // runtime_picture.h); the image holds it until it shows something else or is destroyed.
    // Null (or an empty picture) leaves the image without a sprite.
    void setPicture(std::shared_ptr<const Picture> picture);
    // The runtime picture shown; nullptr when the image shows an asset.
    const RuntimePicture* picture() const { return picture_.get(); }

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

    // Pictures this image is to show later (the icons a reel cell turns to, a hidden line's own
    // picture before it is shown): the window makes them ready ahead, at the size the image is
    // next drawn at, while it is drawn or while it is hidden or disabled alike.
    void prepareSprites(std::vector<std::string> sprites) {
        toPrepare_.insert(toPrepare_.end(), std::make_move_iterator(sprites.begin()), std::make_move_iterator(sprites.end()));
    }
    std::vector<std::string> takeSpritesToPrepare() { return std::exchange(toPrepare_, {}); }
    bool hasSpritesToPrepare() const { return !toPrepare_.empty(); }

    // Resizes the object's rectangle to the sprite's natural size in pixels.
    void setNativeSize();

    // The colour as drawn: the image's own, times the tint a Button puts on it.
    Color drawnColor() const;
    void setTint(Color tint) { tint_ = tint; }

private:
    std::string sprite_;
    std::shared_ptr<const RuntimePicture> picture_;  // copies of the image share it
    std::uint64_t pictureSlot_ = 0;
    Color color_{1.f, 1.f, 1.f, 1.f};
    Color tint_{1.f, 1.f, 1.f, 1.f};
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.f;
    bool blocksPresses_ = false;
    std::vector<std::string> toPrepare_;
};

}  // namespace platform
