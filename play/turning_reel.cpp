#include "play/turning_reel.h"

#include <cmath>

#include "assets/art_names.h"
#include "platform/loop/app.h"

namespace play {

TurningReel::TurningReel(std::array<platform::Image*, 4> cells, float cell, std::vector<int> drum, int startAt)
    : cells_(cells), cell_(cell), drum_(std::move(drum)), next_(drum_.empty() ? 0 : std::size_t(startAt) % drum_.size()) {
    for (platform::Image* image : cells_) {
        if (!drum_.empty()) image->setSprite(art::iconSmeared(drum_[next_]));
        next_ = drum_.empty() ? 0 : (next_ + 1) % drum_.size();
    }
    place(false);
}

void TurningReel::update() {
    if (cell_ <= 0.f) return;
    travelled_ = std::fmod(travelled_ + kSpeed * app().deltaTime(), 4.f * cell_);
    place(true);
}

void TurningReel::place(bool refill) {
    // Picture k is `offset` below the place just above the window's top; past the bottom it
    // wraps round to the top again, as the next icon of the drum.
    for (int k = 0; k < 4; ++k) {
        platform::GameObject& o = cells_[k]->object();
        const float offset = std::fmod(travelled_ + float(3 - k) * cell_, 4.f * cell_);
        const float y = 2.f * cell_ - offset;
        if (refill && y > o.rect().anchoredPosition.y + 0.5f * cell_ && !drum_.empty()) {
            cells_[k]->setSprite(art::iconSmeared(drum_[next_]));
            next_ = (next_ + 1) % drum_.size();
        }
        o.setAnchoredPosition({0.f, y});
    }
}

}  // namespace play
