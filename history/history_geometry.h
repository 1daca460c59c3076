// Where everything of the history screen stands, in layout units of the 1600 x 900 design area
// (y up, centre origin): the session's summary under the title, a page of spins on a panel and
// the controls under it.
#pragma once

#include "widgets/screen_blocks.h"
#include "widgets/screen_geometry.h"

namespace history::layout {

namespace ui = widgets::ui;
using widgets::kCentre;
using widgets::Place;

inline constexpr Place kTitle{kCentre, {0.f, 385.f}, {900.f, 110.f}};
inline constexpr float kTitleSize = 90.f;
inline constexpr Place kSummary{kCentre, {0.f, 315.f}, {1400.f, 50.f}};
inline constexpr float kSummarySize = 32.f;

inline constexpr Place kPanel{kCentre, {0.f, -25.f}, {1460.f, 590.f}};
// The columns: time, lines x bet, price, won, where from, credit after.
inline constexpr int kColumns = 6;
inline constexpr float kColumnX[kColumns] = {-585.f, -380.f, -230.f, -110.f, 215.f, 575.f};
inline constexpr float kColumnW[kColumns] = {190.f, 230.f, 100.f, 140.f, 500.f, 220.f};
inline constexpr float kHeadY = 240.f;
inline constexpr float kHeadSize = 25.f;
inline constexpr float kRowTopY = 185.f;
inline constexpr float kRowStep = 50.f;
inline constexpr float kRowH = 44.f;
inline constexpr float kRowSize = 27.f;
inline constexpr int kRows = 9;
inline constexpr Place kEmpty{kCentre, {0.f, 0.f}, {1200.f, 80.f}};

inline constexpr Place kNewer{kCentre, {-520.f, -395.f}, {300.f, 80.f}};
inline constexpr Place kOlder{kCentre, {-190.f, -395.f}, {300.f, 80.f}};
inline constexpr Place kPage{kCentre, {120.f, -395.f}, {280.f, 60.f}};
inline constexpr float kPageSize = 28.f;
inline constexpr Place kFairness{kCentre, {500.f, -395.f}, {360.f, 80.f}};
inline constexpr float kButtonSize = 36.f;

}  // namespace history::layout
