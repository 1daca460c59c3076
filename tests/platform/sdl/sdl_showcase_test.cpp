// The toolkit's showcase screen through the real frame loop in the offscreen window: a frame is
// saved as a PNG in the build folder and its pixels checked; and timed sequences keep the
// window's real clock.
#include "sdl_fixture.h"

#include "platform/loop/app.h"
#include "platform/scene/scene.h"
#include "platform/sdl/png_writer.h"
#include "platform/scene/sequence.h"
#include "platform/loop/showcase.h"

#include <filesystem>
#include <string>

#include <unistd.h>

namespace platform::sdl::test {
namespace {

Rgb rgbOf(Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }

class SdlShowcase : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        unsetenv("VM_WINDOW_SIZE");
        unsetenv("VM_SAFE_AREA");
        // The showcase's own pictures beside our test fonts.
        std::filesystem::path dst = testAssets() / "showcase";
        std::filesystem::create_directories(dst);
        for (const auto& f : std::filesystem::directory_iterator(std::string(VM_SHOWCASE_DATA) + "/showcase"))
            std::filesystem::copy_file(f.path(), dst / f.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        SdlBackendOptions options;
        options.windowSize = {1600, 900};
        options.assetRoot = testAssets().string();
        std::string error;
        backend = SdlBackend::create(options, &error);
        ASSERT_TRUE(backend) << error;
        app = std::make_unique<App>(*backend);
        addShowcaseScreen(app->screens());
    }
    void TearDown() override {
        app.reset();
        backend.reset();
    }

