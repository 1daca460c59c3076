// Capture of the last frame (rectangles with their origin at the bottom left) and PNG files.
#include "sdl_fixture.h"

#include "platform/files/png_file.h"
#include "platform/sdl/png_writer.h"

#include <functional>

namespace platform::sdl::test {
namespace {

TEST_F(SdlWindowTest, CaptureReadsRectanglesFromTheBottomLeft) {
    backend->beginFrame({0, 0, 0, 1});
    backend->drawFill({{0.f, 0.f, 20.f, 20.f}, {1.f, 0.f, 0.f, 1.f}, 0.f, {}});                       // top left
    backend->drawFill({{0.f, kHeight - 20.f, 20.f, 20.f}, {0.f, 1.f, 0.f, 1.f}, 0.f, {}});            // bottom left
    backend->drawFill({{kWidth - 10.f, kHeight - 10.f, 10.f, 10.f}, {0.f, 0.f, 1.f, 1.f}, 0.f, {}});  // bottom right
    backend->endFrame();

    Picture bottomLeft = backend->capture({0, 0, 20, 20});
    ASSERT_EQ(bottomLeft.width, 20);
    ASSERT_EQ(bottomLeft.height, 20);
    EXPECT_EQ(pixelsDifferentFrom(bottomLeft, {0, 255, 0}, 0, 0, 20, 20), 0);

    Picture topLeft = backend->capture({0, kHeight - 20, 20, 20});
    EXPECT_EQ(pixelsDifferentFrom(topLeft, {255, 0, 0}, 0, 0, 20, 20), 0);

    // Rows come top first: the top row of a 40-high box from the bottom is black, its bottom
    // rows green.
    Picture tall = backend->capture({0, 0, 20, 40});
    EXPECT_TRUE(near(at(tall, 5, 0), {0, 0, 0}));
    EXPECT_TRUE(near(at(tall, 5, 39), {0, 255, 0}));

    // Partly outside the window: the right size, black where there is no window.
    Picture corner = backend->capture({kWidth - 10, -5, 20, 20});
    ASSERT_EQ(corner.width, 20);
    ASSERT_EQ(corner.height, 20);
    EXPECT_TRUE(near(at(corner, 5, 10), {0, 0, 255}));   // window pixel (kWidth-5, kHeight-5)
    EXPECT_TRUE(near(at(corner, 15, 10), {0, 0, 0}));    // right of the window
    EXPECT_TRUE(near(at(corner, 5, 18), {0, 0, 0}));     // below the window

    EXPECT_EQ(backend->capture({0, 0, 0, 10}).rgb.size(), 0u);
}

TEST_F(SdlWindowTest, CaptureIsTheFrameShownEvenAfterLaterCalls) {
    backend->beginFrame({0.f, 0.f, 1.f, 1.f});
    backend->drawSprite({kHalvesSvg, {0.f, 0.f, 80.f, 40.f}, 0.f, {}, false, {}});
    backend->endFrame();
    Picture first = frame();
    Picture again = frame();
    EXPECT_EQ(first.rgb, again.rgb);
    EXPECT_TRUE(near(at(first, 20, 20), {255, 0, 0}));
    EXPECT_TRUE(near(at(first, 200, 100), {0, 0, 255}));
}

TEST(SdlPng, RoundTripKeepsEveryPixel) {
    Picture p;
    p.width = 37;
    p.height = 21;
    p.rgb.resize(37 * 21 * 3);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* px = p.pixel(x, y);
            px[0] = std::uint8_t(x * 7);
            px[1] = std::uint8_t(y * 11);
            px[2] = std::uint8_t((x * y) & 0xff);
        }
    // The window's compressing encoder and the platform core's own (which every layer and the
    // headless backend use) both write a PNG that reads back as the same picture.
    using Writer = std::function<bool(const Picture&, const std::string&, std::string*)>;
    const std::pair<const char*, Writer> writers[] = {{"sdl", writePng}, {"core", platform::writePngFile}};
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        std::string path = (testAssets() / (std::string("roundtrip-") + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(write(p, path, &error)) << error;
        Picture back;
        ASSERT_TRUE(readPng(path, &back, &error)) << error;
        EXPECT_EQ(back.width, p.width);
        EXPECT_EQ(back.height, p.height);
        EXPECT_EQ(back.rgb, p.rgb);
    }
    // A picture larger than one stored block of the core's encoder.
    Picture big;
    big.width = 300;
    big.height = 200;
    big.rgb.resize(300 * 200 * 3);
    for (std::size_t i = 0; i < big.rgb.size(); ++i) big.rgb[i] = std::uint8_t(i * 31 % 251);
    const std::string path = (testAssets() / "big-core.png").string();
    ASSERT_TRUE(platform::writePngFile(big, path, nullptr));
    Picture back;
    ASSERT_TRUE(readPng(path, &back, nullptr));
    EXPECT_EQ(back.rgb, big.rgb);
}

TEST(SdlPng, FailuresAreReportedNotHidden) {
    std::string error;
    Picture empty;
    EXPECT_FALSE(writePng(empty, (testAssets() / "empty.png").string(), &error));
    EXPECT_FALSE(error.empty());

    Picture bad;
    bad.width = 4;
    bad.height = 4;
    bad.rgb.resize(10);  // shorter than 4x4 pixels
    EXPECT_FALSE(writePng(bad, (testAssets() / "bad.png").string(), &error));

    Picture ok;
    ok.width = ok.height = 2;
    ok.rgb.assign(12, 9);
    error.clear();
    EXPECT_FALSE(writePng(ok, (testAssets() / "no-such-folder/x.png").string(), &error));
    EXPECT_FALSE(error.empty());

    Picture out;
    EXPECT_FALSE(readPng((testAssets() / "missing.png").string(), &out, &error));

    error.clear();
    EXPECT_FALSE(platform::writePngFile(bad, (testAssets() / "bad-core.png").string(), &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(platform::writePngFile(ok, (testAssets() / "no-such-folder/x.png").string(), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::sdl::test

namespace platform::sdl::test {
namespace {

TEST_F(SdlWindowTest, AnUnchangedFrameIsNotDrawnAgainButStillCaptured) {
    TextDraw idle;
    idle.runs = {{"idle", {1, 1, 1, 1}, false}};
    idle.sizePx = 20.f;
    idle.box = {0.f, 100.f, 200.f, 40.f};
    auto drawFrame = [&](float x) {
        backend->beginFrame({0, 0, 0, 1});
        backend->drawFill({{x, 0.f, 20.f, 20.f}, {1.f, 0.f, 0.f, 1.f}, 0.f, {}});
        backend->drawText(idle);
        backend->endFrame();
    };
    drawFrame(0.f);
    drawFrame(0.f);
    drawFrame(0.f);
    EXPECT_EQ(backend->framesPresented(), 1u);
    EXPECT_EQ(backend->framesUnchanged(), 2u);
    EXPECT_TRUE(near(at(frame(), 10, 10), {255, 0, 0}));

    drawFrame(100.f);
    EXPECT_EQ(backend->framesPresented(), 2u);
    Picture p = frame();
    EXPECT_TRUE(near(at(p, 10, 10), {0, 0, 0}));
    EXPECT_TRUE(near(at(p, 110, 10), {255, 0, 0}));

    // The window shown again after being covered is drawn again.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(backend->window());
    SDL_PushEvent(&exposed);
    backend->pollInput();
    drawFrame(100.f);
    EXPECT_EQ(backend->framesPresented(), 3u);
}

}  // namespace
}  // namespace platform::sdl::test
