#include "platform/ui/image.h"

#include "platform/scene/world.h"
#include "platform/scene/game_object.h"

namespace platform {

void Image::setSprite(std::string s) {
    picture_.reset();
    sprite_ = std::move(s);
}

void Image::setPicture(std::shared_ptr<const Picture> picture) {
    if (pictureSlot_ == 0) pictureSlot_ = newRuntimePictureSlot();
    // The new picture is registered before the old one goes, so the backends replace one with
    // the other.
    std::shared_ptr<const RuntimePicture> next =
        picture ? RuntimePicture::make(std::move(picture), pictureSlot_) : nullptr;
    sprite_ = next ? next->sprite() : std::string();
    picture_ = std::move(next);
}

void Image::setNativeSize() {
    if (sprite_.empty()) return;
    const SizeI s = app().spriteSize(sprite_);
    if (s.w > 0 && s.h > 0) object().setSize({float(s.w), float(s.h)});
}

Color Image::drawnColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

}  // namespace platform
