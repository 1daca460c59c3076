// The toolkit's showcase screen "Showcase": every kind of object once, for a look in the window
// and for the offscreen rendering test.
//
// At 1600 x 900 (one layout unit = one pixel; pixels here have their origin at the top left):
//   - the background (the camera's clear colour) fills the window with kShowcaseBackground;
//   - "Canvas/Title", a label across the top (centre 800, 110), white text;
//   - "Canvas/Star", an image of "showcase/star.svg", 240 x 240 centred at (400, 450): its
//     centre pixel is kShowcaseStar (the star is solid there);
//   - "Canvas/Disc", an image of "showcase/disc.svg", 240 x 240 centred at (800, 450), turned
//     90 degrees a second by a timed sequence;
//   - "Canvas/Button", a pressable control, 320 x 110 centred at (1200, 450), with its label
//     "Canvas/Button/Label"; each press adds one to "Canvas/Presses" (centre 1200, 560);
//   - "Ship", a world sprite of "showcase/ship.svg" (white) through the camera, 1.5 scene units
//     wide, at scene position (0, -3.2) (pixel centre (800, 738)), tinted kShowcaseShip.
// The sprites are in tests/platform/core/data/showcase/: point VM_ASSETS at
// tests/platform/core/data to run it.
#pragma once

#include "platform/render/backend.h"

namespace platform {

class GameObject;
class ScreenRegistry;

inline constexpr const char* kShowcaseScreen = "Showcase";
inline constexpr Color kShowcaseBackground{0.08f, 0.06f, 0.20f, 1.f};  // #140f33
inline constexpr Color kShowcaseStar{1.f, 0.8f, 0.f, 1.f};             // #ffcc00, the SVG's fill
inline constexpr Color kShowcaseShip{0.4f, 1.f, 0.6f, 1.f};            // #66ff99, the ship's tint

void buildShowcase(GameObject& screenRoot);
void addShowcaseScreen(ScreenRegistry& screens);

}  // namespace platform
