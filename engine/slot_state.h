// The machine's state. An open bonus game is saved with it, so a start comes up in the game
// that was open, else in BET.
#pragma once

#include <cstdint>

namespace engine {

enum class SlotState : std::int32_t {
    BET = 0,     // ready for a spin; bet and lines may change
    BONUS1 = 1,  // pick game on 12 hidden positions
    BONUS2 = 2,  // pick one of 5 hidden prizes; one of them leads on to BONUS3
    BONUS3 = 3,  // pick one of 5 larger hidden prizes; reached only from BONUS2
    BONUS4 = 4,  // one draw of a multiplier from 100 to 400
    BONUS5 = 5,  // one spin of a wheel of multipliers
    BONUS6 = 6,  // one throw of a die that multiplies the spin's prize
};

// "BET", "BONUS1" … "BONUS6"; the number itself for a value outside the enumeration.
const char* slotStateName(SlotState state);

}  // namespace engine
