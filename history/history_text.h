// The texts of the history screen's rows and summary, in the player's language, without any
// screen: a spin's time, its lines x bet, what it paid and from which sources.
#pragma once

#include <string>

#include "engine/spin_history.h"
#include "fairness/fairness_figures.h"
#include "widgets/language.h"

namespace history {

// How long ago a spin was played, seen at `now`: "just now", "5 min ago", "3 h ago", then the
// local date ("12/25" in English, "25/12" otherwise).
std::string timeText(std::uint32_t epochSeconds, std::uint32_t now, widgets::Language language);
// "25 × 6".
std::string settingText(const engine::SpinHistoryRow& row);
// Where the spin's payment came from, with each amount: "lines 30 · bonus 4 300"; "—" for none.
std::string sourcesText(const engine::SpinHistoryRow& row, widgets::Language language);
// "This session: 12 spins · spent 300 · won 275 · return 91.7 %".
std::string summaryText(const fairness::SessionSummary& s, widgets::Language language);

}  // namespace history
