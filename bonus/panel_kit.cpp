/*
 * Builds the parts the bonus screens share and converts between the camera's units, layout units
 * and world positions. A screen makes its root first, then hangs plates, pictures and prompts on
 * it. A prompt and its plate are separate siblings tied by name, and a per-frame update fits the
 * plate to the text. Moves measure from the window's centre, so they read the same on an overlay
 * canvas, whose world is pixels, as in the camera's world.
 */
#include "bonus/panel_kit.h"

#include <algorithm>

#include "assets/art_names.h"
#include "assets/palette.h"
#include "platform/loop/app.h"
#include "platform/scene/canvas.h"
#include "platform/scene/device.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"
#include "widgets/translate.h"
#include "widgets/window_fit.h"

namespace bonus::kit {

using platform::GameObject;
using platform::Vec2;

namespace {

using widgets::windowOf;

bool overlayDrawn(const GameObject& o) {
    const platform::Canvas* c = platform::rootCanvasOf(o);
    return c && c->mode() == platform::CanvasMode::Overlay;
}

// World units per camera unit, and the window's centre in world units.
float worldPerUnit(const GameObject& o) {
    // On an overlay canvas a world unit is a pixel, so the camera's pixels per unit give the
    // scale; elsewhere the two units are the same.
    return overlayDrawn(o) ? o.app().mainCamera().pixelsPerUnit(windowOf(o)) : 1.f;
}
Vec2 worldCentre(const GameObject& o) {
    if (overlayDrawn(o)) {
        const platform::SizeI s = windowOf(o);
        // An overlay's world starts at the window's corner, so its centre lies at half the
        // window's size.
        return {float(s.w) * 0.5f, float(s.h) * 0.5f};
    }
    return o.app().mainCamera().position();
}

}  // namespace

void SafeInset::fit() {
    if (!object().hasRect()) return;
    platform::RectTransform& r = object().rect();
    // Kept from the first fit. Each later fit starts here again; starting from the current
    // position would add the inset once more at every window change.
    if (!laidOut_) laidOut_ = r.anchoredPosition;
    platform::Vec2 pos = *laidOut_;
    const platform::Device& device = app().device();
    const platform::SizeI screen = device.screenSize();
    // Without a screen size there is no scale to divide by, and the object stays where the layout
    // put it.
    if (screen.w > 0 && screen.h > 0) {
        const platform::PixelRect safe = device.safeArea();
        const float perPixel = 1.f / platform::uiScaleFactor(screen);
        const float left = float(safe.x), bottom = float(safe.y);
        const float right = float(screen.w - safe.x - safe.w), top = float(screen.h - safe.y - safe.h);
        const platform::Vec2 a = r.anchorMin;
        // The anchor weighs the two cut-outs. With 100 pixels cut at the left and none at the
        // right, an anchor of 0 moves the object right by 100 pixels' worth of layout units, 0.5
        // by 50, and 1 not at all.
        pos.x += (left * (1.f - a.x) - right * a.x) * perPixel;
        pos.y += (bottom * (1.f - a.y) - top * a.y) * perPixel;
    }
    r.anchoredPosition = pos;
}

GameObject& keepSafe(GameObject& o) {
    o.add<SafeInset>();
    return o;
}

void makePanelRoot(GameObject& root) {
    root.add<platform::Canvas>(platform::CanvasMode::Overlay).setSortingOrder(kPanelCanvasOrder);
    root.add<platform::Image>("", palette::night0).setBlocksPresses(true);
}

GameObject& coverPicture(GameObject& parent, const std::string& name, const std::string& sprite) {
    GameObject& o = box(parent, name, centred({0.f, 0.f}, {platform::kDesignWidth, platform::kDesignHeight}));
    o.add<platform::Image>(sprite);
    o.add<widgets::CoverWindow>().fit();
    return o;
}

widgets::TextStyle oneLine(float size, platform::Color color, Font font) {
    return {.size = size, .color = color, .font = font, .wrap = false};
}

Plates plates(GameObject& parent) {
    using widgets::kTop, widgets::kTopLeft, widgets::kTopRight;
    // The line prize at the left, the game's prize in the middle, the credit at the right.
    GameObject& prizePlate = picture(parent, "PrizePlate", art::kValuePlate, {kTopLeft, {200.f, -112.f}, {300.f, 104.f}}, false);
    label(prizePlate, "Caption", "Line win|Ganho na linha|Premio de línea", centred({0.f, 70.f}, {300.f, 40.f}),
          oneLine(30.f, palette::lilac));
    GameObject& prize =
        label(prizePlate, "PrizeText", "0", centred({0.f, 0.f}, {260.f, 80.f}), oneLine(46.f, palette::textMoney));

    GameObject& bonusPlate = picture(parent, "BonusPlate", art::kValuePlate, {kTop, {0.f, -110.f}, {420.f, 124.f}}, false);
    label(bonusPlate, "Caption", "Bonus|Bônus|Bono", centred({0.f, 80.f}, {420.f, 44.f}),
          oneLine(34.f, palette::pumpkinLight));
    GameObject& bonusText = label(bonusPlate, "BonusText", "0", centred({0.f, 0.f}, {380.f, 100.f}),
                                  oneLine(64.f, palette::moon, Font::Display));

    GameObject& creditBox = widgets::creditPlate(parent, "CreditBox", {kTopRight, {-240.f, -110.f}, {416.f, 88.f}}, "CreditPlate");
    // Each plate keeps clear of a cut-out at its edge.
    for (GameObject* plate : {&prizePlate, &bonusPlate, &creditBox}) keepSafe(*plate);
    // The label is a child inside the credit box, unlike the other two, which sit on the plates.
    // The references answered hold as long as these objects live.
    GameObject& credit = *creditBox.findChild("CreditPlate");
    return {*prize.get<platform::Label>(), *bonusText.get<platform::Label>(), *credit.get<platform::Label>()};
}

// The text goes in before Refresh, which works on what was just written. The plate is shown here
// too, because HugText may have hidden its own object while there was nothing to say.
void setPrompt(GameObject& prompt, const std::string& text) {
    if (auto* l = prompt.get<platform::Label>()) l->setText(text);
    if (auto* t = prompt.get<widgets::LabelTranslator>()) t->Refresh();
    prompt.show();
    if (GameObject* plate = platePictureOf(prompt)) plate->show();
}

void clearPrompt(GameObject& root, const std::string& path) {
    GameObject* o = root.find(path);
    if (!o) return;
    o->hide();
    if (GameObject* plate = platePictureOf(*o)) plate->hide();
}

// The name alone links the two: "Hint" finds "HintPlate" under the same parent. A label renamed
// after its plate was made loses it.
GameObject* platePictureOf(GameObject& labelObject) {
    return labelObject.parent() ? labelObject.parent()->findChild(labelObject.name() + "Plate") : nullptr;
}

void setPrompt(GameObject& root, const std::string& path, const std::string& text) {
    if (GameObject* o = root.find(path)) setPrompt(*o, text);
}

// The plate copies the prompt's place, anchor included, so the SafeInset on each moves both by the
// same amount and they stay together.
GameObject& hint(GameObject& root, const std::string& text) {
    GameObject& prompt = tapPrompt(root, "Hint", text, {{0.5f, 0.f}, {0.f, 56.f}, {1400.f, 70.f}}, 42.f);
    keepSafe(platePicture(prompt, 90.f));
    return keepSafe(prompt);
}

GameObject& platePicture(GameObject& labelObject, float margin) {
    GameObject& parent = *labelObject.parent();
    const platform::RectTransform& r = labelObject.rect();
    GameObject& plate = picture(parent, labelObject.name() + "Plate", art::kCaptionPlate,
                                {r.anchorMin, r.anchoredPosition, {r.sizeDelta.x, r.sizeDelta.y + 20.f}}, false);
    // Taking over the label's index puts the plate before it among the siblings; left last, it
    // would cover the text.
    plate.setSiblingIndex(labelObject.siblingIndex());
    plate.add<HugText>(labelObject.handle(), margin);
    return plate;
}

void HugText::update() {
    GameObject* o = label_.get();
    const platform::Label* l = o ? o->get<platform::Label>() : nullptr;
    if (!l || !object().hasRect()) return;
    // The laid-out width is taken before the first change to it; read later, a short text's width
    // would become the limit for longer ones.
    if (!widest_) widest_ = object().rect().sizeDelta.x;
    const bool showing = o->isShown() && !l->plainText().empty();
    if (showing != object().shownSelf()) showing ? object().show() : object().hide();
    // Measuring is left for a text that changed. fitted_ starts empty and an empty text does not
    // get this far, so the first text shown is measured.
    if (!showing || l->text() == fitted_) return;
    fitted_ = l->text();
    platform::RectTransform& r = object().rect();
    // With a margin of 90 and a limit of 1400, a text 500 wide gets a plate of 680, while one 1300
    // wide would need 1480 and gets 1400.
    r.sizeDelta.x = std::min(*widest_, l->preferredSize().x + 2.f * margin_);
}

GameObject& tapPrompt(GameObject& parent, const std::string& name, const std::string& text, const Place& p, float size) {
    return label(parent, name, text, p, oneLine(size, palette::moonPale), widgets::Translator::Prompt);
}

// If 108 pixels make a camera unit, an overlay object 540 pixels right of the window's centre
// reads 5. setCameraX is the inverse and leaves the other axis alone.
float cameraX(const GameObject& o) { return (o.worldPosition().x - worldCentre(o).x) / worldPerUnit(o); }
float cameraY(const GameObject& o) { return (o.worldPosition().y - worldCentre(o).y) / worldPerUnit(o); }

void setCameraX(GameObject& o, float x) {
    Vec2 w = o.worldPosition();
    w.x = worldCentre(o).x + x * worldPerUnit(o);
    o.setWorldPosition(w);
}
void setCameraY(GameObject& o, float y) {
    Vec2 w = o.worldPosition();
    w.y = worldCentre(o).y + y * worldPerUnit(o);
    o.setWorldPosition(w);
}

// The budget is the distance time has allowed but no move has used. At speed 5 a frame of 0.1 s
// adds 0.5; if the gap is 0.3, the mover goes 0.3 and 0.2 stays for the next glide, which can
// spend it in the same frame. The speed must be above zero, or an empty budget is not refilled and
// the move does not end.
platform::Sequence glide(platform::ObjectHandle mover, Axis axis, platform::ObjectHandle mark, float target, float speed,
                         float* budget) {
    auto along = [axis](const GameObject& o) { return axis == Axis::X ? cameraX(o) : cameraY(o); };
    while (true) {
        GameObject* o = mover.get();
        if (!o) co_return;
        // A mark is read again on every pass, so the mover follows one that moves itself; a mark
        // that is gone ends the glide where it stands.
        if (mark) {
            GameObject* m = mark.get();
            if (!m) co_return;
            target = along(*m);
        }
        const float gap = along(*o) - target;
        // The tolerance absorbs the rounding of converting to world units and back. A mover
        // already past the target also ends here, with no budget spent.
        if (gap <= 1e-4f) co_return;
        if (*budget <= 0.f) {
            co_await platform::nextFrame();
            *budget += speed * o->app().deltaTime();
            continue;
        }
        const float step = std::min(*budget, gap);
        if (axis == Axis::X)
            setCameraX(*o, cameraX(*o) - step);
        else
            setCameraY(*o, cameraY(*o) - step);
        *budget -= step;
    }
}

// A root 1080 layout units high, seen by a camera showing 10 units, gives 108.
float layoutPerCameraUnit(const GameObject& o) {
    const Vec2 area = platform::rootRectSize(windowOf(o));
    return area.y / o.app().mainCamera().visibleHeight();
}

}  // namespace bonus::kit
