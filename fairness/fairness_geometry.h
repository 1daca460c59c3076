// Where everything of the fairness screen stands, in layout units of the 1600 x 900 design area
// (y up, centre origin): the exact figures on the left, the player's own return on the right.
#pragma once

#include "widgets/screen_blocks.h"
#include "widgets/screen_geometry.h"

namespace fairness::layout {

namespace ui = widgets::ui;
using widgets::kCentre;
using widgets::Place;

inline constexpr Place kTitle{kCentre, {0.f, 385.f}, {900.f, 110.f}};
inline constexpr float kTitleSize = 90.f;
inline constexpr Place kSetting{kCentre, {0.f, 315.f}, {1300.f, 50.f}};
inline constexpr float kSettingSize = 34.f;

// The machine's exact figures.
inline constexpr Place kExactPanel{kCentre, {-285.f, -45.f}, {990.f, 640.f}};
inline constexpr Place kExactHeading{kCentre, {0.f, 262.f}, {900.f, 50.f}};
inline constexpr Place kExactValue{kCentre, {0.f, 200.f}, {900.f, 86.f}};
inline constexpr float kExactValueSize = 78.f;
inline constexpr Place kExactCaption{kCentre, {0.f, 140.f}, {900.f, 40.f}};
inline constexpr float kHeadingSize = 36.f;
inline constexpr float kCaptionSize = 25.f;
// Two columns of rows under it: where the return comes from, and how often things happen.
inline constexpr float kColumnX[2] = {-235.f, 245.f};
inline constexpr float kColumnW = 440.f;
inline constexpr float kColumnHeadY = 90.f;
inline constexpr float kRowTopY = 52.f;
inline constexpr float kRowStep = 31.f;
inline constexpr float kRowH = 32.f;
inline constexpr float kRowSize = 25.f;
inline constexpr int kPartRows = 11;
inline constexpr int kChanceRows = 7;

// The player's own return.
inline constexpr Place kPlayerPanel{kCentre, {505.f, -45.f}, {540.f, 640.f}};
inline constexpr Place kPlayerHeading{kCentre, {0.f, 262.f}, {500.f, 50.f}};
inline constexpr Place kPlayerValue{kCentre, {0.f, 205.f}, {500.f, 70.f}};
inline constexpr float kPlayerValueSize = 60.f;
inline constexpr Place kPlayerCaption{kCentre, {0.f, 152.f}, {500.f, 40.f}};
inline constexpr Place kPlot{kCentre, {25.f, -30.f}, {400.f, 250.f}};
inline constexpr float kAxisLabelW = 90.f;
inline constexpr float kAxisSize = 20.f;
inline constexpr float kDotSize = 9.f;
inline constexpr Place kLegend{kCentre, {0.f, -240.f}, {490.f, 90.f}};
inline constexpr float kLegendSize = 19.f;
inline constexpr int kPlotPoints = 40;

inline constexpr Place kNote{kCentre, {0.f, -405.f}, {1560.f, 60.f}};
inline constexpr float kNoteSize = 22.f;

}  // namespace fairness::layout
