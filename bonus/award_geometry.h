// Where the Sena and jackpot awards stand, in layout units of the 1600 x 900 design area (y up,
// the centre of the window as origin). The award frame is drawn at 0.9 of its 1200 x 800 picture.
#pragma once

#include "platform/base/geometry.h"

namespace bonus::award {

struct Place {
    platform::Vec2 pos;
    platform::Vec2 size;
};

// Drawn over the reels screen's own canvas.
inline constexpr int kCanvasOrder = 50;

inline constexpr Place kFrame{{0.f, 0.f}, {1080.f, 720.f}};
// The frame's plain middle, where the title and the amount go.
inline constexpr Place kTitle{{0.f, 25.f}, {820.f, 110.f}};
inline constexpr float kTitleSize = 96.f;
inline constexpr Place kAmount{{0.f, -125.f}, {820.f, 180.f}};
inline constexpr float kAmountSize = 150.f;
inline constexpr Place kCaption{{0.f, -230.f}, {820.f, 50.f}};
inline constexpr float kCaptionSize = 34.f;

// The Sena card: six drawn balls along the top of the frame, where its ticket strip lies.
inline constexpr float kBallY = 172.f;
inline constexpr float kBallStep = 124.f;
inline constexpr float kBallSize = 112.f;
inline constexpr float kBallNumberSize = 46.f;

}  // namespace bonus::award
