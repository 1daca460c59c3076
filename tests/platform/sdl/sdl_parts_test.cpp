// The small pieces of the window backend: parsing of its settings, the web-address check, the
// frame pacer's arithmetic, the fixed frame step, the LRU bound and rounded-rectangle geometry.
#include "platform/sdl/asset_files.h"
#include "platform/sdl/fill_geometry.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_backend.h"
#include "sdl_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::sdl {
namespace {

TEST(SdlSettings, WindowSizeAndRectangleText) {
    EXPECT_EQ(parseWindowSize("1280x720"), (SizeI{1280, 720}));
    EXPECT_EQ(parseWindowSize("800X600"), (SizeI{800, 600}));
    for (const char* bad : {"", "1280", "x720", "0x720", "-5x10", "12x34x56", "1e3x5", "99999999999x1"})
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
    auto r = parsePixelRect("0, 48, 1280, 672");
    ASSERT_TRUE(r);
    EXPECT_EQ((std::array<int, 4>{r->x, r->y, r->w, r->h}), (std::array<int, 4>{0, 48, 1280, 672}));
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,2,0,4", "a,b,c,d"}) EXPECT_FALSE(parsePixelRect(bad)) << bad;
}

TEST(SdlSettings, OnlyWebAddressesGoToTheSystem) {
    for (const char* ok : {"https://store.example.com/app/vorla.mokel.slots", "http://example.com/", "HTTPS://X.Y"})
        EXPECT_TRUE(isOpenableUrl(ok)) << ok;
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.y",
                            "https://a.b/ c", "https://a.b/\n--flag", "market://details?id=x", "/usr/bin/xterm"})
        EXPECT_FALSE(isOpenableUrl(bad)) << bad;
}

TEST(SdlSettings, AssetNamesStayInsideTheAssetFolder) {
    EXPECT_EQ(assetPath("/game/assets", "art/icons/icon_3.svg"), "/game/assets/art/icons/icon_3.svg");
    EXPECT_EQ(assetPath("/game/assets/", "fonts/body.ttf"), "/game/assets/fonts/body.ttf");
    EXPECT_EQ(assetPath("/game/assets", "art/..hidden.svg"), "/game/assets/art/..hidden.svg");
    for (const char* bad : {"", "/etc/passwd", "../secret", "art/../../x", "art\\..\\x", ".."})
        EXPECT_EQ(assetPath("/game/assets", bad), "") << bad;
}

TEST(SdlFramePacer, SleepsToASteadyRateAndStartsAfreshAfterALongFrame) {
    const double p = 1.0 / 60.0;
    FramePacer pacer(60.0, false);
    EXPECT_EQ(pacer.delayFor(0.0), 0.0);
    EXPECT_NEAR(pacer.delayFor(0.004), p - 0.004, 1e-9);  // a quick frame sleeps the rest
    // Woken early (sleep is in whole milliseconds): the next frame is still due a period later.
    EXPECT_NEAR(pacer.delayFor(p + 0.002), p - 0.002, 1e-9);
    // A frame a little late is not made up by rushing but keeps the cadence...
    EXPECT_EQ(pacer.delayFor(3 * p + 0.003), 0.0);
    EXPECT_NEAR(pacer.delayFor(3 * p + 0.005), p - 0.005, 1e-9);
    // ...and after a long stall the cadence starts from now.
    EXPECT_EQ(pacer.delayFor(1.0), 0.0);
    EXPECT_NEAR(pacer.delayFor(1.0), p, 1e-9);
}

TEST(SdlFramePacer, UnderVsyncOnlyFramesFarTooFastWait) {
    const double p = 1.0 / 60.0;
    FramePacer pacer(60.0, true);
    pacer.delayFor(0.0);
    EXPECT_EQ(pacer.delayFor(p * 0.95), 0.0);          // the display's own pace
    EXPECT_GT(pacer.delayFor(p * 0.95 + 0.001), 0.0);  // a driver that does not wait
}

TEST(SdlFramePacer, VsyncThatDoesNotWaitIsFoundOutAndCapped) {
    const double p = 1.0 / 60.0;
    FramePacer pacer(60.0, true);
    double t = 0.0;
    for (int f = 0; f < FramePacer::kProbeFrames + 1; ++f) {
        t += pacer.delayFor(t);  // sleeps as told; the frame itself takes 1 ms and present no time
        t += 0.001;
    }
    EXPECT_FALSE(pacer.trustsVsync());
    double start = t;
    for (int f = 0; f < 60; ++f) {
        t += pacer.delayFor(t);
        t += 0.001;
    }
    EXPECT_NEAR(t - start, 60 * p, 2 * p);  // a second's worth of frames takes a second

    // A display whose vsync does wait keeps the pacer out of the way.
    FramePacer real(60.0, true);
    t = 0.0;
    for (int f = 0; f < FramePacer::kProbeFrames + 1; ++f) {
        t += real.delayFor(t);
        t += p;  // present waited for the refresh
    }
    EXPECT_TRUE(real.trustsVsync());
}

TEST(SdlFrameClock, AFixedStepPutsEachFrameOneStepAfterTheLast) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlBackendOptions options;
    options.windowSize = {64, 36};
    options.assetRoot = test::testAssets().string();
    options.fixedStep = 0.25;
    std::string error;
    auto backend = SdlBackend::create(options, &error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(backend->now(), 0.0);
    EXPECT_EQ(backend->now(), 0.0);  // asking again is no new frame
    for (int frame = 1; frame <= 400; ++frame) {
        backend->beginFrame({0, 0, 0, 1});
        backend->endFrame();
        backend->waitForNextFrame();
        ASSERT_EQ(backend->now(), frame * 0.25) << "frame " << frame;
    }
}

TEST(SdlLruCache, DropsTheLeastRecentlyUsed) {
    LruCache<int, std::string> cache(2);
    cache.put(1, "one");
    cache.put(2, "two");
    ASSERT_TRUE(cache.find(1));  // 1 is now the newest
    cache.put(3, "three");
    EXPECT_TRUE(cache.find(1));
    EXPECT_FALSE(cache.find(2));
    EXPECT_EQ(*cache.find(3), "three");
    EXPECT_EQ(cache.size(), 2u);
    cache.put(3, "drei");
    EXPECT_EQ(*cache.find(3), "drei");
    EXPECT_EQ(cache.size(), 2u);
}

TEST(SdlFillGeometry, RoundedCornersStayInsideTheRectangle) {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    roundedRectGeometry({10.f, 20.f, 100.f, 40.f}, 500.f, {1, 0, 0, 1}, &v, &idx);  // radius cut to 20
    ASSERT_FALSE(idx.empty());
    EXPECT_EQ(idx.size() % 3, 0u);
    for (int i : idx) ASSERT_LT(i, int(v.size()));
    for (const SDL_Vertex& p : v) {
        EXPECT_GE(p.position.x, 10.f - 0.51f);
        EXPECT_LE(p.position.x, 110.f + 0.51f);
        EXPECT_GE(p.position.y, 20.f - 0.51f);
        EXPECT_LE(p.position.y, 60.f + 0.51f);
    }
    roundedRectGeometry({0.f, 0.f, 0.f, 10.f}, 3.f, {1, 0, 0, 1}, &v, &idx);
    EXPECT_TRUE(idx.empty());
}

}  // namespace
}  // namespace platform::sdl
