// The places every screen shares, in layout units of the 1600 x 900 design area: the back or
// quit button in the top-left corner and the credit plate in the top-right corner of the safe
// area. Button pictures are 4:1 (captioned) or square.
#pragma once

#include "widgets/blocks.h"

namespace widgets {

inline constexpr Place kCornerButton{kTopLeft, {90.f, -85.f}, {120.f, 120.f}};
inline constexpr Place kSoundButton{kTopLeft, {230.f, -85.f}, {120.f, 120.f}};
inline constexpr Place kCreditPlate{kTopRight, {-240.f, -85.f}, {416.f, 88.f}};

}  // namespace widgets
