#include "app/layout/widgets.h"

#include <algorithm>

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

namespace app::ui {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

const char* fontAsset(Font f) {
    switch (f) {
        case Font::Display: return "fonts/display.ttf";
        case Font::Body: return "fonts/body.ttf";
        case Font::BodyBold: return "fonts/body-bold.ttf";
    }
    return "";
}

namespace {

void place(GameObject& o, const Place& p) {
    o.setAnchors(p.anchor, p.anchor);
    o.setPivot({0.5f, 0.5f});
    o.setSize(p.size);
    o.setAnchoredPosition(p.pos);
}

bool hasBars(const std::string& text) { return text.find('|') != std::string::npos; }

struct ButtonLook {
    Color fill;
    Color text;
};
ButtonLook lookOf(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Primary: return {palette::pumpkin, palette::textDark};
        case ButtonStyle::Secondary: return {palette::violet, palette::textLight};
        case ButtonStyle::Accent: return {palette::gold, palette::textDark};
        case ButtonStyle::Icon: return {palette::night2, palette::textLight};
    }
    return {palette::violet, palette::textLight};
}

}  // namespace

GameObject& canvas(GameObject& screenRoot, const std::string& name, int order) {
    GameObject& c = screenRoot.addUiChild(name);
    c.add<platform::Canvas>(platform::CanvasMode::Overlay).setSortingOrder(order);
    return c;
}

GameObject& fill(GameObject& parent, const std::string& name) {
    GameObject& o = parent.addUiChild(name);
    o.stretchToParent();
    return o;
}

GameObject& box(GameObject& parent, const std::string& name, const Place& p) {
    GameObject& o = parent.addUiChild(name);
    place(o, p);
    return o;
}

GameObject& picture(GameObject& parent, const std::string& name, const std::string& sprite, const Place& p,
                    bool preserveAspect) {
    GameObject& o = box(parent, name, p);
    o.add<platform::Image>(sprite).setPreserveAspect(preserveAspect);
    return o;
}

GameObject& label(GameObject& parent, const std::string& name, const std::string& text, const Place& p,
                  const TextStyle& style) {
    GameObject& o = box(parent, name, p);
    auto& l = o.add<platform::Label>(text, style.size);
    l.setColor(style.color);
    l.setFont(fontAsset(style.font));
    l.setAlign(style.align);
    if (hasBars(text)) o.add<Translate>();
    return o;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, const Place& p,
                   ButtonStyle style, std::function<void()> onPress, float captionSize) {
    GameObject& o = box(parent, name, p);
    const ButtonLook look = lookOf(style);
    // A darker rim under the face gives the button its edge.
    auto& img = o.add<platform::Image>("", look.fill);
    img.setCornerRadius(std::min(p.size.x, p.size.y) * 0.3f);
    auto& b = o.add<platform::Button>();
    b.setTintLook({1.f, 1.f, 1.f, 1.f}, {0.75f, 0.7f, 0.8f, 1.f}, {0.55f, 0.5f, 0.6f, 0.6f});
    if (onPress) b.onClick(std::move(onPress));
    if (!caption.empty()) {
        GameObject& t = fill(o, "Text");
        auto& l = t.add<platform::Label>(caption, captionSize);
        l.setColor(look.text);
        l.setFont(fontAsset(Font::BodyBold));
        if (hasBars(caption)) t.add<Translate>();
    }
    return o;
}

GameObject& panel(GameObject& parent, const std::string& name, const Place& p) {
    GameObject& o = box(parent, name, p);
    auto& img = o.add<platform::Image>("", palette::rgb(0x1b1040, 0.92f));
    img.setCornerRadius(36.f);
    img.setBlocksPresses(true);
    return o;
}

GameObject& veil(GameObject& parent, const std::string& name) {
    GameObject& o = fill(parent, name);
    o.add<platform::Image>("", palette::dim).setBlocksPresses(true);
    return o;
}

GameObject& creditPlate(GameObject& parent, const std::string& name, const Place& p) {
    GameObject& plate = box(parent, name, p);
    auto& back = plate.add<platform::Image>("", palette::rgb(0x0e0820, 0.85f));
    back.setCornerRadius(p.size.y * 0.5f);
    const float coin = p.size.y * 0.8f;
    GameObject& icon = box(plate, "Coin", {{0.f, 0.5f}, {p.size.y * 0.5f, 0.f}, {coin, coin}});
    icon.add<platform::Image>("", palette::gold).setCornerRadius(coin * 0.5f);
    GameObject& value = box(plate, "Value", {{0.5f, 0.5f}, {p.size.y * 0.45f, 0.f}, {p.size.x - p.size.y * 1.3f, p.size.y}});
    auto& l = value.add<platform::Label>("0", p.size.y * 0.55f);
    l.setColor(palette::textMoney);
    l.setFont(fontAsset(Font::BodyBold));
    l.setAlign(platform::TextAlign::Right);
    return plate;
}

GameObject& nightBackground(GameObject& screenRoot, bool plain) {
    platform::App& app = screenRoot.app();
    const platform::SizeI screen = app.device().screenSize();
    const float aspect = screen.h > 0 ? float(screen.w) / float(screen.h) : 16.f / 9.f;
    app.mainCamera().setBackground(palette::clear);
    const float viewHeight = app.mainCamera().visibleHeight();

    // The sky always covers the whole view: its height matches, and WidthResize stretches it sideways.
    GameObject& sky = screenRoot.addChild("Sky");
    auto& skySprite = sky.add<platform::SpriteRenderer>(art::plainNight(aspect));
    const platform::SizeI skyPx = app.spriteSize(skySprite.sprite());
    if (skyPx.h > 0) skySprite.setPixelsPerUnit(float(skyPx.h) / viewHeight);
    skySprite.setSortingOrder(-20);
    sky.add<WidthResize>();
    if (plain) return sky;

    // The scene keeps its proportions: HeightResize fills the height; the sky shows beyond its sides.
    GameObject& scene = screenRoot.addChild("Background");
    auto& sceneSprite = scene.add<platform::SpriteRenderer>(art::nightScene(aspect));
    const platform::SizeI scenePx = app.spriteSize(sceneSprite.sprite());
    if (scenePx.h > 0) sceneSprite.setPixelsPerUnit(float(scenePx.h) / viewHeight);
    sceneSprite.setSortingOrder(-10);
    scene.add<HeightResize>();
    return scene;
}

}  // namespace app::ui
