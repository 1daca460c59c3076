// The picture shown while a reel spins: a strip of smeared icons running down through the reel's
// window, cut to the window (its object carries platform::ClipChildren). Two copies of the strip
// follow each other so the window is always full; each reel starts at its own place on the strip.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace play {

class TurningReel : public platform::Component {
public:
    // `first` and `second` are the strip's two copies, children of the window, each
    // `stripHeight` layout units tall; the window is `windowHeight` tall.
    TurningReel(platform::GameObject* first, platform::GameObject* second, float stripHeight, float windowHeight,
                float startAt);

    static constexpr float kSpeed = 3000.f;  // layout units a second

    void update() override;
    // Layout units the strip has run through, within one strip's height.
    float travelled() const { return travelled_; }

private:
    void place();
    platform::GameObject* first_;
    platform::GameObject* second_;
    float stripHeight_;
    float windowHeight_;
    float travelled_;
};

}  // namespace play
