/*
 * Turns a filled rectangle into vertices and triangle indices. A radius under half a pixel gives a
 * plain quad; otherwise a fan from the centre fills the inside and a band of fading alpha
 * surrounds it. The four corner arcs form one closed ring, so the straight sides arise from
 * linking the last point of a corner to the first of the next.
 */
#include "platform/sdl/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Values out of range are cut rather than wrapped: 1.2 gives 255, and 0.5 gives 127.5, rounded to
// 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

SDL_Color toSdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

void roundedRectGeometry(const RectF& rect, float radius, const Color& color,
                         std::vector<SDL_Vertex>* vertices, std::vector<int>* indices) {
    vertices->clear();
    indices->clear();
    if (rect.w <= 0.f || rect.h <= 0.f) return;
    const SDL_Color solid = toSdlColor(color);
    // A 100x20 rectangle with radius 30 gets 10, so opposite arcs meet but never cross; a negative
    // radius becomes 0.
    const float r = std::clamp(radius, 0.f, std::min(rect.w, rect.h) * 0.5f);
    if (r < 0.5f) {  // square corners: two triangles, the renderer's edges are exact enough
        *vertices = {{{rect.x, rect.y}, solid, {0.f, 0.f}},
                     {{rect.x + rect.w, rect.y}, solid, {0.f, 0.f}},
                     {{rect.x + rect.w, rect.y + rect.h}, solid, {0.f, 0.f}},
                     {{rect.x, rect.y + rect.h}, solid, {0.f, 0.f}}};
        *indices = {0, 1, 2, 0, 2, 3};
        return;
    }
    // Steps per quarter circle grow with the square root of the radius, which keeps the gap
    // between chord and arc roughly constant up to the cap: radius 16 gives 8.
    const int segments = std::clamp(static_cast<int>(std::ceil(std::sqrt(r) * 2.f)), 1, 24);
    const float pi = 3.14159265358979f;
    // Same colour with zero alpha, so the rim fades out without darkening.
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};

    // The edge sits half a pixel inside the solid part and half outside in the rim.
    const float inner = r - 0.5f;
    const float outer = r + 0.5f;
    const SDL_FPoint centres[4] = {{rect.x + r, rect.y + r},
                                   {rect.x + rect.w - r, rect.y + r},
                                   {rect.x + rect.w - r, rect.y + rect.h - r},
                                   {rect.x + r, rect.y + rect.h - r}};
    const float startAngles[4] = {pi, 1.5f * pi, 0.f, 0.5f * pi};  // clockwise on screen

    // The centre is vertex 0; after it, inner points take the odd indices and outer points the
    // even ones.
    vertices->push_back({{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, solid, {0.f, 0.f}});
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= segments; ++s) {
            float a = startAngles[corner] + 0.5f * pi * float(s) / float(segments);
            float cx = std::cos(a), cy = std::sin(a);
            const SDL_FPoint c = centres[corner];
            vertices->push_back({{c.x + cx * inner, c.y + cy * inner}, solid, {0.f, 0.f}});
            vertices->push_back({{c.x + cx * outer, c.y + cy * outer}, clear, {0.f, 0.f}});
        }
    }
    // Number of inner/outer pairs: 8 segments give 4 * 9 = 36 pairs in 73 vertices. The last pair
    // links back to the first.
    const int ring = static_cast<int>(vertices->size() - 1) / 2;
    for (int i = 0; i < ring; ++i) {
        int j = (i + 1) % ring;
        int in_i = 1 + 2 * i, out_i = in_i + 1, in_j = 1 + 2 * j, out_j = in_j + 1;
        // One wedge of the fan, then two triangles for the piece of rim outside it.
        indices->insert(indices->end(), {0, in_i, in_j});
        indices->insert(indices->end(), {in_i, out_i, out_j});
        indices->insert(indices->end(), {in_i, out_j, in_j});
    }
}

}  // namespace platform::sdl
