#include "platform/sdl/alpha_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::sdl {
namespace {

constexpr int kMinPixels = 64 * 64;  // smaller pictures cost too little to be worth a shape
constexpr int kSeedColumns = 6, kSeedRows = 3;

struct Pixels {
    const unsigned char* bytes;
    int w, h, pitch;
    std::uint32_t alpha(int x, int y) const {
        std::uint32_t px;
        std::memcpy(&px, bytes + std::size_t(y) * std::size_t(pitch) + std::size_t(x) * 4, 4);
        return px >> 24;
    }
};

// Narrows [lo, hi) to the run of pixels of alpha `want` on row y that holds x; false (and left
// as it was) when (x, y) is not such a pixel.
bool narrowToRun(const Pixels& px, int x, int y, std::uint32_t want, int& lo, int& hi) {
    if (px.alpha(x, y) != want) return false;
    int a = x, b = x + 1;
    while (a > lo && px.alpha(a - 1, y) == want) --a;
    while (b < hi && px.alpha(b, y) == want) ++b;
    lo = a;
    hi = b;
    return true;
}

long long area(const SDL_Rect& r) { return (long long)r.w * r.h; }

// The largest box of pixels of alpha `want` holding (x, y) that growing a row at a time up and
// down from its run on row y finds: each row added narrows the box to its own run.
SDL_Rect grow(const Pixels& px, int x, int y, std::uint32_t want) {
    int lo = 0, hi = px.w;
    if (!narrowToRun(px, x, y, want, lo, hi)) return SDL_Rect{};
    SDL_Rect best{lo, y, hi - lo, 1};
    int top = y, bottom = y + 1;
    bool up = true, down = true;
    while (up || down) {
        if (up && !(top > 0 && narrowToRun(px, x, top - 1, want, lo, hi) && (--top, true))) up = false;
        if (down && !(bottom < px.h && narrowToRun(px, x, bottom, want, lo, hi) && (++bottom, true))) down = false;
        const SDL_Rect r{lo, top, hi - lo, bottom - top};
        if (area(r) > area(best)) best = r;
    }
    return best;
}

bool holds(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

}  // namespace

AlphaShape alphaShape(const void* pixels, int w, int h, int pitch) {
    AlphaShape shape;
    if (!pixels || w <= 0 || h <= 0 || (long long)w * h < kMinPixels) return shape;
    const Pixels px{static_cast<const unsigned char*>(pixels), w, h, pitch};
    const long long minHole = (long long)w * h / 50;
    std::array<SDL_Rect, kSeedColumns * kSeedRows + 1> found{};
    int holes = 0;
    for (int i = -1; i < kSeedColumns * kSeedRows; ++i) {
        // The middle first, then points spread evenly.
        const int x = i < 0 ? w / 2 : int((i % kSeedColumns + 0.5) * w / kSeedColumns);
        const int y = i < 0 ? h / 2 : int((i / kSeedColumns + 0.5) * h / kSeedRows);
        if (holds(shape.core, x, y) ||
            std::any_of(found.begin(), found.begin() + holes, [&](const SDL_Rect& r) { return holds(r, x, y); }))
            continue;
        const std::uint32_t alpha = px.alpha(x, y);
        if (alpha == 0xff) {
            const SDL_Rect r = grow(px, x, y, 0xff);
            if (area(r) > area(shape.core)) shape.core = r;
        } else if (alpha == 0) {
            const SDL_Rect r = grow(px, x, y, 0);
            if (area(r) >= minHole && r.w >= 8 && r.h >= 8) found[std::size_t(holes++)] = r;
        }
    }
    if (area(shape.core) < minHole) shape.core = SDL_Rect{};
    std::sort(found.begin(), found.begin() + holes, [](const SDL_Rect& a, const SDL_Rect& b) { return area(a) > area(b); });
    shape.holeCount = std::min(holes, AlphaShape::kMaxHoles);
    std::copy(found.begin(), found.begin() + shape.holeCount, shape.holes.begin());
    return shape;
}

namespace {

// The pixels [o0, o1) of a side of `to` pixels stretched from `from` whose samples, around
// (o + 0.5) * from / to - 0.5 and the pixel after it, lie a pixel inside [a, a + n).
void stretchedSpan(int a, int n, int from, int to, int* o0, int* on) {
    const double s = double(from) / double(to);
    const int lo = int(std::ceil((a + 1.5) / s - 0.5));
    const int hi = int(std::floor((a + n - 2.5) / s - 0.5)) + 1;
    *o0 = std::max(lo, 0);
    *on = std::max(0, std::min(hi, to) - *o0);
}

SDL_Rect stretchedBox(const SDL_Rect& r, int fromW, int fromH, int toW, int toH) {
    SDL_Rect out{};
    stretchedSpan(r.x, r.w, fromW, toW, &out.x, &out.w);
    stretchedSpan(r.y, r.h, fromH, toH, &out.y, &out.h);
    if (out.w <= 0 || out.h <= 0) return SDL_Rect{};
    return out;
}

}  // namespace

AlphaShape stretchedShape(const AlphaShape& shape, int fromW, int fromH, int toW, int toH) {
    AlphaShape out;
    if (fromW <= 0 || fromH <= 0 || toW <= 0 || toH <= 0) return out;
    if (shape.core.w > 0 && shape.core.h > 0) out.core = stretchedBox(shape.core, fromW, fromH, toW, toH);
    for (int i = 0; i < shape.holeCount; ++i) {
        const SDL_Rect r = stretchedBox(shape.holes[std::size_t(i)], fromW, fromH, toW, toH);
        if (r.w > 0 && r.h > 0) out.holes[std::size_t(out.holeCount++)] = r;
    }
    return out;
}

}  // namespace platform::sdl
