// The arithmetic of fitting a screen designed for one shape to the device's shape. The
// components in screen_fitting.h apply these to screen objects once, when first shown.
#pragma once

#include "platform/backend.h"

namespace app {

struct RatioSettings {
    int workW = 800;  // design width
    int workH = 450;  // design height
    float scaleMin = 0.64f;
    float scaleMax = 1.15f;
};

// Horizontal scale for a screen of w x h pixels: how much wider than the design it is,
// capped at scaleMax and then raised to scaleMin.
float ratioScale(int w, int h, const RatioSettings& s = {});

// Where a panel goes in the safe area: its anchor point as fractions of the parent (origin
// bottom left) and its new height in layout units.
struct SafeAreaFit {
    float cx = 0.5f;
    float cy = 0.5f;
    float height = 0.f;
};

SafeAreaFit safeAreaFit(platform::PixelRect safeArea, platform::SizeI screen, float rootHeight);

// Vertical scale that makes a picture `pictureHeight` scene units high fill the camera's view.
float heightFillScale(float pictureHeight, float cameraHalfHeight);
// Horizontal scale that makes a picture `pictureWidth` scene units wide fill the camera's view.
float widthFillScale(float pictureWidth, float cameraHalfHeight, platform::SizeI screen);

}  // namespace app
