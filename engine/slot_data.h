// The engine's record. Fields marked (saved) are the ones the preference store keeps.
#pragma once

#include <array>
#include <cstdint>

#include "engine/slot_state.h"

namespace engine {

using SlotGrid = std::array<std::array<std::uint8_t, 3>, 5>;  // [reel][row], icon ids 0 to 9

struct SlotData {
    std::uint32_t credit = 0;           // (saved)
    std::uint32_t slotPrize = 0;        // the last spin's line and column prize, credits
    std::uint32_t bonusPrize = 0;       // won so far in the current or last bonus game
    std::array<std::int32_t, 12> bonusValues{};
    std::uint32_t lastDailyCredit = 0;  // seconds since 1970-01-01 UTC (saved)
    std::uint32_t jackpot1 = 0;         // hundredths of a credit (saved)
    std::uint32_t jackpot2 = 0;         // hundredths of a credit (saved)
    std::int64_t creditIn = 0;          // bet since the app started
    std::int64_t creditOut = 0;         // paid since the app started
    SlotState state = SlotState::BET;
    std::uint16_t lines = 0;            // 1 to 25 after init
    std::uint16_t bet = 0;              // 1 to 10 after init
    std::uint16_t bonusMultiplier = 0;
    std::uint16_t lastSena = 0;         // 1 to 90, 0 before the first draw
    std::uint16_t senaMask = 0;         // bits 0-5: which card numbers were drawn (saved)
    std::uint16_t flags = 0;            // bit 0: Slot::FLAG_HAS_SAVE (saved)
    SlotGrid slot{};
    std::array<std::uint8_t, 6> sena{};          // the Sena card (saved)
    std::array<std::uint8_t, 10> badLuckCount{}; // losing run per bet level 1-10 (saved)
};

}  // namespace engine
