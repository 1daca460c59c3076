// Components that fit an object laid out for the design shape to the device's screen, once,
// when the object is first shown. Later size or orientation changes are followed where
// refitWhenResized is installed: the game's window installs it, since a player resizes the
// desktop window and the browser's page turns with the phone.
#pragma once

#include <optional>

#include "widgets/fit_math.h"
#include "platform/scene/component.h"
#include "platform/scene/rect_transform.h"

namespace platform {
class App;
class GameObject;
}  // namespace platform

namespace widgets {

// Stretches its object sideways by how much wider than the design the screen is, within limits.
class ScreenRatio : public platform::CloneableComponent<ScreenRatio> {
public:
    ScreenRatio() = default;
    explicit ScreenRatio(RatioSettings s) : workW(s.workW), workH(s.workH), scaleMin(s.scaleMin), scaleMax(s.scaleMax) {}

    int workW = 800;
    int workH = 450;
    float scaleMin = 0.64f;
    float scaleMax = 1.15f;

    void start() override;
};

// Centres an interface panel in the device's safe area and gives it the safe area's height; it
// keeps its width unless that is wider than the safe area (a cut-out at a side).
class SafeAreaCenter : public platform::CloneableComponent<SafeAreaCenter> {
public:
    platform::RectTransform* rectTransform = nullptr;
    // The rectangle as laid out, kept at the first fitting: fitting again for another screen
    // starts from it, so the panel's width is measured against the parent as it is now.
    std::optional<platform::RectTransform> laidOut;

    void awake() override;
    void start() override;
};

// Stretches its object's picture to fill the visible height of the scene camera.
class HeightResize : public platform::CloneableComponent<HeightResize> {
public:
    void start() override { ResizeHeight(); }
    void ResizeHeight();
};

// Stretches its object's picture to fill the visible width of the scene camera.
class WidthResize : public platform::CloneableComponent<WidthResize> {
public:
    void start() override { ResizeWidth(); }
    void ResizeWidth();
};

// Fits every object below `root` that carries one of the components above or a
// widgets::WindowFit again, for the screen as it is now. Each fitting sets its result outright,
// so fitting again is the same as having been fitted at this size in the first place.
void refitBelow(platform::GameObject& root);

// From now on, a frame whose screen size or safe area differs from the previous frame's fits the
// open screen and the surviving objects again before it is drawn.
void refitWhenResized(platform::App& app);

}  // namespace widgets
