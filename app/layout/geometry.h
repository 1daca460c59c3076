// Where everything of the app shell's screens stands, in layout units of the 1600 x 900 design
// area (y up, centre origin unless an anchor says otherwise). The layout builders read only
// these, so a screen is rearranged here without touching its logic.
//
// Two areas are kept free on purpose: the bottom banner (up to 15 % of the height, 135 units)
// on the main menu, and the 300 x 250 dp exit banner (600 x 500 units) at the bottom of the
// quit panel.
#pragma once

#include "app/layout/widgets.h"

namespace app::layout {

using ui::Place;
inline constexpr platform::Vec2 kTopLeft{0.f, 1.f};
inline constexpr platform::Vec2 kTopRight{1.f, 1.f};
inline constexpr platform::Vec2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vec2 kBottom{0.5f, 0.f};

// Shared by every screen: the back or quit button in the top-left corner and the credit plate
// in the top-right corner of the safe area.
inline constexpr Place kCornerButton{kTopLeft, {100.f, -80.f}, {150.f, 110.f}};
inline constexpr Place kCreditPlate{kTopRight, {-230.f, -80.f}, {400.f, 100.f}};
inline constexpr float kCreditTextSize = 52.f;

namespace start {
inline constexpr Place kTitle{kCentre, {0.f, 60.f}, {1200.f, 260.f}};
inline constexpr float kTitleSize = 200.f;
inline constexpr Place kLoading{kCentre, {0.f, -150.f}, {800.f, 80.f}};
}  // namespace start

namespace menu {
inline constexpr Place kTitle{kCentre, {0.f, 290.f}, {900.f, 190.f}};
inline constexpr float kTitleSize = 150.f;
inline constexpr Place kPlay{kCentre, {0.f, 95.f}, {500.f, 140.f}};
inline constexpr Place kStore{kCentre, {0.f, -50.f}, {500.f, 110.f}};
inline constexpr Place kAbout{kCentre, {0.f, -180.f}, {500.f, 110.f}};
inline constexpr Place kMoreGames{kCentre, {-560.f, -180.f}, {360.f, 100.f}};
inline constexpr Place kFollowUs{kCentre, {560.f, -180.f}, {360.f, 100.f}};
inline constexpr float kPlaySize = 64.f;
inline constexpr float kButtonSize = 46.f;
inline constexpr float kSideSize = 38.f;
}  // namespace menu

namespace quit {
// Above the exit banner, whose top edge is 500 units above the bottom of the window.
inline constexpr Place kPanel{kCentre, {0.f, 240.f}, {980.f, 360.f}};
inline constexpr Place kQuestion{kCentre, {0.f, 80.f}, {900.f, 140.f}};
inline constexpr float kQuestionSize = 56.f;
inline constexpr Place kConfirm{kCentre, {-220.f, -90.f}, {360.f, 110.f}};
inline constexpr Place kCancel{kCentre, {220.f, -90.f}, {360.f, 110.f}};
inline constexpr float kButtonSize = 46.f;
}  // namespace quit

namespace about {
inline constexpr Place kTitle{kCentre, {0.f, 340.f}, {900.f, 140.f}};
inline constexpr float kTitleSize = 110.f;
inline constexpr Place kPanel{kCentre, {0.f, -50.f}, {1240.f, 560.f}};
inline constexpr Place kText{kCentre, {0.f, 30.f}, {1120.f, 420.f}};
inline constexpr float kTextSize = 40.f;
inline constexpr Place kVersion{kCentre, {0.f, -225.f}, {1120.f, 60.f}};
inline constexpr float kVersionSize = 30.f;
}  // namespace about

namespace prizes {
inline constexpr Place kTitle{kCentre, {0.f, 370.f}, {900.f, 120.f}};
inline constexpr float kTitleSize = 96.f;
inline constexpr Place kPanel{kCentre, {0.f, -10.f}, {1520.f, 620.f}};
// Two rows of five cards inside the panel.
inline constexpr float kCardW = 280.f, kCardH = 285.f;
inline constexpr float kCardStepX = 296.f, kCardRowY = 150.f;
inline constexpr float kIconSize = 130.f;
inline constexpr float kIconY = 65.f;        // from the card's centre
inline constexpr float kPaysY = -70.f;
inline constexpr platform::Vec2 kPaysSize{260.f, 140.f};
inline constexpr float kPaysTextSize = 28.f;
inline constexpr Place kHint{kCentre, {0.f, -380.f}, {1400.f, 70.f}};
inline constexpr float kHintSize = 38.f;
}  // namespace prizes

namespace store {
inline constexpr Place kTitle{kCentre, {0.f, 360.f}, {800.f, 120.f}};
inline constexpr float kTitleSize = 100.f;
// Free credits on the left, the five packs on the right.
inline constexpr Place kFreePanel{kCentre, {-400.f, -40.f}, {700.f, 660.f}};
inline constexpr Place kFreeHeading{kCentre, {0.f, 270.f}, {640.f, 70.f}};
inline constexpr Place kDaily{kCentre, {0.f, 95.f}, {600.f, 220.f}};
inline constexpr float kDailySize = 44.f;
inline constexpr Place kVideo{kCentre, {0.f, -175.f}, {600.f, 200.f}};
inline constexpr float kVideoSize = 42.f;
inline constexpr Place kPacksPanel{kCentre, {400.f, -40.f}, {700.f, 660.f}};
inline constexpr Place kPacksHeading{kCentre, {0.f, 270.f}, {640.f, 70.f}};
inline constexpr float kHeadingSize = 44.f;
inline constexpr float kPackTopY = 160.f, kPackStepY = -112.f;
inline constexpr platform::Vec2 kPackSize{620.f, 96.f};
inline constexpr float kPackTextSize = 38.f;
}  // namespace store

}  // namespace app::layout
