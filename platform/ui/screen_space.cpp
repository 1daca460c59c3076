/*
 * Converts points between an object's world space and window pixels, and finds and tests the
 * rectangle an object covers. Both conversions depend on the object's root canvas: under an
 * overlay canvas only y is flipped, otherwise the main camera does the mapping. The centre and the
 * hit test build on these conversions and on one shared rectangle.
 */
#include "platform/ui/screen_space.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite_renderer.h"

namespace platform {

const Canvas* rootCanvasOf(const GameObject& o) {
    const Canvas* found = nullptr;
    // The walk goes on past the first canvas it meets, so with nested canvases the outermost one
    // decides.
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->get<Canvas>()) found = c;
    return found;
}

Vec2 worldToPixel(const World& app, const GameObject& o, Vec2 world) {
    const SizeI s = app.screenSize();
    const Canvas* c = rootCanvasOf(o);
    if (c && c->mode() == CanvasMode::Overlay) return {world.x, s.h - world.y};
    return app.mainCamera().worldToPixel(world, s);
}

Vec2 pixelToWorld(const World& app, const GameObject& o, Vec2 pixel) {
    const SizeI s = app.screenSize();
    const Canvas* c = rootCanvasOf(o);
    if (c && c->mode() == CanvasMode::Overlay) return {pixel.x, s.h - pixel.y};
    return app.mainCamera().pixelToWorld(pixel, s);
}

std::optional<Rect> hitRect(const World&, const GameObject& o) {
    if (o.hasRect()) return o.localRect();
    if (const SpriteRenderer* sr = o.get<SpriteRenderer>()) {
        const Vec2 s = sr->localSize();
        if (s.x > 0.f && s.y > 0.f) return Rect{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    return std::nullopt;
}

std::optional<Vec2> centerPixel(const World& app, const GameObject& o) {
    const auto r = hitRect(app, o);
    if (!r) return std::nullopt;
    return worldToPixel(app, o, o.worldMatrix().apply(r->center()));
}

bool containsPixel(const World& app, const GameObject& o, Vec2 pixel) {
    const auto r = hitRect(app, o);
    if (!r) return false;
    // Testing in the object's own space lets a rotated object still be compared with an unrotated
    // rectangle.
    const Vec2 local = o.worldMatrix().inverse().apply(pixelToWorld(app, o, pixel));
    return r->contains(local);
}

}  // namespace platform
