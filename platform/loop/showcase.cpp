/*
 * Builds a small demonstration screen and registers its builder under a name. The builder sets the
 * camera's background, adds a world sprite seen through the camera, and puts the remaining objects
 * on an overlay canvas, which is drawn after it. Two things go on after the builder returns, the
 * turning disc and the press counter. Both reach their objects through handles, since the screen
 * may be gone by then.
 */
#include "platform/loop/showcase.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/scene/screen_registry.h"
#include "platform/scene/sequence.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite_renderer.h"

namespace platform {

namespace {

// Turns the disc at 90 degrees a second for as long as it lives.
Sequence turnDisc(ObjectHandle disc) {
    for (;;) {
        co_await nextFrame();
        // Looked up again after each wait, because the object may have been destroyed meanwhile;
        // the sequence then ends.
        GameObject* o = disc.get();
        if (!o) co_return;
        const float dt = o->app().deltaTime();
        // Scaled by the frame time, so the speed doesn't depend on the frame rate: at 1/60 s a
        // frame it turns 1.5 degrees. Negative is clockwise on screen.
        o->setLocalRotation(o->localRotation() - 90.f * dt);
    }
}

GameObject& labelled(GameObject& parent, std::string name, std::string text, Vec2 centreFromTop, Vec2 size,
                     float fontSize) {
    GameObject& o = parent.addUiChild(std::move(name), size);
    o.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Turns a centre measured from the top left of a 1600 x 900 layout into an offset from the
    // middle with y upwards: (800, 110) becomes (0, 340).
    o.setAnchoredPosition({centreFromTop.x - 800.f, 450.f - centreFromTop.y});
    Label& l = o.add<Label>(std::move(text), fontSize);
    l.setRich(true);
    return o;
}

}  // namespace

void buildShowcase(GameObject& root) {
    root.app().mainCamera().setBackground(kShowcaseBackground);

    // The world sprite, seen through the camera: 150 px at 100 px a unit = 1.5 units wide.
    GameObject& ship = root.addChild("Ship");
    ship.setLocalPosition({0.f, -3.2f});
    SpriteRenderer& hull = ship.add<SpriteRenderer>("showcase/ship.svg");
    hull.setColor(kShowcaseShip);

    GameObject& canvasObj = root.addChild("Canvas");
    canvasObj.add<Canvas>(CanvasMode::Overlay);

    // The background is the camera's clear colour, so the ship seen through the camera shows
    // below this overlay canvas.
    labelled(canvasObj, "Title", "<b>Vorla Mokel</b> <color=#ffcc00>toolkit</color>", {800.f, 110.f}, {1200.f, 120.f}, 72.f);

    GameObject& star = canvasObj.addUiChild("Star", {240.f, 240.f});
    star.setAnchoredPosition({400.f - 800.f, 0.f});
    star.add<Image>("showcase/star.svg").setPreserveAspect(true);

    GameObject& disc = canvasObj.addUiChild("Disc", {240.f, 240.f});
    disc.add<Image>("showcase/disc.svg");
    disc.startSequence(turnDisc(disc.handle()));

    GameObject& button = canvasObj.addUiChild("Button", {320.f, 110.f});
    button.setAnchoredPosition({1200.f - 800.f, 0.f});
    // With no sprite named, the image is drawn as a plain fill, which is what uses the corner
    // radius.
    Image& face = button.add<Image>("", Color{0.85f, 0.25f, 0.35f, 1.f});
    face.setCornerRadius(24.f);
    Button& press = button.add<Button>();
    press.setTintLook({1.f, 1.f, 1.f, 1.f}, {0.7f, 0.7f, 0.7f, 1.f}, {0.5f, 0.5f, 0.5f, 0.6f});
    GameObject& caption = button.addUiChild("Label");
    caption.stretchToParent();
    caption.add<Label>("Press", 48.f).setBold(true);

    GameObject& presses = labelled(canvasObj, "Presses", "0", {1200.f, 560.f}, {320.f, 70.f}, 40.f);
    // Shared, so that copies of the handler count on the same number and it outlives this
    // function.
    auto count = std::make_shared<int>(0);
    const ObjectHandle pressesHandle = presses.handle();
    press.onClick([count, pressesHandle] {
        ++*count;
        if (GameObject* o = pressesHandle.get()) o->get<Label>()->setText(std::to_string(*count));
    });
}

void addShowcaseScreen(ScreenRegistry& screens) { screens.add(kShowcaseScreen, buildShowcase); }

}  // namespace platform
