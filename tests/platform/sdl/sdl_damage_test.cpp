// Frames drawn only where they changed: the software renderer keeps the window's pixels, so a
// frame draws again only the places its calls changed, and the window must then show exactly what
// drawing the whole frame would.
#include "sdl_fixture.h"

#include "platform/sdl/damage.h"

#include <cmath>
#include <functional>

namespace platform::sdl::test {
namespace {

SpriteDraw sprite(const char* name, RectF dst, float turn = 0.f, Color c = {}, bool flip = false, ClipBox clip = {}) {
    return SpriteDraw{name, dst, turn, c, flip, clip};
}

TextDraw text(const std::string& s, RectF box, Color c = {1.f, 1.f, 0.f, 1.f}) {
    TextDraw t;
    t.runs = {{s, c, false}};
    t.sizePx = 18.f;
    t.box = box;
    return t;
}

// Frame `n` of a screen with a still backdrop and panel, a sprite that slides (and is cut by a
// box), one that turns, one that grows, a fading fill and a count.
void drawFrame(SdlBackend& b, int n) {
    b.beginFrame({0.1f, 0.1f, 0.2f, 1.f});
    b.drawSprite(sprite(kGlowSvg, {0.f, 0.f, 320.f, 180.f}));
    b.drawFill({{20.f, 20.f, 120.f, 60.f}, {0.f, 0.5f, 0.f, 0.8f}, 8.f, {}});
    b.drawSprite(sprite(kHalvesSvg, {10.f + 7.3f * float(n), 100.f, 40.f, 20.f}, 0.f, {}, false,
                        RectF{30.f, 90.f, 150.f, 40.f}));
    b.drawSprite(sprite(kHalvesSvg, {200.f, 30.f, 60.f, 30.f}, float(n) * 11.f));
    b.drawSprite(sprite(kHalvesSvg, {240.f, 120.f, 20.f + float(n % 4) * 5.5f, 10.f + float(n % 4) * 2.7f}));
    if (n % 3 != 0) b.drawFill({{150.f, 140.f, 60.f, 30.f}, {1.f, 1.f, 1.f, 0.2f * float(n % 3)}, 0.f, {}});
    b.drawText(text(std::to_string(1000 + 37 * n), {20.f, 20.f, 120.f, 60.f}));
    b.drawSprite(sprite(kHalvesSvg, {100.f, 60.f, 40.f, 20.f}, 0.f, {1.f, 1.f, 1.f, 0.5f}, n % 2 == 0));
    b.endFrame();
}

std::unique_ptr<SdlBackend> window(bool whole) {
    if (whole) setenv("VM_FULL_REDRAW", "1", 1);
    else unsetenv("VM_FULL_REDRAW");
    SdlBackendOptions options;
    options.windowSize = {320, 180};
    options.assetRoot = testAssets().string();
    auto b = SdlBackend::create(options);
    unsetenv("VM_FULL_REDRAW");
    return b;
}

TEST(DrawingInPart, EveryFrameShowsWhatDrawingItWholeShows) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    unsetenv("VM_WINDOW_SIZE");
    auto inPart = window(false);
    auto whole = window(true);
    ASSERT_TRUE(inPart && whole);
    ASSERT_TRUE(inPart->drawsInPart()) << "the software renderer keeps the window's pixels";
    ASSERT_FALSE(whole->drawsInPart());
    for (int n = 0; n < 24; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        drawFrame(*inPart, n);
        drawFrame(*whole, n);
        const Picture a = inPart->capture({0, 0, 320, 180});
        const Picture b = whole->capture({0, 0, 320, 180});
        ASSERT_EQ(a.rgb, b.rgb);
    }
    EXPECT_GT(inPart->framesDrawnInPart(), 15u);
    EXPECT_LT(inPart->pixelsDrawnInPart(), 20LL * 320 * 180 / 2) << "most of the window is left as it was";
    EXPECT_EQ(whole->framesDrawnInPart(), 0u);
    // A frame drawn again as it was is not drawn.
    const auto presented = inPart->framesPresented();
    drawFrame(*inPart, 23);
    EXPECT_EQ(inPart->framesPresented(), presented);
}

// Frame `n` of a screen whose solid pieces (opaque fills, an opaque picture) slide over pictures
// copied pixel for pixel, stretched ones, a turned one, text and a see-through fill, so that what
// lies under them is covered partly, in pieces or whole.
void drawCoveredFrame(SdlBackend& b, int n) {
    const float x = 6.5f * float(n);
    b.beginFrame({0.1f, 0.1f, 0.2f, 1.f});
    b.drawSprite(sprite(kGlowSvg, {0.f, 0.f, 320.f, 180.f}));
    b.drawSprite(sprite(kHalvesSvg, {40.f, 40.f, 80.f, 40.f}));
    b.drawSprite(sprite(kGlowSvg, {150.f, 20.f, 101.4f + float(n % 3), 50.6f}));
    b.drawSprite(sprite(kHalvesSvg, {200.f, 110.f, 60.f, 30.f}, float(n) * 9.f));
    b.drawText(text(std::to_string(5000 + 71 * n), {20.f, 120.f, 140.f, 40.f}));
    b.drawFill({{60.f, 30.f, 200.f, 30.f}, {1.f, 1.f, 1.f, 0.3f}, 0.f, {}});
    b.drawFill({{x, 30.f, 70.f, 60.f}, {0.9f, 0.4f, 0.1f, 1.f}, 0.f, {}});
    b.drawFill({{250.f - x, 90.f, 50.5f, 70.3f}, {0.2f, 0.6f, 0.9f, 1.f}, 0.f, RectF{180.f, 100.f, 100.f, 80.f}});
    b.drawSprite(sprite(kHalvesSvg, {20.f + x, 100.f, 90.f, 45.f}, 0.f, {1.f, 0.8f, 0.8f, 1.f}));
    b.drawFill({{140.f, 10.f + float(n % 5) * 9.f, 130.f, 40.f}, {0.f, 0.f, 0.f, 1.f}, 6.f, {}});
    b.endFrame();
}

TEST(DrawingInPart, WhatSolidPiecesCoverIsLeftOutAndTheWindowShowsTheSame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    unsetenv("VM_WINDOW_SIZE");
    auto inPart = window(false);
    auto whole = window(true);
    setenv("VM_DRAW_HIDDEN", "1", 1);
    auto everything = window(false);
    unsetenv("VM_DRAW_HIDDEN");
    ASSERT_TRUE(inPart && whole && everything);
    for (int n = 0; n < 30; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        drawCoveredFrame(*inPart, n);
        drawCoveredFrame(*whole, n);
        drawCoveredFrame(*everything, n);
        const Picture a = inPart->capture({0, 0, 320, 180});
        ASSERT_EQ(a.rgb, whole->capture({0, 0, 320, 180}).rgb);
        ASSERT_EQ(a.rgb, everything->capture({0, 0, 320, 180}).rgb);
    }
}

DrawList listOf(std::vector<DrawCall> calls) { return DrawList{{}, std::move(calls)}; }
DrawCall fill(float x) { return FillDraw{{x, 0.f, 10.f, 10.f}, {}, 0.f, {}}; }

TEST(DrawingInPart, CallsThatKeptTheirPlaceAndOrderAreUnchanged) {
    struct Case {
        const char* what;
        std::vector<float> before, after;
        std::vector<bool> changedBefore, changedAfter;
    };
    const Case cases[] = {
        {"the same", {1, 2, 3}, {1, 2, 3}, {false, false, false}, {false, false, false}},
        {"one moved", {1, 2, 3}, {1, 5, 3}, {false, true, false}, {false, true, false}},
        {"one added", {1, 3}, {1, 2, 3}, {false, false}, {false, true, false}},
        {"one gone", {1, 2, 3}, {1, 3}, {false, true, false}, {false, false}},
        // Two calls that swap places draw over each other the other way: one of them is changed.
        {"two swapped", {1, 2}, {2, 1}, {true, false}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawCall> before, after;
        for (float x : c.before) before.push_back(fill(x));
        for (float x : c.after) after.push_back(fill(x));
        const CallChanges changes = changedCalls(listOf(before), listOf(after));
        EXPECT_EQ(changes.before, c.changedBefore);
        EXPECT_EQ(changes.after, c.changedAfter);
    }
}

TEST(DrawingInPart, BoxesNearEachOtherAreDrawnAsOneAndEveryBoxLiesInOne) {
    DamageRegion region({0, 0, 1000, 1000});
    EXPECT_TRUE(region.empty());
    EXPECT_FALSE(region.add({2000, 0, 10, 10})) << "outside the window";
    region.add({10, 10, 50, 50});
    region.add({62, 10, 50, 50});  // beside it: joined
    region.add({800, 800, 40, 40});
    region.add({830, 830, 40, 40});  // near it: joined
    region.add({990, 990, 40, 40});  // cut to the window
    ASSERT_EQ(region.rects().size(), 3u);
    EXPECT_FALSE(region.holds({990, 990, 11, 10}));
    EXPECT_TRUE(region.holds({10, 10, 102, 50}));
    EXPECT_TRUE(region.holds({990, 990, 10, 10}));
    EXPECT_FALSE(region.holds({500, 500, 10, 10}));
    EXPECT_FALSE(region.meets({500, 500, 10, 10}));
    EXPECT_TRUE(region.meets({50, 50, 100, 100}));
    for (int i = 0; i < 100; ++i) region.add({(i % 10) * 100, (i / 10) * 100, 5, 5});
    EXPECT_LE(region.rects().size(), 24u) << "a bounded number of rectangles";
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(region.holds({(i % 10) * 100, (i / 10) * 100, 5, 5}));
    for (std::size_t i = 0; i < region.rects().size(); ++i)
        for (std::size_t j = i + 1; j < region.rects().size(); ++j)
            EXPECT_FALSE(SDL_HasIntersection(&region.rects()[i], &region.rects()[j])) << "no pixel drawn twice";
}

}  // namespace
}  // namespace platform::sdl::test
