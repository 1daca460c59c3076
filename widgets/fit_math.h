// The arithmetic of fitting a screen designed for one shape to the device's shape. The
// components in screen_fitting.h apply these to screen objects once, when first shown.
#pragma once

#include "platform/render/backend.h"

namespace widgets {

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
// bottom left), its new height in layout units, and its width: the one it had, but never wider
// than the safe area, so that a cut-out at a side does not push it off the other edge.
struct SafeAreaFit {
    float cx = 0.5f;
    float cy = 0.5f;
    float width = 0.f;
    float height = 0.f;
};

// `root` is the size of the root interface rectangle in layout units; `panelWidth` the panel's own.
SafeAreaFit safeAreaFit(platform::PixelRect safeArea, platform::SizeI screen, platform::Vec2 root, float panelWidth);

// Vertical scale that makes a picture `pictureHeight` scene units high fill the camera's view.
float heightFillScale(float pictureHeight, float cameraHalfHeight);
// Horizontal scale that makes a picture `pictureWidth` scene units wide fill the camera's view.
float widthFillScale(float pictureWidth, float cameraHalfHeight, platform::SizeI screen);

}  // namespace widgets
