// What the credits screens need of the app-wide manager on "m": the engine they pay into and
// the button click. The game manager implements it beside being a component; the screens find
// it on "m" when they are first shown.
#pragma once

#include "engine/slot.h"

class CreditsHost {
public:
    virtual ~CreditsHost() = default;
    virtual engine::Slot& creditsSlot() = 0;
    virtual void PlayButtonClick() = 0;
};
