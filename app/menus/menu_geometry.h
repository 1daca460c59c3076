// Where everything of the menu screens stands, in layout units of the 1600 x 900 design
// area (y up, centre origin unless an anchor says otherwise). The layout builders read only
// these, so a screen is rearranged here without touching its logic.
//
// Two areas are kept free on purpose: the bottom banner (up to 15 % of the height, 135 units)
// on the main menu, and the 300 x 250 dp exit banner (600 x 500 units) at the bottom of the
// quit panel.
#pragma once

#include "widgets/screen_blocks.h"
#include "widgets/screen_geometry.h"

namespace app::layout {

using widgets::kCornerButton;
using widgets::kCreditPlate;
using widgets::kSoundButton;

namespace ui = widgets::ui;
using widgets::Place;
using widgets::kBottom;
using widgets::kCentre;
using widgets::kTopLeft;
using widgets::kTopRight;

namespace start {
// The menu's logo at the menu's size: the picture drawn for the start is the menu's first one too.
inline constexpr Place kLogo{kCentre, {0.f, 60.f}, {690.f, 230.f}};
inline constexpr Place kLoading{kCentre, {0.f, -200.f}, {800.f, 80.f}};
}  // namespace start

namespace menu {
inline constexpr Place kLogo{kCentre, {0.f, 300.f}, {690.f, 230.f}};
inline constexpr Place kPlay{kCentre, {0.f, 105.f}, {520.f, 130.f}};
inline constexpr Place kStore{kCentre, {0.f, -35.f}, {480.f, 120.f}};
inline constexpr Place kAbout{kCentre, {0.f, -170.f}, {480.f, 120.f}};
inline constexpr Place kMoreGames{kCentre, {-560.f, -170.f}, {360.f, 90.f}};
inline constexpr Place kFollowUs{kCentre, {560.f, -170.f}, {360.f, 90.f}};
inline constexpr float kPlaySize = 64.f;
// Below the buttons, above the banner: a run that saves nothing says so here.
inline constexpr Place kNotSavingNotice{kCentre, {0.f, -283.f}, {1400.f, 94.f}};
inline constexpr Place kNotSavingText{kCentre, {0.f, 0.f}, {1340.f, 84.f}};
inline constexpr float kNoticeSize = 24.f;
inline constexpr float kButtonSize = 44.f;
inline constexpr float kSideSize = 36.f;
}  // namespace menu

namespace quit {
// Above the exit banner, whose top edge is 500 units above the bottom of the window, and below
// the credit plate and the corner buttons (the lowest of them ends 145 units under the top), which
// stay in sight through the veil.
inline constexpr Place kPanel{kCentre, {0.f, 175.f}, {760.f, 250.f}};
inline constexpr platform::Color kVeil{0.04f, 0.024f, 0.08f, 0.97f};
inline constexpr Place kQuestion{kCentre, {0.f, 42.f}, {700.f, 100.f}};
inline constexpr float kQuestionSize = 48.f;  // the Spanish question on one line
inline constexpr Place kConfirm{kCentre, {-170.f, -52.f}, {300.f, 75.f}};
inline constexpr Place kCancel{kCentre, {170.f, -52.f}, {300.f, 75.f}};
inline constexpr float kButtonSize = 38.f;
}  // namespace quit

namespace about {
inline constexpr Place kTitle{kCentre, {0.f, 360.f}, {900.f, 130.f}};
inline constexpr float kTitleSize = 110.f;
// Ends above the bottom banner, which this screen leaves showing.
inline constexpr Place kPanel{kCentre, {0.f, -5.f}, {1240.f, 600.f}};
inline constexpr Place kText{kCentre, {0.f, 25.f}, {1080.f, 420.f}};
inline constexpr float kTextSize = 38.f;
inline constexpr Place kVersion{kCentre, {0.f, -220.f}, {1080.f, 60.f}};
inline constexpr float kVersionSize = 30.f;
}  // namespace about

namespace prizes {
inline constexpr Place kTitle{kCentre, {0.f, 385.f}, {900.f, 110.f}};
inline constexpr float kTitleSize = 90.f;
inline constexpr Place kPanel{kCentre, {0.f, -20.f}, {1360.f, 680.f}};
// Two rows of five cards inside the panel, over a strip that explains the lines.
inline constexpr float kCardW = 240.f, kCardH = 240.f;
inline constexpr float kCardStepX = 256.f, kCardTopY = 185.f, kCardBottomY = -62.f;
inline constexpr float kIconSize = 100.f;
inline constexpr float kIconY = 58.f;  // from the card's centre
inline constexpr float kPaysY = -52.f;
inline constexpr platform::Vec2 kPaysSize{230.f, 125.f};
inline constexpr float kPaysTextSize = 24.f;
// The strip: a small grid with the 20 lines and the 5 reels drawn on it, and what they pay.
inline constexpr Place kLinesDiagram{kCentre, {-505.f, -250.f}, {190.f, 114.f}};
inline constexpr Place kLinesText{kCentre, {130.f, -250.f}, {1000.f, 130.f}};
inline constexpr float kLinesTextSize = 24.f;
inline constexpr Place kHint{kCentre, {0.f, -405.f}, {1400.f, 60.f}};
inline constexpr float kHintSize = 36.f;
// The link to the fairness screen, in the top-right corner beside the title.
inline constexpr Place kFairness{kTopRight, {-190.f, -70.f}, {300.f, 80.f}};
inline constexpr float kFairnessSize = 36.f;
}  // namespace prizes


}  // namespace app::layout
