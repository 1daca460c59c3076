// Where everything of the store screen stands, in layout units of the 1600 x 900 design area (y
// up, centre origin unless an anchor says otherwise). The store's builder reads only these, so
// the screen is rearranged here without touching its logic.
#pragma once

#include "widgets/screen_blocks.h"
#include "widgets/screen_geometry.h"

namespace credits::layout {

using widgets::kCentre;
using widgets::Place;
namespace ui = widgets::ui;

namespace store {
inline constexpr Place kTitle{kCentre, {0.f, 370.f}, {800.f, 120.f}};
inline constexpr float kTitleSize = 100.f;
// The free credits across the top: the daily grant and the rewarded video, each with its picture.
// The row spans 1450 units, so it still fits when a cut-out at a side leaves 1500 of the 1600.
inline constexpr Place kDailyPicture{kCentre, {-640.f, 190.f}, {170.f, 170.f}};
inline constexpr Place kDaily{kCentre, {-255.f, 190.f}, {560.f, 140.f}};
inline constexpr float kDailySize = 36.f;
inline constexpr Place kVideoPicture{kCentre, {150.f, 190.f}, {170.f, 170.f}};
inline constexpr Place kVideo{kCentre, {500.f, 190.f}, {440.f, 120.f}};
inline constexpr float kVideoSize = 32.f;
// The five packs in a row below: picture, amount, and the price on the button that buys it.
inline constexpr Place kPacksHeading{kCentre, {0.f, 70.f}, {1000.f, 70.f}};
inline constexpr float kHeadingSize = 44.f;
inline constexpr float kPackStepX = 300.f;
inline constexpr float kPackPictureY = -60.f;
inline constexpr platform::Vec2 kPackPictureSize{170.f, 170.f};
inline constexpr float kPackAmountY = -175.f;
inline constexpr platform::Vec2 kPackAmountSize{290.f, 50.f};
inline constexpr float kPackAmountTextSize = 28.f;
inline constexpr float kPackButtonY = -250.f;
inline constexpr platform::Vec2 kPackButtonSize{260.f, 65.f};
inline constexpr float kPackPriceSize = 32.f;
}  // namespace store

}  // namespace credits::layout
