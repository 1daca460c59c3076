// Turns SDL's events into one frame's input: the primary pointer (mouse button 1, or the first
// finger down when no other finger is) in drawable pixels, pressed keys by SDL's names, quit,
// and focus moves of the window or of the app.
#pragma once

#include "platform/render/backend.h"

#include <SDL.h>

#include <set>

namespace platform::sdl {

class InputTranslator {
public:
    // `windowSize` in SDL's window units and `pixelSize` the drawable size, which differ on a
    // high-DPI display.
    void handle(const SDL_Event& e, SizeI windowSize, SizeI pixelSize, InputFrame* frame);
    // Where the pointer was last seen, for frames with no pointer events.
    Vec2 lastPointer() const { return last_; }

private:
    std::set<SDL_FingerID> fingers_;
    SDL_FingerID primary_ = 0;
    bool primaryDown_ = false;
    Vec2 last_;
};

}  // namespace platform::sdl
