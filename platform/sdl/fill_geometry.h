// Triangles of a filled rectangle with rounded corners, with a one-pixel fading rim so the
// curved edges are smooth (the renderer itself draws triangles without anti-aliasing).
#pragma once

#include "platform/render/backend.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

SDL_Color toSdlColor(const Color& c);

// Fills `vertices`/`indices` for SDL_RenderGeometry. The radius is clamped to half the shorter
// side; an empty rectangle yields no triangles.
void roundedRectGeometry(const RectF& rect, float radius, const Color& color,
                         std::vector<SDL_Vertex>* vertices, std::vector<int>* indices);

}  // namespace platform::sdl
