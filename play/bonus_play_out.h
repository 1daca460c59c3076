// Playing an open bonus game to its end without its screen, for tools that need the machine
// back in BET (the screenshot tour, a spin made without presenting).
#pragma once

#include "engine/slot.h"

namespace play {

// Plays an open bonus game to its end with blind picks (the engine pays and saves each one).
void playBonusOut(engine::Slot& slot);

}  // namespace play
