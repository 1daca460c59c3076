#include "engine/slot_state.h"

#include <cstdio>

namespace engine {

const char* slotStateName(SlotState state) {
    switch (state) {
        case SlotState::BET: return "BET";
        case SlotState::BONUS1: return "BONUS1";
        case SlotState::BONUS2: return "BONUS2";
        case SlotState::BONUS3: return "BONUS3";
        case SlotState::BONUS4: return "BONUS4";
        case SlotState::BONUS5: return "BONUS5";
        case SlotState::BONUS6: return "BONUS6";
    }
    // Out-of-range values print as their number, like an enumeration without a name.
    static thread_local char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(state));
    return buf;
}

}  // namespace engine
