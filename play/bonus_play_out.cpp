/*
 * Steps an open bonus game towards BET one pick at a time, rereading the state before each pick.
 */
#include "play/bonus_play_out.h"

#include "engine/slot_state.h"

namespace play {

using engine::SlotState;

// Does nothing in BET; after 32 passes it returns whatever the state, so only getState() tells
// whether the game ended.
void playBonusOut(engine::Slot& slot) {
    // As many picks as the game takes; a refused pick does not loop for ever.
    for (int guard = 0; guard < 32 && slot.getState() != SlotState::BET; ++guard) {
        switch (slot.getState()) {
            case SlotState::BONUS1:
                // Picks the first position whose value is 0: values 5, 0, 0 give position 1.
                for (std::uint32_t pos = 0; pos < 12; ++pos)
                    if (slot.data.bonusValues[pos] == 0) {
                        slot.bonus1Pick(pos);
                        break;
                    }
                break;
            case SlotState::BONUS2: slot.bonus2Pick(0); break;
            case SlotState::BONUS3: slot.bonus3Pick(0); break;
            case SlotState::BONUS4: slot.bonus4Pick(); break;
            case SlotState::BONUS5: slot.bonus5Pick(); break;
            case SlotState::BONUS6: slot.bonus6Pick(); break;
            case SlotState::BET: break;
        }
    }
}

}  // namespace play