    void click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.windowID = SDL_GetWindowID(backend->window());
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<App> app;
};

TEST_F(SdlShowcase, AFrameOfTheShowcaseShowsItsObjects) {
    app->openScreen(kShowcaseScreen);
    for (int i = 0; i < 5; ++i) app->frame();
    ASSERT_EQ(app->currentScreen(), kShowcaseScreen);

    Picture shot = backend->capture({0, 0, 1600, 900});
    ASSERT_EQ(shot.width, 1600);
    ASSERT_EQ(shot.height, 900);
    // Written under a name of this process first, so a second run at once cannot swap the file
    // between the write and the read back; then renamed to showcase.png for a person to open.
    const std::string finalPath = std::string(VM_TEST_OUTPUT_DIR) + "/showcase.png";
    const std::string path = finalPath + "." + std::to_string(::getpid());
    std::string error;
    ASSERT_TRUE(writePng(shot, path, &error)) << error;

    const Rgb background = rgbOf(kShowcaseBackground);
    EXPECT_TRUE(near(at(shot, 100, 300), background));
    EXPECT_TRUE(near(at(shot, 1550, 850), background));
    EXPECT_TRUE(near(at(shot, 400, 450), rgbOf(kShowcaseStar)));  // the star's solid centre
    EXPECT_TRUE(near(at(shot, 800, 750), rgbOf(kShowcaseShip)));  // the hull, tinted
    EXPECT_TRUE(near(at(shot, 1100, 420), {217, 64, 89}));        // the button's face
    EXPECT_TRUE(near(at(shot, 1042, 397), background, 40));       // cut by its rounded corner

    // The title: white bold "Vorla Mokel", then "toolkit" in the star's colour.
    int ink = pixelsDifferentFrom(shot, background, 200, 50, 1200, 120);
    EXPECT_GT(ink, 3000);
    int white = 0, gold = 0;
    for (int y = 50; y < 170; ++y)
        for (int x = 200; x < 1400; ++x) {
            if (near(at(shot, x, y), {255, 255, 255}, 8)) ++white;
            if (near(at(shot, x, y), rgbOf(kShowcaseStar), 8)) ++gold;
        }
    EXPECT_GT(white, 1000);
    EXPECT_GT(gold, 500);
    EXPECT_GT(pixelsDifferentFrom(shot, {217, 64, 89}, 1120, 420, 160, 60), 200);  // "Press"
    EXPECT_GT(pixelsDifferentFrom(shot, background, 1150, 530, 100, 60), 100);    // "0"

    // The PNG on disk holds the same frame.
    Picture back;
    ASSERT_TRUE(readPng(path, &back, &error)) << error;
    EXPECT_EQ(back.rgb, shot.rgb);
    std::filesystem::rename(path, finalPath);
}

TEST_F(SdlShowcase, AClickInTheWindowPressesTheButton) {
    app->openScreen(kShowcaseScreen);
    app->frame();
    const Rgb background = rgbOf(kShowcaseBackground);
    Picture before = backend->capture({1150, 900 - 590, 100, 60});  // "Presses", bottom-left rect
    click(1200, 450);
    app->frame();
    click(1200, 450);
    app->frame();
    app->frame();
    Picture after = backend->capture({1150, 900 - 590, 100, 60});
    EXPECT_NE(before.rgb, after.rgb);  // "0" became "2"
    EXPECT_GT(pixelsDifferentFrom(after, background, 0, 0, 100, 60), 100);
    // A click on empty space presses nothing.
    click(100, 800);
    app->frame();
    EXPECT_EQ(backend->capture({1150, 900 - 590, 100, 60}).rgb, after.rgb);
}

TEST_F(SdlShowcase, TheDiscTurnsFromFrameToFrame) {
    app->openScreen(kShowcaseScreen);
    app->frame();
    Picture first = backend->capture({680, 330, 240, 240});
    double start = app->time();
    while (app->time() - start < 0.3) {
        backend->waitForNextFrame();
        app->frame();
    }
    Picture later = backend->capture({680, 330, 240, 240});
    EXPECT_NE(first.rgb, later.rgb);
}

Sequence waitHalfASecond(ObjectHandle owner, double* resumedAt, int* steps) {
    ++*steps;
    co_await wait(0.5);
    ++*steps;
    if (GameObject* o = owner.get()) *resumedAt = o->app().time();
}

// Real time in the window: the waits come from the paced clock, not from counted frames.
TEST_F(SdlShowcase, ASequenceWaitsHalfASecondOfTheWindowsClock) {
    app->openScreen(kShowcaseScreen);
    app->frame();
    GameObject& holder = app->scene().screenRoot().addChild("Waiter");
    GameObject& doomed = app->scene().screenRoot().addChild("Doomed");
    double resumedAt = -1.0, doomedAt = -1.0;
    int steps = 0, doomedSteps = 0;
    const double started = app->time();
    holder.startSequence(waitHalfASecond(holder.handle(), &resumedAt, &steps));
    doomed.startSequence(waitHalfASecond(doomed.handle(), &doomedAt, &doomedSteps));
    EXPECT_EQ(steps, 1);  // the first step at once
    double lastBefore = started;
    for (int f = 0; f < 200 && resumedAt < 0.0; ++f) {
        backend->waitForNextFrame();
        if (f == 3) doomed.destroy();
        app->frame();
        if (resumedAt < 0.0) lastBefore = app->time();
    }
    ASSERT_GE(resumedAt, 0.0);
    EXPECT_EQ(steps, 2);
    EXPECT_GE(resumedAt - started, 0.5);
    EXPECT_LT(lastBefore - started, 0.5);       // the frame before had not reached it
    EXPECT_LT(resumedAt - started, 0.5 + 0.1);  // and it resumed on the first that had
    EXPECT_EQ(doomedSteps, 1);                  // destroyed mid-wait: no further step
    EXPECT_LT(doomedAt, 0.0);
}

}  // namespace
}  // namespace platform::sdl::test

#include "platform/sdl/sdl_app.h"

namespace platform::sdl::test {
namespace {

TEST(SdlRunWindowed, RunsUntilTheWindowIsClosedAndReportsAnUnknownFirstScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlBackendOptions options;
    options.windowSize = {320, 180};
    options.assetRoot = testAssets().string();
    int built = 0, quitHooks = 0;
    auto setup = [&](App& app) {
        app.screens().add("First", [&](GameObject&) { ++built; });
        app.onBeforeQuit([&] { ++quitHooks; });
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);  // the player closes the window at once
    };
    EXPECT_EQ(runWindowed("First", setup, options), 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(quitHooks, 1);

    built = 0;
    EXPECT_EQ(runWindowed("Nowhere", setup, options), 1);
    EXPECT_EQ(built, 0);
}

}  // namespace
}  // namespace platform::sdl::test
