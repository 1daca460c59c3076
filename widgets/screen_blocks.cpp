/*
 * Builds the objects a menu screen is laid out from: its canvas, buttons, panels and the night
 * behind them. screenFrame ties them together, putting up the night first and then a canvas with a
 * safe area on it. The night is made of sprites directly under the screen root, not on the canvas,
 * and NightPicture::fit chooses their pictures from the device's screen shape. That fit runs by
 * hand while the objects are built, and again on each later refit.
 */
#include "widgets/screen_blocks.h"

#include "widgets/screen_fitting.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "platform/loop/app.h"
#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_renderer.h"

namespace widgets::ui {

using platform::Color;
using platform::GameObject;

namespace {

struct ButtonLook {
    const char* kind;  // the picture's kind in art::button
    Color text;
};
ButtonLook lookOf(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Primary: return {"menu", palette::textDark};
        case ButtonStyle::Secondary: return {"menu_alt", palette::textLight};
        case ButtonStyle::Accent: return {"wide", palette::textLight};
        case ButtonStyle::Back: return {"back", palette::textLight};
        case ButtonStyle::Close: return {"close", palette::textLight};
    }
    // Only a value outside the enum gets here, since the switch handles every style; it looks like
    // Secondary.
    return {"menu_alt", palette::textLight};
}

}  // namespace

GameObject& canvas(GameObject& screenRoot, const std::string& name, int order) {
    GameObject& c = screenRoot.addUiChild(name);
    c.add<platform::Canvas>(platform::CanvasMode::Overlay).setSortingOrder(order);
    return c;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, const Place& p,
                   ButtonStyle style, std::function<void()> onPress, float captionSize) {
    GameObject& o = box(parent, name, p);
    const ButtonLook look = lookOf(style);
    o.add<platform::Image>(art::button(look.kind));
    auto& b = o.add<platform::Button>();
    b.setSpriteLook(art::button(look.kind, art::Look::Pressed), art::button(look.kind, art::Look::Disabled));
    if (onPress) b.onClick(std::move(onPress));
    // An empty caption makes no "Text" child, so code that looks that child up has to allow for
    // its absence.
    if (!caption.empty()) {
        GameObject& t = fill(o, "Text");
        auto& l = t.add<platform::Label>(caption, captionSize);
        l.setColor(look.text);
        l.setFont(fontAsset(Font::BodyBold));
        addTranslator(t, caption);
    }
    return o;
}

GameObject& backAction(GameObject& button) {
    // An object without a Button is returned unmarked.
    if (auto* b = button.get<platform::Button>()) b->setBackAction(true);
    return button;
}

GameObject& panel(GameObject& parent, const std::string& name, const Place& p) {
    GameObject& o = box(parent, name, p);
    // A 900 x 450 panel has an aspect of 2 and takes the wide frame; 700 x 400 gives exactly 1.75
    // and does not. A height of zero or less counts as 2, which avoids the division.
    const float aspect = p.size.y > 0.f ? p.size.x / p.size.y : 2.f;
    auto& img = o.add<platform::Image>(aspect > 1.75f ? art::kDialogPanelWide : art::kDialogPanel);
    img.setBlocksPresses(true);
    return o;
}

namespace {

// The aspect of the device's screen, width over height.
float screenAspect(platform::World& app) {
    const platform::SizeI screen = app.device().screenSize();
    // The casts keep the fraction: 1600 / 900 in whole numbers would be 1.
    return screen.h > 0 ? float(screen.w) / float(screen.h) : 16.f / 9.f;
}

// Shows `picture` on the sprite at the scale that makes its height the camera's view.
void showNightPicture(platform::SpriteRenderer& sprite, const char* picture) {
    platform::World& app = sprite.app();
    sprite.setSprite(picture);
    const platform::SizeI px = app.spriteSize(picture);
    // A picture 1080 pixels high under a camera that sees 10 units gets 108 pixels per unit, so it
    // stands 10 units high. A picture with no height leaves the sprite's scale as it was.
    if (px.h > 0) sprite.setPixelsPerUnit(float(px.h) / app.mainCamera().visibleHeight());
}

// The plain sky always covers the whole view: its height matches, WidthResize stretches it.
GameObject& addSky(GameObject& screenRoot) {
    GameObject& sky = screenRoot.addChild("Sky");
    sky.add<platform::SpriteRenderer>("").setSortingOrder(-20);
    sky.add<NightPicture>(true).fit();
    sky.add<WidthResize>();
    return sky;
}

}  // namespace

void NightPicture::fit() {
    auto* sprite = object().get<platform::SpriteRenderer>();
    if (!sprite) return;
    const float aspect = screenAspect(app());
    if (plain) {
        showNightPicture(*sprite, art::plainNight(aspect));
        return;
    }
    // The scene keeps its proportions: HeightResize fills the height. Only a screen wider than
    // the picture needs the sky beside it (a picture of the whole window costs a tenth of a second
    // to rasterise, so none is drawn that nothing would show).
    const char* scene = art::nightScene(aspect);
    showNightPicture(*sprite, scene);
    const platform::SizeI px = app().spriteSize(scene);
    platform::Camera& camera = app().mainCamera();
    const float sceneWidth = px.h > 0 ? camera.visibleHeight() * float(px.w) / float(px.h) : 0.f;
    // A 1920 x 1080 scene in a view 10 units high is about 17.8 wide, so a view 22 wide needs the
    // sky. The small margin keeps rounding from asking for it when the widths are equal.
    const bool needsSky = sceneWidth + 1e-3f < camera.visibleWidth(app().device().screenSize());
    GameObject* screenRoot = object().parent();
    if (!screenRoot) return;
    // The sky is found by the name addSky gives it; if the two names differed, each fit that needs
    // a sky would add another.
    GameObject* sky = screenRoot->findChild("Sky");
    if (sky) sky->setShown(needsSky);
    else if (needsSky) addSky(*screenRoot);
}

GameObject& nightBackground(GameObject& screenRoot, bool plain) {
    screenRoot.app().mainCamera().setBackground(palette::clear);
    if (plain) return addSky(screenRoot);
    GameObject& scene = screenRoot.addChild("Background");
    scene.add<platform::SpriteRenderer>("").setSortingOrder(-10);
    // The object has to hang under screenRoot before this call, because fit() reaches the sky
    // through the parent.
    scene.add<NightPicture>(false).fit();
    scene.add<HeightResize>();
    return scene;
}

ScreenFrame screenFrame(GameObject& screenRoot, Backdrop backdrop, const std::string& canvasName) {
    nightBackground(screenRoot, backdrop == Backdrop::Plain);
    GameObject& c = canvas(screenRoot, canvasName);
    GameObject& safe = fill(c, "SafeArea");
    safe.add<SafeAreaCenter>();
    // The frame holds references, so it is good only while both objects exist.
    return {c, safe};
}

}  // namespace widgets::ui
