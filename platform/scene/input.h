// What the player did in this frame, as the frame loop saw it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/geometry.h"

namespace platform {

struct InputState {
    // The primary pointer (mouse button 1 or the first touch) went down in this frame.
    bool pointerDown = false;
    Vec2 pointerPixels;  // window pixels, origin top left
    Vec2 pointerLayout;  // layout units, origin bottom left of the window
    std::vector<std::string> keysPressed;
    // The window lost or regained the player's focus in this frame (the app went to the
    // background or came back to the foreground).
    bool focusLost = false;
    bool focusGained = false;

    bool keyPressed(const std::string& key) const {
        return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
    }
    // The Back key: Escape on a keyboard, a phone's back key or gesture ("AC Back").
    bool backPressed() const { return keyPressed("Escape") || keyPressed("AC Back"); }
    // The keys that press a screen's main control (the spin button).
    bool confirmPressed() const { return keyPressed("Space") || keyPressed("Return") || keyPressed("Keypad Enter"); }
};

}  // namespace platform
