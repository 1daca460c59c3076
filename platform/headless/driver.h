// Drives an App on the headless backend for tests: fixed-step frames on a virtual clock, taps
// by path or point, and reads of what the screen shows.
//
//   platform::HeadlessDriver d;                 // 1600 x 900, 60 frames a second
//   d.app().screens().add("Menu", buildMenu);
//   d.open("Menu");                             // opens it and runs one frame
//   d.tap("Panel/Play");                        // a press at the control's centre, one frame
//   d.seconds(0.5);
//   EXPECT_EQ(d.text("Panel/Credit"), "6000");
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/app.h"
#include "platform/headless/headless_backend.h"

namespace platform {

class HeadlessDriver {
public:
    struct Options {
        SizeI screen{1600, 900};
        double step = 1.0 / 60.0;
    };
    HeadlessDriver();
    explicit HeadlessDriver(Options options);
    ~HeadlessDriver();

    App& app() { return *app_; }
    HeadlessBackend& backend() { return backend_; }
    Scene& scene() { return app_->scene(); }
    double step() const { return step_; }
    // Virtual time of the next frame.
    double clock() const { return frames_ * step_; }

    // --- time -----------------------------------------------------------------------------------
    // Runs n frames; frame k starts at time k * step (no drift from adding steps up).
    void frames(int n = 1);
    // Runs frames until `seconds` more of virtual time have been covered (at least one frame).
    void seconds(double seconds);
    // Runs frames until `done()` holds or `maxSeconds` pass; answers whether it held.
    bool runUntil(const std::function<bool()>& done, double maxSeconds);

    // --- screens --------------------------------------------------------------------------------
    // Opens a screen by name and runs one frame, so it is built and started.
    void open(const std::string& screen);
    const std::string& screen() const { return app_->currentScreen(); }

    // --- input ----------------------------------------------------------------------------------
    // A press at the centre of the object at `path` (see find), then one frame. False when
    // there is no such object (nothing is pressed then). Whatever is topmost there takes the
    // press, exactly as in the window: a hidden or covered control does not get it.
    bool tap(const std::string& path);
    // A press at a window pixel (origin top left), then one frame.
    void tapAt(Vec2 pixel);
    // A press at a point in layout units (origin bottom left of the window), then one frame.
    void tapAtLayout(Vec2 layout);
    void pressKey(const std::string& key);

    // --- reading the screen ---------------------------------------------------------------------
    // A path from a top-level object of the open screen or of the surviving ones.
    GameObject* find(const std::string& path) const;
    bool exists(const std::string& path) const { return find(path) != nullptr; }
    bool shown(const std::string& path) const;
    // The label's text (markup included) on the object; nothing without a label.
    std::optional<std::string> text(const std::string& path) const;
    // The sprite of the object's Image, else of its SpriteRenderer.
    std::optional<std::string> sprite(const std::string& path) const;
    std::optional<float> alpha(const std::string& path) const;
    // The object's centre in window pixels (origin top left), as a press would hit it.
    std::optional<Vec2> centerPixel(const std::string& path) const;

    // --- sound and the outside ----------------------------------------------------------------------
    const std::vector<AudioEvent>& audioEvents() { return backend_.headlessAudio().events(); }
    std::vector<std::string> playedClips() { return backend_.headlessAudio().played(); }
    const std::vector<std::string>& openedUrls() const { return backend_.openedUrls(); }

private:
    HeadlessBackend backend_;
    double step_;
    std::uint64_t frames_ = 0;
    std::unique_ptr<App> app_;
};

}  // namespace platform
