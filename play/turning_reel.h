// The picture shown while a reel spins: smeared icons running down through the reel's window,
// cut to the window (its object carries platform::ClipChildren). Four cell-sized pictures follow
// each other round the drum; each one that leaves at the bottom comes back in at the top as the
// next icon of the drum, so the window is always full. Each reel starts at its own place.
#pragma once

#include <array>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace play {

class TurningReel : public platform::Component {
public:
    // `cells` are the four pictures, children of the window; `cell` is their height, the window
    // three of them; `drum` the icons in the order they come round; `startAt` where on the
    // drum this reel begins.
    TurningReel(std::array<platform::Image*, 4> cells, float cell, std::vector<int> drum, int startAt);

    static constexpr float kSpeed = 3000.f;  // layout units a second

    void update() override;
    float travelled() const { return travelled_; }

private:
    void place(bool refill);
    std::array<platform::Image*, 4> cells_;
    float cell_;
    std::vector<int> drum_;
    std::size_t next_;
    float travelled_ = 0.f;
};

}  // namespace play
