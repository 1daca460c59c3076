// What changed between two frames, as rectangles of window pixels. The software renderer draws
// every pixel it is given on the processor, so a frame that changes a few places (reels turning,
// a count) draws only those places again and keeps the rest of the window as it was.
#pragma once

#include "platform/sdl/draw_list.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

// The calls of two frames that draw alike: a longest run of equal calls in the same order in both
// (found greedily), so that a pixel that only such calls cover is the same in both frames. The
// flags are true for the calls of each frame that are not in that run.
struct CallChanges {
    std::vector<bool> before;  // of the earlier frame's calls
    std::vector<bool> after;   // of the later frame's
};
CallChanges changedCalls(const DrawList& before, const DrawList& after);

// A few rectangles covering every box added, each box inside one of them; boxes near each other
// are joined, so a frame draws a handful of rectangles rather than one per change.
class DamageRegion {
public:
    explicit DamageRegion(SDL_Rect window) : window_(window) {}
    // Adds a box (cut to the window); false when nothing of it is in the window.
    bool add(SDL_Rect box);
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    long long area() const;
    // Whether `box` meets the region, and whether it lies inside one of its rectangles.
    bool meets(const SDL_Rect& box) const;
    bool holds(const SDL_Rect& box) const;

private:
    void join();
    SDL_Rect window_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace platform::sdl
