#include "platform/sdl/draw_list.h"

namespace platform::sdl {
namespace {

bool same(const RectF& a, const RectF& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool same(const SpriteDraw& a, const SpriteDraw& b) {
    return a.sprite == b.sprite && same(a.dst, b.dst) && a.rotationDeg == b.rotationDeg && a.color == b.color &&
           a.flipX == b.flipX && a.clip == b.clip;
}

bool same(const FillDraw& a, const FillDraw& b) {
    return same(a.dst, b.dst) && a.color == b.color && a.cornerRadius == b.cornerRadius && a.clip == b.clip;
}

bool same(const TextDraw& a, const TextDraw& b) {
    if (a.runs.size() != b.runs.size()) return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].text != b.runs[i].text || !(a.runs[i].color == b.runs[i].color) || a.runs[i].bold != b.runs[i].bold)
            return false;
    return a.font == b.font && a.sizePx == b.sizePx && same(a.box, b.box) && a.align == b.align &&
           a.valign == b.valign && a.wrap == b.wrap && a.rotationDeg == b.rotationDeg && a.clip == b.clip;
}

}  // namespace

bool sameFrame(const DrawList& a, const DrawList& b) {
    if (!(a.clear == b.clear) || a.calls.size() != b.calls.size()) return false;
    for (std::size_t i = 0; i < a.calls.size(); ++i) {
        const DrawCall& x = a.calls[i];
        const DrawCall& y = b.calls[i];
        if (x.index() != y.index()) return false;
        bool equal = std::visit(
            [&](const auto& left) {
                using T = std::decay_t<decltype(left)>;
                return same(left, std::get<T>(y));
            },
            x);
        if (!equal) return false;
    }
    return true;
}

}  // namespace platform::sdl
