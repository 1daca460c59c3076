// The panels the play screen opens over the reels, one row each: the bonus games and the two
// awards. A row names the panel (its object and template name, as the game and its tests find
// it), its builder, the engine state a spin leaves to open it, its music and the bonus the
// analytics count. A new bonus game is its own files in this folder and one row here; the play
// screen opens it from the row.
#pragma once

#include <iterator>
#include <optional>
#include <string_view>

#include "assets/cues.h"
#include "bonus/award_screens.h"
#include "bonus/bonus1_script.h"
#include "bonus/bonus2_script.h"
#include "bonus/bonus4_script.h"
#include "bonus/bonus5_script.h"
#include "bonus/bonus6_script.h"
#include "engine/slot_state.h"

namespace bonus {

// A panel's builder: fills a fresh top-level object of the play screen (named after the panel)
// with the panel, its own canvas included, and answers it. The panel reaches the play screen
// through PanelHost::find() and ends itself with EndBonus().
using BuildPanel = platform::GameObject& (*)(platform::GameObject& root);

// A game's second round, played on its own panel after a pick that leads on.
struct NextRound {
    engine::SlotState state;
    sounds::Cue music;
};

struct BonusGame {
    const char* panel;
    BuildPanel build;
    // The state a spin leaves the engine in to open the panel; BET for an award, which the spin's
    // prize opens.
    engine::SlotState state;
    // What the screen plays while it is open (the wheel's is the sound of its turning).
    sounds::Cue music;
    // The bonus the analytics count when a spin opens the game; nullptr: none.
    const char* event = nullptr;
    std::optional<NextRound> next = std::nullopt;
    // How the screenshot tour plays and pictures each round is keyed to these rows, in
    // tools/shot_tour/bonus_visits.cpp: a game added here without its visit there does not compile.

    // Whether the panel is the one shown while the engine is in `s`.
    constexpr bool presents(engine::SlotState s) const {
        return s != engine::SlotState::BET && (s == state || (next && next->state == s));
    }
    // The music of the round the engine is in at `s`.
    constexpr sounds::Cue musicIn(engine::SlotState s) const { return next && next->state == s ? next->music : music; }
};

inline constexpr BonusGame kBonusGames[] = {
    {"Bonus1", buildBonus1, engine::SlotState::BONUS1, sounds::Cue::Bonus1BG, "Poção"},
    {"Bonus2", buildBonus2, engine::SlotState::BONUS2, sounds::Cue::Bonus2BG, "Caldeirão",
     NextRound{engine::SlotState::BONUS3, sounds::Cue::Bonus3BG}},
    {"Bonus4", buildBonus4, engine::SlotState::BONUS4, sounds::Cue::Bonus4BG, "Fantasma"},
    {"Bonus5", buildBonus5, engine::SlotState::BONUS5, sounds::Cue::Bonus5BG, "Roleta"},
    {"Bonus6", buildBonus6, engine::SlotState::BONUS6, sounds::Cue::Bonus6BG},
    {"JackpotBonus", buildJackpotBonus, engine::SlotState::BET, sounds::Cue::Bonus6BG},
    {"senaBonus", buildSenaBonus, engine::SlotState::BET, sounds::Cue::Bonus6BG},
};

inline constexpr int kBonusGameCount = int(std::size(kBonusGames));

// The row of the panel named `panel`, or nullptr.
constexpr const BonusGame* findBonusGame(std::string_view panel) {
    for (const BonusGame& game : kBonusGames)
        if (panel == game.panel) return &game;
    return nullptr;
}

// The row of the game shown while the engine is in `state` (bonus 2's for BONUS3), or nullptr.
constexpr const BonusGame* bonusGameFor(engine::SlotState state) {
    for (const BonusGame& game : kBonusGames)
        if (game.presents(state)) return &game;
    return nullptr;
}

namespace detail {
void noSuchBonusPanel();  // never defined: naming a panel the table lacks does not compile
}

// The row of the panel named `panel`, found when the program is compiled.
// (No pointer is compared with null here: g++ 12 cannot do that at compile time when the
// undefined-behaviour sanitizer is on.)
consteval const BonusGame& bonusGame(std::string_view panel) {
    for (const BonusGame& game : kBonusGames)
        if (panel == game.panel) return game;
    detail::noSuchBonusPanel();
    return kBonusGames[0];
}

// The row's place in the table.
constexpr int indexOf(const BonusGame& game) { return int(&game - kBonusGames); }

}  // namespace bonus
