// The bad-luck award: the black cat's disappearing animation, played once when a spin has paid
// the bad-luck consolation; the object hides itself when the animation has run through. The
// play screen shows the object again for the next bad-luck prize, and its animator starts the
// state over each time the object is shown.
#pragma once

#include "platform/ui/animator.h"
#include "platform/scene/component.h"

namespace bonus {

class BadLuckWin : public platform::Component {
public:
    static constexpr const char* kState = "BlackCatDisappearing";

    platform::Animator* animator = nullptr;

    void start() override;
    void update() override;
    // True while the animator's current state has not yet run through once.
    bool AnimatorIsPlaying() const;
};

}  // namespace bonus
