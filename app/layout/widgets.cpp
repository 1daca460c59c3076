/*
 * Supplies the building blocks the screen layouts share: canvases, labels, buttons, panels and the
 * night backdrop. Each function adds an object under the parent it is given and returns a
 * reference to it, so callers can nest further widgets or attach components. Labels and button
 * captions that hold several languages also get a Translate component. screenFrame combines the
 * backdrop, a canvas and a safe area into the usual base of a screen.
 */
#include "app/layout/widgets.h"

#include "app/screen_fitting.h"
#include "app/translate.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "platform/app.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/sprite_renderer.h"
#include "widgets/language.h"

namespace app::ui {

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
    // A style without a case above gets the same look as Secondary.
    return {"menu_alt", palette::textLight};
}

}  // namespace

GameObject& canvas(GameObject& screenRoot, const std::string& name, int order) {
    GameObject& c = screenRoot.addUiChild(name);
    c.add<platform::Canvas>(platform::CanvasMode::Overlay).setSortingOrder(order);
    return c;
}

GameObject& label(GameObject& parent, const std::string& name, const std::string& text, const Place& p,
                  const TextStyle& style) {
    GameObject& o = widgets::label(parent, name, text, p, style);
    // Text without language versions, such as a price, gets no Translate component and stays as
    // given.
    if (widgets::carriesLanguages(text)) o.add<Translate>();
    return o;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, const Place& p,
                   ButtonStyle style, std::function<void()> onPress, float captionSize) {
    GameObject& o = box(parent, name, p);
    const ButtonLook look = lookOf(style);
    o.add<platform::Image>(art::button(look.kind));
    auto& b = o.add<platform::Button>();
    // The Image added above shows the normal picture; these two are the ones for the pressed and
    // disabled states, drawn from the same kind so that the button keeps its shape.
    b.setSpriteLook(art::button(look.kind, art::Look::Pressed), art::button(look.kind, art::Look::Disabled));
    // An empty std::function throws when called, so a button without an action registers no
    // handler.
    if (onPress) b.onClick(std::move(onPress));
    // With an empty caption no "Text" child exists, which leaves the face free for the caller's
    // own labels, as on the store's packs.
    if (!caption.empty()) {
        GameObject& t = fill(o, "Text");
        auto& l = t.add<platform::Label>(caption, captionSize);
        l.setColor(look.text);
        l.setFont(fontAsset(Font::BodyBold));
        if (widgets::carriesLanguages(caption)) t.add<Translate>();
    }
    return o;
}

GameObject& panel(GameObject& parent, const std::string& name, const Place& p) {
    GameObject& o = box(parent, name, p);
    // The picture is chosen by shape, to limit stretching: 980 x 360 gives 2.72 and the wide
    // picture, 700 x 660 gives 1.06 and the other. A zero height counts as 2, which avoids the
    // division and selects the wide one.
    const float aspect = p.size.y > 0.f ? p.size.x / p.size.y : 2.f;
    auto& img = o.add<platform::Image>(aspect > 1.75f ? art::kDialogPanelWide : art::kDialogPanel);
    img.setBlocksPresses(true);
    return o;
}

GameObject& nightBackground(GameObject& screenRoot, bool plain) {
    platform::App& app = screenRoot.app();
    const platform::SizeI screen = app.device().screenSize();
    // Falls back to 16:9 while the screen reports no height, so the division is never by zero.
    const float aspect = screen.h > 0 ? float(screen.w) / float(screen.h) : 16.f / 9.f;
    platform::Camera& camera = app.mainCamera();
    camera.setBackground(palette::clear);
    const float viewHeight = camera.visibleHeight();

    // The plain sky always covers the whole view: its height matches, WidthResize stretches it.
    auto addSky = [&]() -> GameObject& {
        GameObject& sky = screenRoot.addChild("Sky");
        auto& sprite = sky.add<platform::SpriteRenderer>(art::plainNight(aspect));
        const platform::SizeI px = app.spriteSize(sprite.sprite());
        // Scales the picture to the view's height: 900 pixels in a view 10 units high gives 90
        // pixels per unit. A picture of no height is skipped, as it would set the scale to zero.
        if (px.h > 0) sprite.setPixelsPerUnit(float(px.h) / viewHeight);
        // Lower than the scene's -10, so the sky stays behind the scene when both are present.
        sprite.setSortingOrder(-20);
        sky.add<WidthResize>();
        return sky;
    };
    // The object returned differs by mode: the sky for a plain backdrop, otherwise the scene, even
    // when a sky is added beside it.
    if (plain) return addSky();

    // The scene keeps its proportions: HeightResize fills the height. Only a screen wider than
    // the picture needs the sky beside it (a picture of the whole window costs a tenth of a second
    // to rasterise, so none is drawn that nothing would show).
    GameObject& scene = screenRoot.addChild("Background");
    auto& sprite = scene.add<platform::SpriteRenderer>(art::nightScene(aspect));
    const platform::SizeI px = app.spriteSize(sprite.sprite());
    if (px.h > 0) sprite.setPixelsPerUnit(float(px.h) / viewHeight);
    sprite.setSortingOrder(-10);
    scene.add<HeightResize>();
    // For a 1600 x 900 picture in a view 10 units high this is 17.8 units, so a view 20 units wide
    // gets the sky as well. An unknown picture height counts as width 0, which also brings in the
    // sky. The small margin below keeps rounding from adding a sky when the widths match.
    const float sceneWidth = px.h > 0 ? viewHeight * float(px.w) / float(px.h) : 0.f;
    if (sceneWidth + 1e-3f < camera.visibleWidth(screen)) addSky();
    return scene;
}

ScreenFrame screenFrame(GameObject& screenRoot, Backdrop backdrop, const std::string& canvasName) {
    nightBackground(screenRoot, backdrop == Backdrop::Plain);
    GameObject& c = canvas(screenRoot, canvasName);
    GameObject& safe = fill(c, "SafeArea");
    safe.add<SafeAreaCenter>();
    // Gives back both levels: the canvas for what should span the whole window, the safe area for
    // what must stay inside it.
    return {c, safe};
}

}  // namespace app::ui
