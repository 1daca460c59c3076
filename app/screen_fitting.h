// Components that fit an object laid out for the design shape to the device's screen, once,
// when the object is first shown. Later size or orientation changes are not followed.
#pragma once

#include "app/fit_math.h"
#include "platform/component.h"
#include "platform/rect_transform.h"

namespace app {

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

}  // namespace app
