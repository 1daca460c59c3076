/*
 * Builds what the window tests stand on: a temporary folder of SVG sprites and fonts, and a
 * 320x180 backend that reads from it. The folder is shared by the whole test program, while SetUp
 * opens a new backend for each test and so must run before a frame is captured. The helpers at the
 * end fill the window with one object, then read the captured picture back and compare its colours
 * within a tolerance.
 */
#include "sdl_fixture.h"

#include "platform/scene/canvas.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace platform::sdl::test {
namespace {

struct AssetFolder {
    std::filesystem::path root;
    AssetFolder() {
        // The process id keeps test programs that run side by side in separate folders.
        root = std::filesystem::temp_directory_path() / ("vm-sdl-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "art/test");
        std::filesystem::create_directories(root / "fonts");
        std::ofstream(root / kHalvesSvg)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
            << R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>)"
            << R"(<rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";
        // The gradient's rectangle needs the raw string delimiter svg, because url(#g)" contains
        // the two characters that would end a plain one.
        std::ofstream(root / kGlowSvg)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="30" viewBox="0 0 50 30">)"
            << R"(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)"
            << R"(<stop offset="0" stop-color="#ffff00"/><stop offset="1" stop-color="#0000ff" stop-opacity="0"/>)"
            << R"svg(</linearGradient></defs><rect x="0" y="0" width="50" height="30" fill="url(#g)"/>)svg"
            << R"(<circle cx="25" cy="15" r="9" fill="#ff00ff" fill-opacity="0.6"/></svg>)";
        std::filesystem::copy_file(VM_TEST_FONT, root / "fonts/body.ttf");
        std::filesystem::copy_file(VM_TEST_FONT_BOLD, root / "fonts/body-bold.ttf");
    }
    ~AssetFolder() {
        // With an error_code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

}  // namespace

const std::filesystem::path& testAssets() {
    // Built on the first call and destroyed at normal program exit, so the returned reference
    // holds for all tests.
    static AssetFolder folder;
    return folder.root;
}

void SdlWindowTest::SetUp() {
    // Run by hand as well as through ctest.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Values left in the caller's shell could change the window that the tests measure.
    unsetenv("VM_WINDOW_SIZE");
    unsetenv("VM_SAFE_AREA");
    SdlBackendOptions options;
    options.windowSize = {kWidth, kHeight};
    options.assetRoot = testAssets().string();
    std::string error;
    backend = SdlBackend::create(options, &error);
    ASSERT_TRUE(backend) << error;
    ASSERT_EQ(backend->screenSize(), (SizeI{kWidth, kHeight}));
}

GameObject& windowFillingObject(App& app, const std::string& name) {
    auto& layer = app.scene().createUi("Layer");
    layer.add<Canvas>(CanvasMode::Overlay);
    auto& object = layer.addUiChild(name);
    object.stretchToParent();
    return object;
}

Rgb at(const Picture& p, int x, int y) {
    const std::uint8_t* px = p.pixel(x, y);
    return {px[0], px[1], px[2]};
}

::testing::AssertionResult near(const Rgb& actual, const Rgb& expected, int tolerance) {
    // Channels are ints, so the subtraction can go negative without wrapping. The first channel
    // out of range decides the result.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << actual[0] << "," << actual[1] << "," << actual[2]
                                                 << ") expected (" << expected[0] << "," << expected[1] << ","
                                                 << expected[2] << ")";
    return ::testing::AssertionSuccess();
}

int pixelsDifferentFrom(const Picture& p, const Rgb& background, int x, int y, int w, int h) {
    int count = 0;
    // The rectangle is clipped to the picture: x = -5 with w = 10 visits columns 0 to 4.
    for (int yy = std::max(y, 0); yy < std::min(y + h, p.height); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, p.width); ++xx)
            if (!near(at(p, xx, yy), background, 10)) ++count;
    return count;
}

}  // namespace platform::sdl::test
