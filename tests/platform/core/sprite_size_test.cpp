#include <gtest/gtest.h>

#include <string>

#include "platform/files/asset_root.h"
#include "platform/render/sprite_size.h"

using namespace platform;

TEST(SpriteSizeTest, ReadsSvgWidthHeightOrViewBoxAndPngHeader) {
    EXPECT_EQ(svgSize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120">)"), (SizeI{200, 120}));
    EXPECT_EQ(svgSize(R"(<?xml version="1.0"?><svg viewBox="0 0 64 32.4">)"), (SizeI{64, 32}));
    EXPECT_EQ(svgSize(R"(<svg width="100%" height="100%" viewBox="0,0,48,48">)"), (SizeI{48, 48}));
    EXPECT_EQ(svgSize(R"(<svg stroke-width="3" width='80px' height='40px'>)"), (SizeI{80, 40}));
    EXPECT_EQ(svgSize("<html></html>"), (SizeI{}));

    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x64", 24);
    EXPECT_EQ(pngSize(png), (SizeI{300, 100}));
    png[1] = 'X';
    EXPECT_EQ(pngSize(png), (SizeI{}));
    EXPECT_EQ(pngSize("short"), (SizeI{}));

    EXPECT_EQ(readSpriteSize(assetPath("showcase/ship.svg")), (SizeI{150, 100}));
    EXPECT_EQ(readSpriteSize(assetPath("showcase/missing.svg")), (SizeI{}));
}
