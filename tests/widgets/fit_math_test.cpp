/*
 * Pins down the layout arithmetic for screens of different shapes with worked numbers. It covers a
 * scale taken from the screen's proportions, the fitting of a panel into the part of the screen
 * left free by cut-outs, and the scales that make a picture fill the camera's view.
 */
#include "widgets/fit_math.h"

#include <gtest/gtest.h>

namespace {

// The scale is the screen's width over height divided by that of the design shape, then held
// between 0.64 and 1.15. For 1024x768 that is 1.333 / 1.778 = 0.75.
TEST(RatioScale, StretchesByTheScreenShapeWithinLimits) {
    struct Case { int w, h; float expected; };
    const Case cases[] = {
        {800, 450, 1.f},      // the design shape
        {1280, 720, 1.f},     // 16:9
        {1024, 768, 0.75f},   // 4:3
        {2000, 1000, 1.125f}, // 2:1
        {2400, 1080, 1.15f},  // 1.25 computed, capped
        {450, 800, 0.64f},    // portrait: 0.316 raised to the floor
    };
    for (const auto& c : cases) EXPECT_NEAR(widgets::ratioScale(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h;
}

// 1600x900 is still 16:9, so only the limits change the results: 1.25 now passes uncapped, while
// 0.75 is raised to 0.9.
TEST(RatioScale, OverriddenSettings) {
    widgets::RatioSettings s{.workW = 1600, .workH = 900, .scaleMin = 0.9f, .scaleMax = 2.f};
    EXPECT_NEAR(widgets::ratioScale(2400, 1080, s), 1.25f, 1e-5f);
    EXPECT_NEAR(widgets::ratioScale(1024, 768, s), 0.9f, 1e-5f);
}

TEST(RatioScale, ZeroHeightDoesNotDivideByZero) {
    EXPECT_NEAR(widgets::ratioScale(800, 0), 0.64f, 1e-6f);
}

TEST(SafeAreaFit, WholeScreenCentresWithFullHeight) {
    auto fit = widgets::safeAreaFit({0, 0, 2400, 1080}, {2400, 1080}, {1000.f, 450.f}, 800.f);
    EXPECT_FLOAT_EQ(fit.cx, 0.5f);
    EXPECT_FLOAT_EQ(fit.cy, 0.5f);
    EXPECT_FLOAT_EQ(fit.width, 800.f);
    EXPECT_FLOAT_EQ(fit.height, 450.f);
}

// The free area starts 100 pixels up and is 980 high, so its centre lies at 100 + 490 = 590 of
// 1080.
TEST(SafeAreaFit, CutOutAtTheBottomRaisesAndShortensThePanel) {
    auto fit = widgets::safeAreaFit({0, 100, 1920, 980}, {1920, 1080}, {1920.f, 1080.f}, 1920.f);
    EXPECT_FLOAT_EQ(fit.cx, 0.5f);
    EXPECT_NEAR(fit.cy, 590.f / 1080.f, 1e-6f);
    EXPECT_NEAR(fit.width, 1920.f, 1e-3f);
    EXPECT_NEAR(fit.height, 980.f, 1e-3f);
}

TEST(SafeAreaFit, CutOutAtASideNarrowsAPanelWiderThanWhatIsLeft) {
    // 150 of 2400 pixel columns at the left; the root is 2000 x 900 layout units.
    auto fit = widgets::safeAreaFit({150, 0, 2250, 1080}, {2400, 1080}, {2000.f, 900.f}, 2000.f);
    EXPECT_NEAR(fit.cx, 1275.f / 2400.f, 1e-6f);
    // The free share of the columns applied to the root's width gives 1875 units, less than the
    // 2000 asked for.
    EXPECT_NEAR(fit.width, 2000.f * 2250.f / 2400.f, 1e-2f);
    EXPECT_NEAR(fit.height, 900.f, 1e-3f);
    // A panel that already fits keeps its width.
    EXPECT_FLOAT_EQ(widgets::safeAreaFit({150, 0, 2250, 1080}, {2400, 1080}, {2000.f, 900.f}, 1200.f).width, 1200.f);
}

TEST(FillScales, PictureFillsTheCameraView) {
    // The second argument is half the view's height: the view is 10 high, twice the picture's 5.
    EXPECT_FLOAT_EQ(widgets::heightFillScale(5.f, 5.f), 2.f);
    // 16:9 screen, half-height 5: visible width 17.777..
    EXPECT_NEAR(widgets::widthFillScale(10.f, 5.f, {1600, 900}), 1.77778f, 1e-4f);
    // no picture size: left at 1
    EXPECT_FLOAT_EQ(widgets::heightFillScale(0.f, 5.f), 1.f);
    EXPECT_FLOAT_EQ(widgets::widthFillScale(0.f, 5.f, {1600, 900}), 1.f);
}

}  // namespace
