/*
 * Turns pixel measurements of the screen into scales and fractions for layout, with a fallback
 * result when a size it divides by is not positive.
 */
#include "widgets/fit_math.h"

#include <algorithm>

namespace widgets {

float ratioScale(int w, int h, const RatioSettings& s) {
    if (h <= 0 || s.workW == 0) return s.scaleMin;  // no screen to measure: the narrowest fit
    // For the default 800 x 450 design, 2400 x 1080 gives 1.25, which is capped to 1.15.
    float f = (float(w) / float(h)) * float(s.workH) / float(s.workW);
    if (f > s.scaleMax) f = s.scaleMax;
    if (f < s.scaleMin) f = s.scaleMin;
    return f;
}

SafeAreaFit safeAreaFit(platform::PixelRect safe, platform::SizeI screen, platform::Vec2 root, float panelWidth) {
    // Without a screen size the panel is centred, keeps its width and takes the root's full
    // height.
    if (screen.w <= 0 || screen.h <= 0) return {0.5f, 0.5f, panelWidth, root.y};
    SafeAreaFit fit;
    // A safe area from x = 100, 1900 wide, on a 2000 pixel screen gives 0.525.
    fit.cx = (float(safe.x) + float(safe.w) * 0.5f) / float(screen.w);
    fit.cy = (float(safe.y) + float(safe.h) * 0.5f) / float(screen.h);
    fit.width = std::min(panelWidth, float(safe.w) / float(screen.w) * root.x);
    fit.height = float(safe.h) / float(screen.h) * root.y;
    return fit;
}

float heightFillScale(float pictureHeight, float cameraHalfHeight) {
    if (pictureHeight <= 0.f) return 1.f;
    return 2.f * cameraHalfHeight / pictureHeight;
}

float widthFillScale(float pictureWidth, float cameraHalfHeight, platform::SizeI screen) {
    if (pictureWidth <= 0.f || screen.h <= 0) return 1.f;
    const float visibleWidth = 2.f * cameraHalfHeight / float(screen.h) * float(screen.w);
    return visibleWidth / pictureWidth;
}

}  // namespace widgets
