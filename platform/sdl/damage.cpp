/*
 * Works out which draw calls differ between two frames, and gathers changed boxes of window pixels
 * into a short list of rectangles. changedCalls pairs equal calls in frame order, by hash first
 * and then by full comparison; whatever stays unpaired counts as changed. DamageRegion cuts a new
 * box to the window, ignores it when one rectangle already contains it, and otherwise stores it
 * and merges until no pair is worth joining and at most kMaxRects are left.
 */
#include "platform/sdl/damage.h"

#include <algorithm>
#include <unordered_map>

namespace platform::sdl {
namespace {

long long areaOf(const SDL_Rect& r) { return (long long)r.w * r.h; }

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Two rectangles are drawn as one when that costs little more than drawing both: each drawn
// rectangle walks every call over it, so a few larger rectangles beat many small ones.
bool worthJoining(const SDL_Rect& a, const SDL_Rect& b) {
    if (SDL_HasIntersection(&a, &b)) return true;
    constexpr long long kSlack = 48 * 48;
    // Two 10x10 boxes 20 pixels apart have a union of 400 against a limit of 200 * 5 / 4 + 2304 =
    // 2554, so they join; two 100x100 boxes 100 apart have 30000 against 27304 and stay separate.
    return areaOf(unionOf(a, b)) <= (areaOf(a) + areaOf(b)) * 5 / 4 + kSlack;
}

constexpr std::size_t kMaxRects = 24;

}  // namespace

CallChanges changedCalls(const DrawList& before, const DrawList& after) {
    CallChanges out{std::vector<bool>(before.calls.size(), true), std::vector<bool>(after.calls.size(), true)};
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> earlier;
    earlier.reserve(before.calls.size());
    // Indices go in ascending, which the binary search below relies on.
    for (std::size_t i = 0; i < before.calls.size(); ++i) earlier[callHash(before.calls[i])].push_back(i);
    // Each later call takes the first equal earlier call after the last one taken.
    std::size_t next = 0;
    // With calls A B C before and B A C after, B takes index 1, A at index 0 is then out of reach,
    // and C takes 2: only A is flagged, in both frames.
    for (std::size_t i = 0; i < after.calls.size(); ++i) {
        auto it = earlier.find(callHash(after.calls[i]));
        if (it == earlier.end()) continue;
        const auto& at = it->second;
        for (auto j = std::lower_bound(at.begin(), at.end(), next); j != at.end(); ++j) {
            // Different calls can share a hash, so only the full comparison settles a match.
            if (!sameCall(before.calls[*j], after.calls[i])) continue;
            out.before[*j] = false;
            out.after[i] = false;
            next = *j + 1;
            break;
        }
    }
    return out;
}

bool DamageRegion::add(SDL_Rect box) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&box, &window_, &cut)) return false;
    for (const SDL_Rect& r : rects_)
        if (inside(cut, r)) return true;
    rects_.push_back(cut);
    join();
    return true;
}

void DamageRegion::join() {
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < rects_.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < rects_.size() && !joined; ++j)
                if (worthJoining(rects_[i], rects_[j])) {
                    // The grown rectangle may now reach ones already passed, so the scan starts
                    // again from the first pair.
                    rects_[i] = unionOf(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
        if (!joined && rects_.size() > kMaxRects) {
            // Too many: the two whose union grows least become one.
            std::size_t bi = 0, bj = 1;
            // Intersecting pairs were joined above, so growth cannot be negative here and -1 can
            // stand for no pair yet.
            long long best = -1;
            for (std::size_t i = 0; i < rects_.size(); ++i)
                for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                    const long long growth = areaOf(unionOf(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                    if (best < 0 || growth < best) {
                        best = growth;
                        bi = i;
                        bj = j;
                    }
                }
            rects_[bi] = unionOf(rects_[bi], rects_[bj]);
            rects_.erase(rects_.begin() + std::ptrdiff_t(bj));
            joined = true;
        }
    }
}

long long DamageRegion::area() const {
    long long a = 0;
    // No two rectangles overlap once join() is done, so no pixel is counted twice.
    for (const SDL_Rect& r : rects_) a += areaOf(r);
    return a;
}

bool DamageRegion::meets(const SDL_Rect& box) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &box); });
}

bool DamageRegion::holds(const SDL_Rect& box) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& r) { return inside(box, r); });
}

}  // namespace platform::sdl
