// One frame's draw calls, kept so the window can tell an unchanged frame (an idle menu) and
// skip drawing it, and so a capture can draw the last frame again and read it back.
#pragma once

#include "platform/render/backend.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace platform::sdl {

using DrawCall = std::variant<SpriteDraw, FillDraw, TextDraw>;

struct DrawList {
    Color clear;
    std::vector<DrawCall> calls;
};

bool sameFrame(const DrawList& a, const DrawList& b);
bool sameCall(const DrawCall& a, const DrawCall& b);
// Equal calls hash alike.
std::uint64_t callHash(const DrawCall& call);

}  // namespace platform::sdl
