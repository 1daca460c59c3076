// The spin history: the last SPIN_HISTORY_LIMIT spins as the player played them, each with
// what it cost, what each source paid and the credit it left. The engine adds a row to every
// spin's save and rewrites it with each pick of the bonus game the spin started, so a row
// always holds what the spin has paid so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

namespace engine {

inline constexpr std::size_t SPIN_HISTORY_LIMIT = 200;

struct SpinHistoryRow {
    std::uint32_t id = 0;    // counts up from 1 over the player's whole play
    std::uint32_t time = 0;  // seconds since 1970 UTC
    std::uint8_t lines = 0;
    std::uint8_t bet = 0;
    std::uint8_t jackpot = 0;     // 0 none, 1 or 2
    std::uint8_t bonusGames = 0;  // bit n set: bonus game n was played from this spin
    std::uint8_t badLuckRun = 0;  // the losing run that paid, 5, 6 or 7; 0 none
    bool bonusOpen = false;       // its bonus game is still being played
    std::uint32_t price = 0;
    std::uint32_t lineWin = 0;  // lines and columns
    std::uint32_t badLuckWin = 0;
    std::uint32_t bonusWin = 0;
    std::uint32_t jackpotWin = 0;
    std::uint32_t senaWin = 0;
    std::uint32_t creditAfter = 0;

    // Everything the spin paid, its bonus game included, saturating as the credit does.
    std::uint64_t won() const {
        return std::uint64_t{lineWin} + badLuckWin + bonusWin + jackpotWin + senaWin;
    }
    bool playedBonus(int n) const { return n >= 1 && n <= 6 && (bonusGames & (1u << n)) != 0; }
    bool operator==(const SpinHistoryRow&) const = default;
};

// Puts rows into a history kept oldest first: a row replaces the one with its id, a newer id is
// appended, and only the newest SPIN_HISTORY_LIMIT ids are kept.
inline void mergeSpinRows(std::deque<SpinHistoryRow>& history, std::span<const SpinHistoryRow> rows) {
    for (const SpinHistoryRow& row : rows) {
        bool replaced = false;
        for (auto it = history.rbegin(); it != history.rend() && it->id >= row.id; ++it) {
            if (it->id == row.id) {
                *it = row;
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        if (!history.empty() && row.id < history.back().id) continue;  // older than what is kept: not ours to reorder
        history.push_back(row);
    }
    while (!history.empty() && history.back().id - history.front().id >= SPIN_HISTORY_LIMIT) history.pop_front();
    while (history.size() > SPIN_HISTORY_LIMIT) history.pop_front();
}

}  // namespace engine
