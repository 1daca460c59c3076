// Plane geometry of the scene: vectors, sizes, 2D affine transforms and rectangles.
// World and layout space have y growing upwards; only backend draw calls use y-down pixels.
#pragma once

#include <cmath>
#include <optional>

namespace platform {

struct Vec2 {
    float x = 0.f, y = 0.f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct SizeI {
    int w = 0, h = 0;
    friend bool operator==(const SizeI&, const SizeI&) = default;
};

// A rectangle in window pixels, origin at the top left, y growing downwards (drawing order).
struct RectF {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Where a draw may land: nothing of it outside this rectangle (window pixels) is drawn. Absent
// means the whole window.
using ClipBox = std::optional<RectF>;

// A rectangle of whole pixels with its origin at the bottom left of the window (capture order,
// the way the share code states its boxes).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }  // component-wise
inline Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static Affine2 translate(Vec2 t) { return {1.f, 0.f, 0.f, 1.f, t.x, t.y}; }
    static Affine2 scale(Vec2 s) { return {s.x, 0.f, 0.f, s.y, 0.f, 0.f}; }
    // Counter-clockwise in a y-up space.
    static Affine2 rotate(float degrees) {
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.f, 0.f};
    }
    // Translation * rotation * scale, the order of a scene transform.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        Affine2 m = rotate(degrees);
        m.a *= s.x; m.b *= s.x; m.c *= s.y; m.d *= s.y;
        m.tx = t.x; m.ty = t.y;
        return m;
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        const float det = determinant();
        if (det == 0.f) return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Rotation of the x axis, counter-clockwise degrees.
    float rotationDegrees() const { return std::atan2(b, a) / kDegToRad; }

    friend Affine2 operator*(const Affine2& l, const Affine2& r) {
        return {l.a * r.a + l.c * r.b,          l.b * r.a + l.d * r.b,
                l.a * r.c + l.c * r.d,          l.b * r.c + l.d * r.d,
                l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
    }
};

// An axis-aligned rectangle in a y-up space: (x, y) is its bottom-left corner.
struct Rect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
