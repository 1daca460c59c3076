#include "platform/loop/app.h"

#include <algorithm>

#include "platform/base/toolkit_log.h"
#include "platform/scene/canvas.h"
#include "platform/scene/pressable.h"
#include "platform/ui/button.h"

namespace platform {

namespace {
// A stall (a breakpoint, a slow disk) must not turn into one giant step of every animation.
constexpr float kMaxDeltaTime = 1.f / 3.f;
constexpr float kFirstDeltaTime = 1.f / 60.f;
}  // namespace

App::App(Backend& backend)
    : backend_(backend), queue_(std::make_shared<MainThreadQueue>()), device_(backend, [this] { quit(); }) {
    scene_ = std::make_unique<Scene>(*this);
    screen_ = backend_.screenSize();
}

App::~App() {
    scheduler_.stopAll();
    // Every object ends and is freed while the scene is still reachable, so onDestroy hooks
    // and destructors that resolve handles get answers (nullptr for the objects already gone).
    scene_->clearAll();
    scheduler_.stopAll();
    // No longer the running app: anything resolved from here on answers nullptr instead of
    // reaching a scene half gone.
    stopBeingCurrent();
    scene_.reset();
    queue_->clear();
}


GameObject* App::selectedObject() const { return scene_->resolve(selected_); }

void App::openScreen(const std::string& name) {
    if (!screens_.has(name)) {
        toolkitLog("no screen named \"" + name + "\"");
        return;
    }
    pendingScreen_ = name;
}

App::HookId App::onFrame(Callback cb) {
    frameHooks_.push_back({nextHook_, std::move(cb)});
    return nextHook_++;
}
App::HookId App::onEndOfFrame(Callback cb) {
    endHooks_.push_back({nextHook_, std::move(cb)});
    return nextHook_++;
}
App::HookId App::onBeforeQuit(Callback cb) {
    quitHooks_.push_back({nextHook_, std::move(cb)});
    return nextHook_++;
}
void App::removeHook(HookId id) {
    for (auto* list : {&frameHooks_, &endHooks_, &quitHooks_})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const Hook& h) { return h.id == id; }), list->end());
}

namespace {
// Hooks may add or remove hooks while they run: run a copy.
void runHooks(const std::vector<std::function<void()>>& cbs) {
    for (const auto& cb : cbs)
        if (cb) cb();
}
template <class H>
std::vector<std::function<void()>> callbacksOf(const std::vector<H>& hooks) {
    std::vector<std::function<void()>> out;
    out.reserve(hooks.size());
    for (const auto& h : hooks) out.push_back(h.cb);
    return out;
}
}  // namespace

void App::frame() {
    if (finished_) return;
    ++frame_;
    const double now = backend_.now();
    deltaTime_ = frame_ == 1 ? kFirstDeltaTime : std::clamp(static_cast<float>(now - time_), 0.f, kMaxDeltaTime);
    time_ = now;
    screen_ = backend_.screenSize();
    scheduler_.setClock(time_, frame_);

    const InputFrame in = backend_.pollInput();
    const float s = uiScaleFactor(screen_);
    input_.pointerDown = in.pointerDown;
    input_.pointerPixels = in.pointer;
    input_.pointerLayout = {in.pointer.x / s, (screen_.h - in.pointer.y) / s};
    input_.keysPressed = in.keysPressed;
    input_.focusLost = in.focusLost;
    input_.focusGained = in.focusGained;
    if (in.quitRequested) quitRequested_ = true;

    // A screen opened between frames (the first screen) is there from this frame on.
    if (!pendingScreen_.empty()) applyScreenChange();

    queue_->drain(time_);
    scene_->lifecyclePass();
    scene_->updatePass();
    runHooks(callbacksOf(frameHooks_));
    // After the per-frame hooks: a control acts as if the press completed on release, so a
    // hook that asks "did the pointer go down this frame?" sees the state from before the
    // control's handlers ran (a tap that ends a game does not also count as the tap to leave).
    dispatchPress();
    scheduler_.resumeDue(time_, frame_);

    scene_->flushDestroyed();
    if (!pendingScreen_.empty()) applyScreenChange();
    scene_->lifecyclePass();  // objects made this frame start before they are first drawn

    draw();
    scheduler_.resumeEndOfFrame(frame_);
    runHooks(callbacksOf(endHooks_));
    if (quitRequested_) runQuit();
}

void App::run() {
    while (!finished_) {
        frame();
        if (!finished_) backend_.waitForNextFrame();
    }
}

void App::runQuit() {
    if (finished_) return;
    runHooks(callbacksOf(quitHooks_));
    finished_ = true;
}

void App::applyScreenChange() {
    const std::string name = std::exchange(pendingScreen_, {});
    const ScreenRegistry::Builder* build = screens_.find(name);
    if (!build) return;
    scene_->clearScreen();
    scheduler_.stopOwnedBy(scene_->screenRoot().handle());
    camera_.reset();
    currentScreen_ = name;
    // Copy: a builder may register screens.
    const ScreenRegistry::Builder builder = *build;
    builder(scene_->screenRoot());
}

// --- presses ----------------------------------------------------------------------------------

void App::dispatchPress() {
    if (input_.pointerDown) (void)pressAt(input_.pointerPixels);
    dispatchBackKey();
}

void App::dispatchBackKey() {
    if (!input_.backPressed()) return;
    const std::vector<Layered> items = layered(true);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* button = dynamic_cast<Button*>(it->component);
        if (!button || !button->backAction() || !button->acceptsPress()) continue;
        selected_ = it->object->handle();
        button->press();
        return;
    }
}

App::PressTarget App::pressTargetAt(const std::vector<Layered>& items, Vec2 p, SizeI screen, const Camera& camera) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->clip && (p.x < it->clip->x || p.y < it->clip->y || p.x >= it->clip->x + it->clip->w ||
                         p.y >= it->clip->y + it->clip->h))
            continue;  // cut away: not there for the press
        const Vec2 world = it->overlay ? Vec2{p.x, screen.h - p.y} : camera.pixelToWorld(p, screen);
        if (!it->local.contains(it->world.inverse().apply(world))) continue;
        return {it->object, dynamic_cast<Pressable*>(it->component)};
    }
    return {};
}

GameObject* App::pressAt(Vec2 p) {
    const PressTarget target = pressTargetAt(layered(true), p, screen_, camera_);
    // The topmost control or press-blocking picture takes the press; only a control that
    // accepts it acts on it.
    if (target.pressable && target.pressable->acceptsPress()) {
        selected_ = target.object->handle();
        target.pressable->press();
    }
    return target.object;
}

bool App::tapWouldReach(const GameObject& control) {
    const std::vector<Layered> items = layered(true);
    const auto own = std::find_if(items.begin(), items.end(), [&](const Layered& l) { return l.object == &control; });
    if (own == items.end()) return false;  // hidden, or takes no presses
    const Vec2 middle = own->world.apply(own->local.center());
    const Vec2 pixel = own->overlay ? Vec2{middle.x, screen_.h - middle.y} : camera_.worldToPixel(middle, screen_);
    const PressTarget target = pressTargetAt(items, pixel, screen_, camera_);
    return target.object == &control && target.pressable && target.pressable->acceptsPress();
}

}  // namespace platform
