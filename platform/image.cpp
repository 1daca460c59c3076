/*
 * Fits an image's object to its sprite, leaving the size alone when either dimension is not
 * positive, and computes its drawn colour.
 */
#include "platform/image.h"

#include "platform/app.h"
#include "platform/game_object.h"

namespace platform {

void Image::setNativeSize() {
    if (sprite_.empty()) return;
    const SizeI s = app().spriteSize(sprite_);
    if (s.w > 0 && s.h > 0) object().setSize({float(s.w), float(s.h)});
}

// Alpha multiplies too: 0.5 under a 0.5 tint gives 0.25.
Color Image::drawnColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

}  // namespace platform
