// Where everything of the auto-spin panel stands, in layout units from the panel's centre (y up).
#pragma once

#include "widgets/screen_geometry.h"
#include "widgets/blocks.h"

namespace play::geometry::autospin {

using widgets::Place;
using widgets::kCentre;

inline constexpr Place kPanel{kCentre, {0.f, 0.f}, {960.f, 640.f}};
inline constexpr Place kTitle{kCentre, {0.f, 250.f}, {760.f, 70.f}};
inline constexpr float kTitleSize = 50.f;
inline constexpr Place kClose{kCentre, {400.f, 250.f}, {84.f, 84.f}};

// The counts: a row of five, the chosen one in the warm look.
inline constexpr float kCountsY = 150.f;
inline constexpr float kCountStepX = 160.f;
inline constexpr platform::Vec2 kCountSize{144.f, 76.f};
inline constexpr float kCountCaptionSize = 36.f;

// The stop conditions, one a row: a switch or a stepper, and what it means.
inline constexpr float kRowsTopY = 62.f;
inline constexpr float kRowStepY = 74.f;
inline constexpr float kRowTextSize = 30.f;
inline constexpr platform::Vec2 kSwitchSize{68.f, 68.f};
inline constexpr float kSwitchX = -385.f;
inline constexpr Place kRowText{kCentre, {-25.f, 0.f}, {640.f, 60.f}};       // beside a switch
inline constexpr Place kStepperText{kCentre, {-150.f, 0.f}, {530.f, 60.f}};  // before a stepper
inline constexpr float kStepDownX = 185.f;
inline constexpr float kStepValueX = 290.f;
inline constexpr float kStepUpX = 395.f;
inline constexpr platform::Vec2 kStepValueSize{136.f, 60.f};
inline constexpr float kStepValueTextSize = 32.f;

inline constexpr Place kStart{kCentre, {0.f, -240.f}, {360.f, 80.f}};
inline constexpr float kStartCaptionSize = 40.f;

}  // namespace play::geometry::autospin
