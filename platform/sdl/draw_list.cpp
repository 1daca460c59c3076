/*
 * Compares draw calls and whole frames field by field, and hashes single calls. sameCall picks the
 * `same` overload for the kind of call, and sameFrame applies it to both lists in step. callHash
 * feeds the compared fields to Hasher, so calls that compare equal also hash alike. Keep the two
 * in line: a field hashed but not compared would break that promise, while one compared but not
 * hashed only causes more collisions.
 */
#include "platform/sdl/draw_list.h"

namespace platform::sdl {
namespace {

// Exact comparison, with no tolerance: the slightest movement counts as a change, and a NaN never
// equals itself.
bool same(const RectF& a, const RectF& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool same(const SpriteDraw& a, const SpriteDraw& b) {
    return a.sprite == b.sprite && same(a.dst, b.dst) && a.rotationDeg == b.rotationDeg && a.color == b.color &&
           a.flipX == b.flipX && a.clip == b.clip;
}

bool same(const FillDraw& a, const FillDraw& b) {
    return same(a.dst, b.dst) && a.color == b.color && a.cornerRadius == b.cornerRadius && a.clip == b.clip;
}

bool same(const TextDraw& a, const TextDraw& b) {
    // The loop indexes both lists with one counter, so the sizes must agree first. The same words
    // split into different runs count as different.
    if (a.runs.size() != b.runs.size()) return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].text != b.runs[i].text || !(a.runs[i].color == b.runs[i].color) || a.runs[i].bold != b.runs[i].bold)
            return false;
    return a.font == b.font && a.sizePx == b.sizePx && same(a.box, b.box) && a.align == b.align &&
           a.valign == b.valign && a.wrap == b.wrap && a.rotationDeg == b.rotationDeg && a.clip == b.clip;
}

// FNV-1a over the fields that `same` compares.
struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
    }
    void f(float v) {
        if (v == 0.f) v = 0.f;  // -0 and 0 compare equal
        bytes(&v, sizeof v);
    }
    void rect(const RectF& r) {
        f(r.x);
        f(r.y);
        f(r.w);
        f(r.h);
    }
    void color(const Color& c) {
        f(c.r);
        f(c.g);
        f(c.b);
        f(c.a);
    }
    void text(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("", 1);
    }
    // An absent clip still feeds a byte, so it leaves its own mark on the hash.
    void clip(const ClipBox& c) {
        if (c) rect(*c);
        else bytes("-", 1);
    }
};

}  // namespace

bool sameCall(const DrawCall& x, const DrawCall& y) {
    // Must come first: std::get below throws when `y` holds another kind of call than `x`.
    if (x.index() != y.index()) return false;
    return std::visit(
        [&](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            return same(left, std::get<T>(y));
        },
        x);
}

std::uint64_t callHash(const DrawCall& call) {
    Hasher h;
    const auto kind = static_cast<unsigned char>(call.index());
    h.bytes(&kind, 1);
    if (const auto* s = std::get_if<SpriteDraw>(&call)) {
        h.text(s->sprite);
        h.rect(s->dst);
        h.f(s->rotationDeg);
        h.color(s->color);
        h.bytes(&s->flipX, 1);
        h.clip(s->clip);
    } else if (const auto* fill = std::get_if<FillDraw>(&call)) {
        h.rect(fill->dst);
        h.color(fill->color);
        h.f(fill->cornerRadius);
        h.clip(fill->clip);
    } else if (const auto* t = std::get_if<TextDraw>(&call)) {
        for (const TextRun& r : t->runs) {
            h.text(r.text);
            h.color(r.color);
            h.bytes(&r.bold, 1);
        }
        h.text(t->font);
        h.f(t->sizePx);
        h.rect(t->box);
        // Gathered into an int array, which has no padding, so every byte hashed has a defined
        // value.
        const int modes[3] = {int(t->align), int(t->valign), t->wrap ? 1 : 0};
        h.bytes(modes, sizeof modes);
        h.f(t->rotationDeg);
        h.clip(t->clip);
    }
    return h.h;
}

bool sameFrame(const DrawList& a, const DrawList& b) {
    // The size test also keeps the index into `b` in range. Order matters: the same calls in
    // another order make a different frame.
    if (!(a.clear == b.clear) || a.calls.size() != b.calls.size()) return false;
    for (std::size_t i = 0; i < a.calls.size(); ++i) {
        if (!sameCall(a.calls[i], b.calls[i])) return false;
    }
    return true;
}

}  // namespace platform::sdl
