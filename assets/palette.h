// The colours of the game's look: a deep indigo night, pumpkin orange, moon yellow and a touch of
// potion teal and green. The SVG artwork uses the same values (assets/art_src/svgkit.py), so text
// and fills drawn by code sit in the pictures' colour world.
#pragma once

#include "platform/render/backend.h"

namespace palette {

constexpr platform::Color rgb(unsigned hex, float alpha = 1.f) {
    return {float((hex >> 16) & 0xff) / 255.f, float((hex >> 8) & 0xff) / 255.f, float(hex & 0xff) / 255.f, alpha};
}

// The night, from the top of the sky down to the glow at the horizon.
constexpr platform::Color ink = rgb(0x0a0614);  // silhouettes, outlines
constexpr platform::Color night0 = rgb(0x0e0820);
constexpr platform::Color night1 = rgb(0x1b1040);
constexpr platform::Color night2 = rgb(0x2d1a5e);
constexpr platform::Color violet = rgb(0x4b2a85);
constexpr platform::Color lavender = rgb(0x8a63c9);
constexpr platform::Color lilac = rgb(0xc7b2f0);
constexpr platform::Color dusk = rgb(0x6a2f7e);

// Warm lights.
constexpr platform::Color pumpkin = rgb(0xff7a1a);
constexpr platform::Color pumpkinDark = rgb(0xc2470a);
constexpr platform::Color pumpkinLight = rgb(0xffae4a);
constexpr platform::Color moon = rgb(0xffe27a);
constexpr platform::Color moonPale = rgb(0xfff5c8);
constexpr platform::Color gold = rgb(0xffc53d);
constexpr platform::Color goldDark = rgb(0xa8680e);

// Potions and accents.
constexpr platform::Color teal = rgb(0x2ec4b6);
constexpr platform::Color tealDark = rgb(0x12796f);
constexpr platform::Color green = rgb(0x6fd44a);
constexpr platform::Color greenDark = rgb(0x2f7d1e);
constexpr platform::Color bone = rgb(0xf4ecd8);
constexpr platform::Color red = rgb(0xe0314b);
constexpr platform::Color pink = rgb(0xff6fb5);
constexpr platform::Color white = rgb(0xffffff);
constexpr platform::Color grey = rgb(0x6d6780);

// Roles: what the screens should reach for.
constexpr platform::Color clear = night0;                     // the frame's clear colour
constexpr platform::Color textLight = moonPale;               // labels on dark panels
constexpr platform::Color textDark = ink;                     // labels on light buttons
constexpr platform::Color textAccent = pumpkinLight;          // headings, prizes
constexpr platform::Color textMoney = gold;                   // credits and jackpots
constexpr platform::Color textOutline = rgb(0x0a0614, 0.85f);  // a shadow copy drawn under a label
constexpr platform::Color dim = rgb(0x0a0614, 0.6f);          // the veil behind a dialog
constexpr platform::Color disabled = rgb(0x6d6780, 0.8f);     // labels of disabled controls

// The colour of line k + 1 (k = 0..24), as its overlay and marker are drawn (art/play/).
constexpr platform::Color lineColor(int k) {
    constexpr unsigned colours[25] = {0xff7a1a, 0xffe27a, 0x2ec4b6, 0xff6fb5, 0x6fd44a, 0xc7b2f0, 0xffae4a, 0x7fe8dc, 0xe0314b,
                                      0xffc53d, 0x9b59e8, 0xb8f06a, 0xff9ecf, 0x5fd3ff, 0xffd27a, 0xf07a5a, 0x8affc1, 0xd69bff,
                                      0xfff5c8, 0xff5a8a, 0xffb000, 0x00d0b0, 0xc070ff, 0xff8040, 0xa0e0ff};
    return rgb(colours[k < 0 ? 0 : k > 24 ? 24 : k]);
}

}  // namespace palette
