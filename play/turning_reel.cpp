#include "play/turning_reel.h"

#include <cmath>

#include "platform/app.h"

namespace play {

TurningReel::TurningReel(platform::GameObject* first, platform::GameObject* second, float stripHeight,
                         float windowHeight, float startAt)
    : first_(first), second_(second), stripHeight_(stripHeight), windowHeight_(windowHeight), travelled_(startAt) {
    place();
}

void TurningReel::update() {
    if (stripHeight_ <= 0.f) return;
    travelled_ = std::fmod(travelled_ + kSpeed * app().deltaTime(), stripHeight_);
    place();
}

void TurningReel::place() {
    // The first copy starts with its bottom edge on the window's and moves down; the second
    // follows right above it and fills the window's top once the first has moved past it.
    const float y = stripHeight_ * 0.5f - windowHeight_ * 0.5f - travelled_;
    first_->setAnchoredPosition({0.f, y});
    second_->setAnchoredPosition({0.f, y + stripHeight_});
}

}  // namespace play
