// The frame loop and everything it owns: scene, screens, sequences, main-thread queue, audio
// channels, camera and device facts.
//
// One frame, in order:
//   1. clock (time, deltaTime) and input from the backend;
//   2. the main-thread queue (services' callbacks, delayed posts that are due);
//   3. the lifecycle pass: onShown/start of objects shown for the first time;
//   4. per-frame hooks: update() of shown components, then the frame callbacks;
//   5. press dispatch: the topmost shown control (or press-blocking image) under the pointer
//      gets the press; it acts only when interactable. It comes after the hooks, the way a
//      control acts when a tap is released: a hook checking for the pointer going down sees
//      the state from before the handlers of that same tap. Then the Back key (Escape, a
//      phone's back key) presses the topmost shown control marked as its screen's back action
//      (Button::setBackAction) that accepts presses;
//   6. sequences whose wait is over (seconds, next frame);
//   7. deferred destruction, then a pending screen change; a lifecycle pass for new objects;
//   8. drawing through the backend (beginFrame ... endFrame);
//   9. sequences waiting for the end of the frame;
//  10. end-of-frame callbacks (the preference store flushes here);
//  11. a quit request: "before quit" hooks, then the loop stops.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/current_instance.h"
#include "platform/scene/pressable.h"
#include "platform/base/main_thread_queue.h"
#include "platform/render/audio_channels.h"
#include "platform/render/backend.h"
#include "platform/scene/camera.h"
#include "platform/scene/device.h"
#include "platform/scene/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/screen_registry.h"
#include "platform/scene/world.h"

namespace platform {

// The world of the running game: what the scene's objects reach through app().
class App final : public World, public CurrentInstance<App> {
public:
    explicit App(Backend& backend);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // App::current(): the app being run (the last one constructed and not yet destroyed); static
    // look-ups of the game (a shared instance found by name) go through it.
    using CurrentInstance<App>::current;

    Backend& backend() override { return backend_; }
    Scene& scene() override { return *scene_; }
    Scheduler& scheduler() override { return scheduler_; }
    ScreenRegistry& screens() override { return screens_; }
    Camera& mainCamera() override { return camera_; }
    const Camera& mainCamera() const override { return camera_; }
    Device& device() override { return device_; }
    AudioChannels& audioChannels() override { return channels_; }
    MainThreadQueue& mainThread() { return *queue_; }
    std::shared_ptr<MainThreadQueue> mainThreadShared() { return queue_; }

    // --- time and input of the current frame ------------------------------------------------
    double time() const override { return time_; }
    float deltaTime() const override { return deltaTime_; }
    std::uint64_t frameCount() const override { return frame_; }
    const InputState& input() const override { return input_; }
    SizeI screenSize() const override { return screen_; }
    GameObject* selectedObject() const override;
    // A press at a window pixel handed out at once, exactly as step 5 hands out the player's: the
    // topmost shown control or press-blocking picture there takes it, and a control acts on it
    // (and becomes the selected object) only when it accepts presses. Answers what took it,
    // nullptr when nothing is there. For a program that drives the running game by its controls
    // (the screenshot tour) from a sequence or a hook; the player's presses come through the input.
    GameObject* pressAt(Vec2 pixel);
    bool tapWouldReach(const GameObject& control) override;

    // --- screens --------------------------------------------------------------------------------
    void openScreen(const std::string& name) override;
    const std::string& currentScreen() const override { return currentScreen_; }
    void prepareScreen(const std::string& name, const std::function<void(GameObject&)>& fit) override;
    bool screenChangePending() const { return !pendingScreen_.empty(); }

    // --- hooks ------------------------------------------------------------------------------------
    using Callback = std::function<void()>;
    using HookId = std::uint64_t;
    HookId onFrame(Callback cb);       // every frame, after the components' update()
    HookId onEndOfFrame(Callback cb);  // after drawing: persistence
    HookId onBeforeQuit(Callback cb);
    void removeHook(HookId id);

    // --- the loop ------------------------------------------------------------------------------
    void frame();
    // Frames until a quit request, paced by the backend.
    void run();
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool finished() const { return finished_; }

    SizeI spriteSize(const std::string& sprite) override;

    // Frame statistics of the last drawn frame.
    struct DrawStats {
        int sprites = 0, fills = 0, texts = 0;
    };
    DrawStats lastDrawStats() const { return stats_; }

    // One drawable or pressable thing of the frame, in drawing order (see draw_pass.cpp).
    struct Layered {
        GameObject* object;
        Component* component;  // the Image, Label, SpriteRenderer, or what takes the press
        Affine2 world;         // the object's space -> world
        Rect local;            // what it covers, in the object's space
        bool overlay;          // world = window pixels (else seen through the camera)
        int group, order;
        std::uint32_t sequence;
        ClipBox clip;          // window pixels; what a ClipChildren above it leaves
        bool prepareOnly = false;  // a hidden or disabled image with pictures to make ready, not drawn
    };
    // Everything shown, sorted from the bottom up, and the hidden images that ask for pictures
    // to be made ready (Image::prepareSprites); with `below`, only what lies under that object
    // (which need not be shown itself).
    std::vector<Layered> layered(bool pressablesOnly, GameObject* below = nullptr);

private:
    void dispatchPress();
    void dispatchBackKey();
    // What a press at a window pixel would reach: the topmost shown control or press-blocking
    // picture there (nullptr when nothing), and its pressable when it is one.
    struct PressTarget {
        GameObject* object = nullptr;
        Pressable* pressable = nullptr;
    };
    static PressTarget pressTargetAt(const std::vector<Layered>& items, Vec2 pixel, SizeI screen, const Camera& camera);
    void applyScreenChange();
    void draw();
    // The sprite call of a picture or sprite renderer as draw() hands it to the backend; nothing
    // for anything else or what is not drawn.
    std::optional<SpriteDraw> spriteDrawOf(const Layered& item);
    void runQuit();

    Backend& backend_;
    std::shared_ptr<MainThreadQueue> queue_;
    Scheduler scheduler_;
    std::unique_ptr<Scene> scene_;
    ScreenRegistry screens_;
    Camera camera_;
    Device device_;
    AudioChannels channels_;

    double time_ = 0.0;
    float deltaTime_ = 0.f;
    std::uint64_t frame_ = 0;
    InputState input_;
    SizeI screen_;
    ObjectHandle selected_;
    std::string currentScreen_;
    std::string pendingScreen_;
    bool quitRequested_ = false;
    bool finished_ = false;
    DrawStats stats_;

    struct Hook {
        HookId id;
        Callback cb;
    };
    std::vector<Hook> frameHooks_, endHooks_, quitHooks_;
    HookId nextHook_ = 1;
    std::map<std::string, SizeI> spriteSizes_;
};

}  // namespace platform
