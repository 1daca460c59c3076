/*
 * Turns test calls into queued backend input and whole frames of the App. Time moves only in
 * frames(), which sets the backend clock before each App frame; the other calls that advance time
 * go through it. Input is queued first and a frame run after it, so its effect can be read when
 * the call returns. The readers look an object up by path and answer nothing when it, or the
 * component they need, is absent.
 */
#include "platform/headless/driver.h"

#include <cmath>

#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/sprite_renderer.h"

namespace platform {

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Options{}) {}

HeadlessDriver::HeadlessDriver(Options options) : backend_(options.screen), step_(options.step) {
    // seconds() divides by the step, so a zero or negative one falls back to the default.
    if (step_ <= 0.0) step_ = 1.0 / 60.0;
    backend_.setTime(0.0);
    app_ = std::make_unique<App>(backend_);
}

// The App holds a reference to backend_, so it must go first.
HeadlessDriver::~HeadlessDriver() { app_.reset(); }

void HeadlessDriver::frames(int n) {
    for (int i = 0; i < n && !app_->finished(); ++i) {
        // Multiplying the frame count avoids the error that adding up steps would gather.
        backend_.setTime(static_cast<double>(frames_) * step_);
        app_->frame();
        ++frames_;
    }
}

void HeadlessDriver::seconds(double s) {
    // The 1e-9 keeps a quotient just above a whole number from costing an extra frame: 0.5 s at
    // 1/60 is 30 frames, not 31.
    const int n = std::max(1, static_cast<int>(std::ceil(s / step_ - 1e-9)));
    frames(n);
}

bool HeadlessDriver::runUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = clock() + maxSeconds;
    while (!done()) {
        // A finished App no longer advances the clock, so without that test the loop would not
        // end. A frame starting exactly at the limit still runs, so maxSeconds = 0 allows one.
        if (clock() > end + 1e-9 || app_->finished()) return false;
        frames(1);
    }
    return true;
}

void HeadlessDriver::open(const std::string& name) {
    app_->openScreen(name);
    frames(1);
}

bool HeadlessDriver::tap(const std::string& path) {
    GameObject* o = find(path);
    if (!o) return false;
    const auto c = centerPixel(path);
    if (!c) return false;
    tapAt(*c);
    return true;
}

void HeadlessDriver::tapAt(Vec2 pixel) {
    backend_.queuePointerDown(pixel);
    frames(1);
}

void HeadlessDriver::tapAtLayout(Vec2 layout) {
    const SizeI s = backend_.screenSize();
    const float k = uiScaleFactor(s);
    // Layout y grows upwards and pixel y downwards: at k = 1 on a 900-pixel-high screen, (100, 50)
    // becomes (100, 850).
    tapAt({layout.x * k, s.h - layout.y * k});
}

void HeadlessDriver::pressKey(const std::string& key) {
    backend_.queueKey(key);
    frames(1);
}

GameObject* HeadlessDriver::find(const std::string& path) const { return app_->scene().find(path); }

bool HeadlessDriver::shown(const std::string& path) const {
    const GameObject* o = find(path);
    return o && o->isShown();
}

std::optional<std::string> HeadlessDriver::text(const std::string& path) const {
    const GameObject* o = find(path);
    const Label* l = o ? o->get<Label>() : nullptr;
    if (!l) return std::nullopt;
    return l->text();
}

std::optional<std::string> HeadlessDriver::sprite(const std::string& path) const {
    const GameObject* o = find(path);
    if (!o) return std::nullopt;
    // An Image wins when the object has both components.
    if (const Image* i = o->get<Image>()) return i->sprite();
    if (const SpriteRenderer* r = o->get<SpriteRenderer>()) return r->sprite();
    return std::nullopt;
}

std::optional<float> HeadlessDriver::alpha(const std::string& path) const {
    const GameObject* o = find(path);
    if (!o) return std::nullopt;
    if (const Image* i = o->get<Image>()) return i->alpha();
    if (const SpriteRenderer* r = o->get<SpriteRenderer>()) return r->alpha();
    if (const Label* l = o->get<Label>()) return l->color().a;
    return std::nullopt;
}

std::optional<Vec2> HeadlessDriver::centerPixel(const std::string& path) const {
    const GameObject* o = find(path);
    if (!o) return std::nullopt;
    // The qualifier picks the free function; the bare name would find this member.
    return platform::centerPixel(*app_, *o);
}

}  // namespace platform
