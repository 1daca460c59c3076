/*
 * Plays the animation once on start and hides the object on the first update that finds it
 * finished or absent.
 */
#include "bonus/bad_luck_win.h"

#include "platform/scene/game_object.h"

namespace bonus {

void BadLuckWin::start() {
    animator = object().get<platform::Animator>();
    if (animator) animator->play(kState);
}

void BadLuckWin::update() {
    if (!AnimatorIsPlaying()) object().hide();
}

bool BadLuckWin::AnimatorIsPlaying() const { return animator && animator->normalizedTime() < 1.f; }

}  // namespace bonus
