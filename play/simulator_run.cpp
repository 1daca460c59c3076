// The simulator run of the play screen: with the engine's simulator switch on, spin plays the
// machine out to 100000 hands with every bonus game picked blindly, then writes the statistics.
#include "play/g_manager.h"

#include <string>

#include "play/manager.h"
#include "play/play_host.h"

namespace play {

// The run is a loop over the slot's state: each pass either plays a hand or plays on the bonus
// game the slot is in. It ends in two ways, with the target reached or with a play that fails, and
// the statistics are printed in both.
platform::Sequence gManager::simulator() {
    engine::Slot& s = slot();
    log("SIMULATING START. PLEASE WAIT!");
    bool running = true;
    const std::uint32_t target = 100000;
    std::uint64_t steps = 0;
    for (int i = 0; i < 5; ++i) s.betUp();
    log("LINES " + std::to_string(s.data.lines) + " BET " + std::to_string(s.data.bet));
    while (running) {
        switch (s.getState()) {
            case engine::SlotState::BET:
                // The target is tested only in the BET state, so a bonus game opened by the last
                // hand is still played out before the loop stops.
                if (s.hands < target) {
                    if (s.data.credit < s.getBetPrice()) s.data.credit += 2000;
                    if (s.play() != 0) {
                        log("Fail to play (no credit?) " + std::to_string(s.data.credit));
                        running = false;
                    }
                } else {
                    running = false;
                }
                break;
            case engine::SlotState::BONUS1:
                // Positions are tried in rising order from 0 to 11, and the state is read again
                // before each pick because a pick may end the bonus.
                for (std::uint32_t pos = 0; pos <= 11 && s.getState() == engine::SlotState::BONUS1; ++pos)
                    s.bonus1Pick(pos);
                break;
            case engine::SlotState::BONUS2:
                s.bonus2Pick(2);
                if (s.getState() == engine::SlotState::BONUS3) s.bonus3Pick(2);
                break;
            case engine::SlotState::BONUS3: s.bonus3Pick(2); break;
            case engine::SlotState::BONUS4: s.bonus4Pick(); break;
            case engine::SlotState::BONUS5: s.bonus5Pick(); break;
            case engine::SlotState::BONUS6: s.bonus6Pick(); break;
        }
        ++steps;
        // Steps count passes, bonus passes included, not hands. Control goes back to the engine
        // only here: 1000 passes wait twice, 0.1 seconds in all.
        if (running && steps % 500 == 0) co_await platform::wait(0.05);
    }
    s.printStats();
    log("SIMULATING END");
}

}  // namespace play
