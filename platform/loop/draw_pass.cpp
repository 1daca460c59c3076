// The frame's drawing: the shown objects in drawing order, turned into backend draw calls.
//
// Order: everything seen through the camera (world sprites and canvases attached to the
// camera) by sorting order, then canvases drawn over the display by sorting order; equal orders
// keep the tree's order (a parent before its children, earlier siblings first).
#include <algorithm>
#include <cmath>

#include "platform/loop/app.h"
#include "platform/base/toolkit_log.h"
#include "platform/scene/canvas.h"
#include "platform/scene/clip.h"
#include "platform/scene/pressable.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_renderer.h"

namespace platform {

namespace {

// Shared by every visit of one walk. Entries are appended to out as the tree is descended, and
// sequence rises by one with each, so no two entries of a list carry the same number.
struct Context {
    App& app;
    SizeI screen;
    bool pressablesOnly;
    std::vector<App::Layered>& out;
    std::uint32_t sequence = 0;
};

// Where each object's space lands, computed once per object from the top down.
struct Frame {
    Affine2 world;
    Vec2 size;       // rectangle size (zero for objects without one)
    Vec2 pivot;      // rectangle pivot
    const Canvas* canvas = nullptr;
    ClipBox clip;    // what the children of this object may cover, window pixels
};

// The axis-aligned box in window pixels round a rectangle of an object's space.
RectF pixelBox(const Affine2& world, const Rect& r, bool overlay, const Camera& camera, SizeI screen) {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 w = world.apply(corners[i]);
        const Vec2 px = overlay ? Vec2{w.x, screen.h - w.y} : camera.worldToPixel(w, screen);
        if (i == 0 || px.x < x0) x0 = px.x;
        if (i == 0 || px.y < y0) y0 = px.y;
        if (i == 0 || px.x > x1) x1 = px.x;
        if (i == 0 || px.y > y1) y1 = px.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Boxes that don't meet give a width or height of zero, not a negative one: x spans 0 to 100 and
// 150 to 200 give x = 150, w = 0.
RectF intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

// With `below` set, only that object's children are walked, from a fresh frame: its own hidden
// state, transform and clip play no part, which lets prepareScreen list a hidden subtree. The
// entries point at live objects and components, so use the list before the tree changes.
std::vector<App::Layered> App::layered(bool pressablesOnly, GameObject* below) {
    std::vector<Layered> out;
    out.reserve(pressablesOnly ? 32 : scene_->liveCount());
    Context ctx{*this, screen_, pressablesOnly, out};

    struct Walk {
        static void visit(Context& ctx, GameObject& o, const Frame& parent) {
            // A hidden picture about to be shown is placed all the same, for its pictures to be
            // made ready at the size it will be drawn at; nothing under it is.
            const bool shown = o.shownSelf();
            if (!shown && (ctx.pressablesOnly || !preparesSprites(o))) return;
            const RectTransform* rt = o.rectOrNull();
            Frame f;
            const Canvas* ownCanvas = o.get<Canvas>();
            // Only the outermost canvas sets the placement. One nested in it is laid out like an
            // ordinary object and keeps the outer canvas's mode and sorting order.
            if (ownCanvas && !parent.canvas) {
                f.world = ownCanvas->placement(ctx.screen, ctx.app.mainCamera());
                f.size = rootRectSize(ctx.screen);
                f.pivot = {0.5f, 0.5f};
                f.canvas = ownCanvas;
            } else {
                Vec2 pos = rt ? Vec2{} : o.localPosition();
                if (rt) {
                    // Size and position are worked out from the parent's finished rectangle, so a
                    // parent has to be visited before its children.
                    f.size = rt->size(parent.size);
                    f.pivot = rt->pivot;
                    pos = rt->pivotInParent(parent.size, parent.pivot);
                }
                f.world = parent.world * Affine2::trs(pos, o.localRotation(), o.localScale());
                f.canvas = parent.canvas;
            }
            // Overlay entries go into group 1 and camera entries into group 0. Objects under no
            // canvas count as camera entries.
            const bool overlay = f.canvas && f.canvas->mode() == CanvasMode::Overlay;
            const int group = overlay ? 1 : 0;
            const int canvasOrder = f.canvas ? f.canvas->sortingOrder() : 0;
            // The object's origin is its pivot, so the rectangle is shifted back by it: pivot
            // (0.5, 0.5) and size 240 x 240 give x and y from -120 to 120.
            const Rect rect{-f.pivot.x * f.size.x, -f.pivot.y * f.size.y, f.size.x, f.size.y};
            // The object itself is cut by the clips above it; its children also by its own.
            const ClipBox clip = parent.clip;
            f.clip = parent.clip;
            if (rt && o.get<ClipChildren>() && o.get<ClipChildren>()->enabled()) {
                const RectF box = pixelBox(f.world, rect, overlay, ctx.app.mainCamera(), ctx.screen);
                // Nested clips can only narrow. The clip is an upright pixel box, so a turned
                // clipping object cuts its children by its bounding box, not by its slanted edges.
                f.clip = parent.clip ? intersect(*parent.clip, box) : box;
            }

            const auto& components = o.components();
            for (size_t i = 0; i < components.size(); ++i) {
                Component* c = components[i].get();
                // A disabled component, or one on a hidden object, is neither drawn nor pressable.
                // An image with sprites waiting still gets an entry marked prepareOnly, which
                // draw() uses for its size alone.
                if (!c->enabled() || !shown) {
                    const auto* img = dynamic_cast<Image*>(c);
                    if (!ctx.pressablesOnly && rt && img && img->hasSpritesToPrepare())
                        ctx.out.push_back({&o, c, f.world, rect, overlay, group, canvasOrder, ctx.sequence++, clip, true});
                    continue;
                }
                if (ctx.pressablesOnly) {
                    const auto* img = dynamic_cast<Image*>(c);
                    // Images that block presses are listed beside the real pressables, so that
                    // they take their place in the same front-to-back order.
                    const bool pressable = dynamic_cast<Pressable*>(c) || (img && img->blocksPresses());
                    if (!pressable) continue;
                    if (rt) {
                        ctx.out.push_back({&o, c, f.world, rect, overlay, group, canvasOrder, ctx.sequence++, clip});
                    } else if (const auto* sr = o.get<SpriteRenderer>()) {
                        // Without a rectangle, the area that can be pressed is the sprite's own
                        // size, centred on the object. An object with neither a rectangle nor a
                        // sprite renderer gets no entry.
                        const Vec2 s = sr->localSize();
                        ctx.out.push_back({&o, c, f.world, Rect{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y}, overlay, group,
                                           sr->sortingOrder(), ctx.sequence++, clip});
                    }
                    continue;
                }
                if (dynamic_cast<Image*>(c) || dynamic_cast<Label*>(c)) {
                    if (rt) ctx.out.push_back({&o, c, f.world, rect, overlay, group, canvasOrder, ctx.sequence++, clip});
                } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                    const Vec2 s = sr->localSize();
                    // Under a canvas the canvas's order replaces the sprite's own, so the sprite
                    // stays in tree order with the canvas's images and labels.
                    const int order = f.canvas ? canvasOrder : sr->sortingOrder();
                    ctx.out.push_back({&o, c, f.world, Rect{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y}, overlay, group, order,
                                       ctx.sequence++, clip});
                }
            }
            // Children come after all of the object's own components, which gives them higher
            // sequence numbers and so puts them on top at equal orders.
            if (shown)
                for (int i = 0; i < o.childCount(); ++i) visit(ctx, *o.child(i), f);
        }
        static bool preparesSprites(const GameObject& o) {
            for (const auto& c : o.components())
                if (const auto* img = dynamic_cast<const Image*>(c.get()); img && img->hasSpritesToPrepare()) return true;
            return false;
        }
    };
    const Frame top{};
    if (below) {
        for (int i = 0; i < below->childCount(); ++i) Walk::visit(ctx, *below->child(i), top);
    } else {
        Walk::visit(ctx, scene_->screenRoot(), top);
        Walk::visit(ctx, scene_->persistentRoot(), top);
    }
    // The group decides before the order: an overlay canvas with order -5 still comes after a
    // world sprite with order 100. The unique sequence settles what is left, so no two entries
    // compare equal.
    std::stable_sort(out.begin(), out.end(), [](const Layered& a, const Layered& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    return out;
}

namespace {

struct Placed {
    RectF box;        // axis-aligned box in window pixels before rotation
    float rotationCw; // degrees clockwise on screen
    bool flipX;
    float pixelsPerUnit;  // window pixels per unit of the object's space (vertical)
};

// Splits the world transform into what the backend draws with: an unrotated box round the centre,
// a rotation and a mirror flag. A sprite 1.5 units wide at scale 1 and 100 pixels a unit gets a
// box 150 pixels wide.
Placed place(const App::Layered& it, Rect local, const Camera& camera, SizeI screen) {
    const Vec2 centreWorld = it.world.apply(local.center());
    const Vec2 centre = it.overlay ? Vec2{centreWorld.x, screen.h - centreWorld.y} : camera.worldToPixel(centreWorld, screen);
    const float toPixels = it.overlay ? 1.f : camera.pixelsPerUnit(screen);
    // The lengths of the transformed axes give the scale without its sign, so mirroring has to be
    // read from the determinant below. Negating both axes leaves the determinant positive and sets
    // no flip.
    const float sx = std::hypot(it.world.a, it.world.b) * toPixels;
    const float sy = std::hypot(it.world.c, it.world.d) * toPixels;
    const float w = std::fabs(local.w) * sx, h = std::fabs(local.h) * sy;
    return {RectF{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, -it.world.rotationDegrees(),
            it.world.determinant() < 0.f, sy};
}

// Shrinks the rectangle about its centre to the sprite's proportions, never enlarging it. A square
// sprite in a 200 x 100 rectangle gets 100 x 100, moved 50 to the right. A sprite of unknown size,
// or an empty rectangle, leaves the rectangle as it was.
Rect fitAspect(Rect r, SizeI sprite) {
    if (sprite.w <= 0 || sprite.h <= 0 || r.w <= 0.f || r.h <= 0.f) return r;
    const float want = float(sprite.w) / float(sprite.h);
    if (r.w / r.h > want) {
        const float w = r.h * want;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    const float h = r.w / want;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

}  // namespace

void App::draw() {
    stats_ = {};
    backend_.beginFrame(camera_.background());
    const std::vector<Layered> items = layered(false);
    for (const Layered& it : items) {
        if (auto* img = dynamic_cast<Image*>(it.component)) {
            if (it.prepareOnly) {
                Rect local = it.local;
                // The same fitting as in spriteDrawOf, so the sprites are made ready at the size
                // they will be drawn at.
                if (img->preserveAspect()) local = fitAspect(local, spriteSize(img->sprite()));
                const Placed p = place(it, local, camera_, screen_);
                backend_.prepareSprites(img->takeSpritesToPrepare(), p.box.w, p.box.h);
                continue;
            }
            const Color c = img->drawnColor();
            if (c.a <= 0.f) continue;
            Rect local = it.local;
            if (img->sprite().empty()) {
                const Placed p = place(it, local, camera_, screen_);
                // The corner radius is in layout units and is scaled with the object: 24 on an
                // overlay canvas at scale 1 is 24 pixels, at scale 2 it is 48.
                backend_.drawFill(FillDraw{p.box, c, img->cornerRadius() * p.pixelsPerUnit, it.clip});
                ++stats_.fills;
                continue;
            }
            // Dereferenced unchecked because the two cases in which spriteDrawOf gives nothing for
            // an image, no alpha and no sprite, have both been dealt with above. A new empty case
            // there needs a check here.
            const SpriteDraw d = *spriteDrawOf(it);
            if (img->hasSpritesToPrepare()) backend_.prepareSprites(img->takeSpritesToPrepare(), d.dst.w, d.dst.h);
            backend_.drawSprite(d);
            ++stats_.sprites;
        } else if (auto* label = dynamic_cast<Label*>(it.component)) {
            const auto& runs = label->runs();
            if (runs.empty() || label->color().a <= 0.f) continue;
            const Placed p = place(it, it.local, camera_, screen_);
            // The text is fitted in layout units first and only then scaled to pixels: a fitted
            // size of 48 at scale 1.5 on an overlay canvas is drawn at 72.
            const Label::Fitted fit = label->fitted(it.local.w);
            TextDraw d;
            d.runs = *fit.runs;
            d.font = label->font();
            d.sizePx = fit.fontSize * p.pixelsPerUnit;
            d.box = p.box;
            d.align = label->align();
            d.valign = label->valign();
            d.wrap = label->wrap();
            d.rotationDeg = p.rotationCw;
            d.clip = it.clip;
            d.source = label->serial();
            backend_.drawText(d);
            ++stats_.texts;
        } else if (const std::optional<SpriteDraw> d = spriteDrawOf(it)) {
            backend_.drawSprite(*d);
            ++stats_.sprites;
        }
    }
    backend_.endFrame();
}

// Used by both draw() and prepareScreen, so what is prepared ahead has the box, tint and flip of
// the later drawing. It doesn't look at prepareOnly; draw() sorts those entries out before
// calling.
std::optional<SpriteDraw> App::spriteDrawOf(const Layered& it) {
    if (auto* img = dynamic_cast<Image*>(it.component)) {
        const Color c = img->drawnColor();
        if (c.a <= 0.f || img->sprite().empty()) return std::nullopt;
        Rect local = it.local;
        if (img->preserveAspect()) local = fitAspect(local, spriteSize(img->sprite()));
        const Placed p = place(it, local, camera_, screen_);
        return SpriteDraw{img->sprite(), p.box, p.rotationCw, c, p.flipX, it.clip};
    }
    if (auto* sr = dynamic_cast<SpriteRenderer*>(it.component)) {
        if (sr->sprite().empty() || sr->color().a <= 0.f || it.local.w <= 0.f) return std::nullopt;
        const Placed p = place(it, it.local, camera_, screen_);
        // The two flips cancel out: a sprite mirrored by its transform and by flipX as well is
        // drawn unmirrored.
        return SpriteDraw{sr->sprite(), p.box, p.rotationCw, sr->color(), p.flipX != sr->flipX(), it.clip};
    }
    return std::nullopt;
}

// Builds the named screen in a hidden object, collects its sprite draws, removes it and hands the
// draws to the backend. An unknown name, or a backend that doesn't prepare ahead, makes it do
// nothing.
void App::prepareScreen(const std::string& name, const std::function<void(GameObject&)>& fit) {
    const ScreenRegistry::Builder* build = screens_.find(name);
    if (!build || !backend_.preparesAhead()) return;
    // Hidden, so that nothing of it is drawn or pressed should it outlive this call; it does not.
    GameObject& aside = scene_->screenRoot().addChild("(" + name + " aside)");
    aside.hide();
    const ScreenRegistry::Builder builder = *build;
    // Saved before the builder runs, because builders may set the camera's background, as
    // buildShowcase does, while another screen is open.
    const Color background = camera_.background();
    builder(aside);
    // Runs before the list is made, so that changes to the built objects count in the prepared
    // sizes.
    if (fit) fit(aside);
    std::vector<SpriteDraw> draws;
    for (const Layered& it : layered(false, &aside))
        if (std::optional<SpriteDraw> d = spriteDrawOf(it)) draws.push_back(std::move(*d));
    // Only after the loop, since the list's entries point into this subtree.
    scene_->removeNow(aside);
    camera_.setBackground(background);  // what the builder set is the open screen's business
    backend_.prepareAhead(draws);
}

// Failures are cached too, so a sprite without a readable size is asked for and logged once, and a
// file that turns up later isn't noticed. fitAspect copes with the zero size.
SizeI App::spriteSize(const std::string& sprite) {
    auto it = spriteSizes_.find(sprite);
    if (it != spriteSizes_.end()) return it->second;
    const SizeI s = backend_.spriteSize(sprite);
    if (s.w <= 0 || s.h <= 0) toolkitLog("sprite \"" + sprite + "\" has no readable size (missing file?)");
    spriteSizes_.emplace(sprite, s);
    return s;
}

}  // namespace platform
