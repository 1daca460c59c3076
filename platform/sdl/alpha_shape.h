// Where a picture that is not opaque everywhere still paints solidly or not at all: a box of it
// whose pixels are all opaque (an icon's body inside its soft edge), and a few boxes whose pixels
// are all clear (the openings of a frame, the empty side of a line's picture). The software window
// copies a picture pixel for pixel: what lies under the opaque box is never seen, so it is not
// drawn, and the clear boxes leave the window as it is, so the picture is not drawn there.
#pragma once

#include <SDL.h>

#include <array>

namespace platform::sdl {

struct AlphaShape {
    static constexpr int kMaxHoles = 6;
    SDL_Rect core{};  // every pixel opaque; empty when none worth having
    std::array<SDL_Rect, kMaxHoles> holes{};  // every pixel clear
    int holeCount = 0;
    bool any() const { return (core.w > 0 && core.h > 0) || holeCount > 0; }
};

// The shape of an ARGB8888 picture, in its own pixels: around a few points spread over it, the
// largest boxes of opaque and of clear pixels grown from each (pictures of a few thousand pixels
// are not worth it and get none).
AlphaShape alphaShape(const void* pixels, int w, int h, int pitch);
inline AlphaShape alphaShape(const SDL_Surface* argb) { return alphaShape(argb->pixels, argb->w, argb->h, argb->pitch); }

// The shape of a picture of fromW x fromH stretched with filtering to toW x toH: each box shrunk
// so that every pixel the stretch samples for it lies in the box it came from.
AlphaShape stretchedShape(const AlphaShape& shape, int fromW, int fromH, int toW, int toH);

}  // namespace platform::sdl
