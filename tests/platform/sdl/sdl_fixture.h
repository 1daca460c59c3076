// A window on SDL's offscreen driver with a folder of test assets: an SVG sprite whose left
// half is red and right half blue, a gradient, and the body font (regular and bold).
#pragma once

#include "platform/loop/app.h"
#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::sdl::test {

inline constexpr const char* kHalvesSvg = "art/test/halves.svg";  // 40x20: red | blue
// 50x30: a gradient from opaque yellow to clear blue, so every stretched pixel is a blend.
inline constexpr const char* kGlowSvg = "art/test/glow.svg";

// A fresh asset folder for one test program, removed when the program ends.
const std::filesystem::path& testAssets();

class SdlWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override;
    void TearDown() override { backend.reset(); }

    // The whole last frame, read back.
    Picture frame() { return backend->capture({0, 0, kWidth, kHeight}); }

    std::unique_ptr<SdlBackend> backend;
};

using Rgb = std::array<int, 3>;
Rgb at(const Picture& p, int x, int y);  // x, y from the top left
// Each channel within `tolerance`.
::testing::AssertionResult near(const Rgb& actual, const Rgb& expected, int tolerance = 6);
// Pixels in the rectangle (top-left origin) that differ from `background`.
int pixelsDifferentFrom(const Picture& p, const Rgb& background, int x, int y, int w, int h);
// An object that covers the whole window, on an overlay canvas of the app's scene.
GameObject& windowFillingObject(App& app, const std::string& name);

}  // namespace platform::sdl::test
