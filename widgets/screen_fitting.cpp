#include "widgets/screen_fitting.h"

#include <memory>

#include "platform/loop/app.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/sprite_renderer.h"
#include "widgets/window_fit.h"

namespace widgets {

void ScreenRatio::start() {
    const platform::SizeI screen = app().device().screenSize();
    const float f = ratioScale(screen.w, screen.h, {workW, workH, scaleMin, scaleMax});
    object().setLocalScale({f, 1.f});
}

void SafeAreaCenter::awake() { rectTransform = &object().rect(); }

void SafeAreaCenter::start() {
    if (!rectTransform) return;
    // The top-most rectangle above the panel: the root interface rectangle.
    const platform::GameObject* root = &object();
    for (auto* p = object().parent(); p && p->hasRect(); p = p->parent()) root = p;
    const platform::Device& device = app().device();
    if (laidOut) *rectTransform = *laidOut;
    else laidOut = *rectTransform;
    const SafeAreaFit fit = safeAreaFit(device.safeArea(), device.screenSize(), root->rectSize(), object().rectSize().x);
    rectTransform->anchorMin = {fit.cx, fit.cy};
    rectTransform->anchorMax = {fit.cx, fit.cy};
    rectTransform->anchoredPosition = {0.f, 0.f};
    rectTransform->sizeDelta = {fit.width, fit.height};
}

void HeightResize::ResizeHeight() {
    auto* sprite = object().get<platform::SpriteRenderer>();
    if (!sprite || !sprite->hasPicture()) return;
    object().setLocalScale({1.f, 1.f});
    const float s = sprite->boundsSize().y;
    if (s <= 0.f) return;
    object().setLocalScale({1.f, heightFillScale(s, app().mainCamera().halfHeight())});
}

void WidthResize::ResizeWidth() {
    auto* sprite = object().get<platform::SpriteRenderer>();
    if (!sprite || !sprite->hasPicture()) return;
    object().setLocalScale({1.f, 1.f});
    const float s = sprite->boundsSize().x;
    if (s <= 0.f) return;
    object().setLocalScale({widthFillScale(s, app().mainCamera().halfHeight(), app().device().screenSize()), 1.f});
}

void refitBelow(platform::GameObject& root) {
    // The safe area first: the stretches below it measure the rectangles it sets. A piece fitted
    // to the window (the picture chosen for its shape) comes before the stretches of its picture.
    if (auto* c = root.get<SafeAreaCenter>()) c->start();
    for (const auto& c : root.components())
        if (auto* f = dynamic_cast<widgets::WindowFit*>(c.get())) f->fit();
    if (auto* c = root.get<ScreenRatio>()) c->start();
    if (auto* c = root.get<HeightResize>()) c->ResizeHeight();
    if (auto* c = root.get<WidthResize>()) c->ResizeWidth();
    for (int i = 0; i < root.childCount(); ++i) refitBelow(*root.child(i));
}

void refitWhenResized(platform::App& app) {
    // The frame loop runs a copy of each hook every frame: the size last fitted for lives outside
    // the hook, or every frame at another size than the first would fit again, and going back to
    // the first size would never be noticed.
    // The safe area counts as well: a browser learns of the screen's cut-outs after the first
    // frames, and a phone turned onto its other side moves them without changing the size.
    struct Fitted {
        platform::SizeI size;
        platform::PixelRect safe;
        bool operator==(const Fitted& o) const {
            return size == o.size && safe.x == o.safe.x && safe.y == o.safe.y && safe.w == o.safe.w &&
                   safe.h == o.safe.h;
        }
    };
    auto last = std::make_shared<Fitted>(Fitted{app.screenSize(), app.device().safeArea()});
    app.onFrame([&app, last] {
        const Fitted now{app.screenSize(), app.device().safeArea()};
        if (now == *last) return;
        *last = now;
        refitBelow(app.scene().screenRoot());
        refitBelow(app.scene().persistentRoot());
    });
}

}  // namespace widgets
