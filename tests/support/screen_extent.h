// The window shapes of the screens' layout tests, and where a piece of a screen lands in the window: its rectangle's extent in window pixels (origin
// top left), for the layout tests of the screens.
#pragma once

#include <algorithm>
#include <string>

#include "platform/loop/app.h"
#include "platform/scene/game_object.h"
#include "platform/ui/screen_space.h"

namespace testsupport {

struct Extent {
    float left, top, right, bottom;
    // Whether the two share more than `by` pixels both across and down.
    bool overlaps(const Extent& o, float by) const {
        return std::min(right, o.right) - std::max(left, o.left) > by && std::min(bottom, o.bottom) - std::max(top, o.top) > by;
    }
};

inline Extent extentOf(const platform::App& app, const platform::GameObject& o) {
    const auto r = platform::hitRect(app, o);
    Extent e{1e9f, 1e9f, -1e9f, -1e9f};
    if (!r) return e;
    for (const platform::Vec2 corner : {r->min(), r->max(), platform::Vec2{r->x, r->y + r->h}, platform::Vec2{r->x + r->w, r->y}}) {
        const platform::Vec2 p = platform::worldToPixel(app, o, o.worldMatrix().apply(corner));
        e.left = std::min(e.left, p.x);
        e.right = std::max(e.right, p.x);
        e.top = std::min(e.top, p.y);
        e.bottom = std::max(e.bottom, p.y);
    }
    return e;
}

// A window's shape for a layout test, and its name in the test's name.
struct Shape {
    platform::SizeI window;
    const char* safeArea;  // VM_SAFE_AREA, or none
};
inline std::string shapeName(const Shape& s) {
    return std::to_string(s.window.w) + "x" + std::to_string(s.window.h) + (s.safeArea ? "WithACutOut" : "");
}

}  // namespace testsupport
