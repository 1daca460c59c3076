// The rectangle of an interface object, in layout units, placed inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 = bottom left, 1,1 = top right).
// With both anchors at one point the object keeps its own `sizeDelta` (its size) and sits with
// its pivot `anchoredPosition` away from that point; with anchors apart the rectangle stretches
// with the parent and `sizeDelta` is what it adds to the anchors' span.
#pragma once

#include "platform/base/geometry.h"

namespace platform {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};

    // The rectangle's size inside a parent rectangle of size `parent`.
    Vec2 size(Vec2 parent) const {
        return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
    }
    // Where the pivot sits relative to the parent's pivot, for a parent rectangle of size
    // `parent` with pivot `parentPivot`.
    Vec2 pivotInParent(Vec2 parent, Vec2 parentPivot) const {
        const Vec2 lo = mul(anchorMin - parentPivot, parent);
        const Vec2 hi = mul(anchorMax - parentPivot, parent);
        return lerp(lo, hi, pivot) + anchoredPosition;
    }
    // The rectangle in its own space (its pivot at the origin).
    Rect local(Vec2 parent) const {
        const Vec2 s = size(parent);
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }

    // Edges' distances from the anchors, the other way to state a stretched rectangle.
    void setOffsets(Vec2 offsetMin, Vec2 offsetMax) {
        sizeDelta = offsetMax - offsetMin;
        anchoredPosition = lerp(offsetMin, offsetMax, pivot);
    }
    Vec2 offsetMin() const { return anchoredPosition - mul(sizeDelta, pivot); }
    Vec2 offsetMax() const { return anchoredPosition + mul(sizeDelta, Vec2{1.f - pivot.x, 1.f - pivot.y}); }

    // Fills the parent exactly.
    void stretch() {
        anchorMin = {0.f, 0.f};
        anchorMax = {1.f, 1.f};
        sizeDelta = {0.f, 0.f};
        anchoredPosition = {0.f, 0.f};
    }
};

}  // namespace platform
