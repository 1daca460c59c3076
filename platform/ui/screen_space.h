// Where objects land in the window: the mapping between an object's world space (scene units,
// or pixels on an overlay canvas) and window pixels (origin top left, y down).
#pragma once

#include <optional>

#include "platform/base/geometry.h"
#include "platform/scene/canvas.h"

namespace platform {

class GameObject;
class World;

// The root canvas the object is drawn on; nullptr for a world object.
const Canvas* rootCanvasOf(const GameObject& o);

// World point of `o`'s space -> window pixel, and back.
Vec2 worldToPixel(const World& app, const GameObject& o, Vec2 world);
Vec2 pixelToWorld(const World& app, const GameObject& o, Vec2 pixel);

// The object's rectangle (or its sprite renderer's bounds) in its own space; nothing when it
// has neither.
std::optional<Rect> hitRect(const World& app, const GameObject& o);
// Centre of that rectangle in window pixels.
std::optional<Vec2> centerPixel(const World& app, const GameObject& o);
// Whether a window pixel falls inside that rectangle (rotation and scale included).
bool containsPixel(const World& app, const GameObject& o, Vec2 pixel);

}  // namespace platform
