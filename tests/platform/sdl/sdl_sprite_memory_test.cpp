// The sprite cache keeps one copy of a picture, and gives back the pictures no longer drawn.
#include "sdl_fixture.h"

namespace platform::sdl::test {
namespace {

class SpriteMemory : public SdlWindowTest {
protected:
    void draw(const char* sprite, RectF dst) {
        backend->beginFrame({0, 0, 0, 1});
        backend->drawSprite({sprite, dst, 0.f, {}, false, {}});
        backend->endFrame();
    }
};

TEST_F(SpriteMemory, APictureDrawnAtOneSizeKeepsOnlyItsCopyOfThatSize) {
    // 81 x 41 is drawn from the raster made for 82 x 42, stretched once into a copy as it appears.
    draw(kHalvesSvg, {10.f, 10.f, 81.f, 41.f});
    EXPECT_EQ(backend->sprites().fittedTextures(), 1u) << "a copy of the drawn size";
    EXPECT_EQ(backend->sprites().cachedTextures(), 0u) << "the raster it came from is given back";
    for (int i = 1; i < 3; ++i) draw(kHalvesSvg, {10.f + float(i), 10.f, 81.f, 41.f});
    EXPECT_EQ(backend->sprites().fittedTextures(), 1u);
    EXPECT_EQ(backend->sprites().cachedTextures(), 0u);
    EXPECT_EQ(backend->sprites().textureBytes(), std::size_t(81 * 41 * 4));
    const auto rasterised = backend->sprites().rasterisations();
    for (int i = 0; i < 10; ++i) draw(kHalvesSvg, {12.f, 10.f + float(i % 2), 81.f, 41.f});
    EXPECT_EQ(backend->sprites().rasterisations(), rasterised) << "drawn from the copy alone";
}

// One pixel short of opaque anywhere (an odd or even column, the last of an odd width, a later
// row) makes a picture not opaque; a format without alpha always is.
TEST(AllOpaque, OnePixelLessThanOpaqueAnywhereIsFound) {
    struct Case {
        int w, h, x, y;
        Uint32 alpha;
    };
    for (const Case c : {Case{1, 1, 0, 0, 0xfe}, Case{2, 1, 0, 0, 0x00}, Case{2, 1, 1, 0, 0x7f}, Case{5, 3, 4, 2, 0xfe},
                         Case{5, 3, 3, 1, 0x00}, Case{6, 4, 5, 3, 0x01}, Case{7, 2, 0, 1, 0x80}}) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(s);
        SDL_FillRect(s.get(), nullptr, 0xff336699u);
        EXPECT_TRUE(allOpaque(s.get())) << c.w << "x" << c.h;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + c.y * s->pitch);
        row[c.x] = (c.alpha << 24) | 0x336699u;
        EXPECT_FALSE(allOpaque(s.get())) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(rgb);
    EXPECT_TRUE(allOpaque(rgb.get()));
    SurfacePtr abgr(SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_ABGR8888));
    ASSERT_TRUE(abgr);
    SDL_FillRect(abgr.get(), nullptr, 0xffffffffu);
    static_cast<Uint32*>(abgr->pixels)[2] = 0x00ffffffu;
    EXPECT_FALSE(allOpaque(abgr.get())) << "another format, converted to be read";
}

TEST_F(SpriteMemory, ABackdropOverTheWholeWindowIsCopiedAtItsDrawnSizeOnItsFirstFrame) {
    // Drawn as 323 x 183 from a larger raster: a screen's first frame stretches it once, into
    // its copy, and later frames copy that.
    const RectF whole{-2.f, -1.f, float(kWidth) + 3.f, float(kHeight) + 3.f};
    draw(kHalvesSvg, whole);
    EXPECT_EQ(backend->sprites().fittedTextures(), 1u) << "a copy from the first frame";
    EXPECT_EQ(backend->sprites().cachedTextures(), 0u);
    // A picture inside the window that appears gets its copy too.
    draw(kGlowSvg, {10.f, 10.f, 81.f, 41.f});
    EXPECT_EQ(backend->sprites().fittedTextures(), 2u);
    EXPECT_EQ(backend->sprites().cachedTextures(), 0u);
}

// A new screen's backdrop takes the place of the old one's at once, rather than a few seconds
// later: a backdrop is the size of the window, and two of them beside the new screen's pictures
// are what a screen change would peak at. Other pictures wait their few seconds as before.
TEST_F(SpriteMemory, AScreensBackdropIsGivenBackAsAnotherBackdropIsDrawn) {
    const RectF whole{-2.f, -1.f, float(kWidth) + 3.f, float(kHeight) + 3.f};  // drawn as 323 x 183
    const RectF shortByAPixel{0.f, 0.f, float(kWidth) - 0.5f, float(kHeight) + 7.f};  // 319 x 187
    const std::size_t backdrop = 323 * 183 * 4;
    auto drawFrame = [&](std::initializer_list<std::pair<const char*, RectF>> draws) {
        backend->beginFrame({0, 0, 0, 1});
        for (const auto& [sprite, dst] : draws) backend->drawSprite({sprite, dst, 0.f, {}, false, {}});
        backend->endFrame();
    };
    drawFrame({{kHalvesSvg, whole}, {kGlowSvg, {10.f, 10.f, 81.f, 41.f}}});
    ASSERT_EQ(backend->sprites().fittedTextures(), 2u);
    drawFrame({{kGlowSvg, whole}});
    EXPECT_EQ(backend->sprites().fittedTextures(), 2u) << "the new backdrop and the small picture, for now";
    EXPECT_EQ(backend->sprites().textureBytes(), backdrop + 81 * 41 * 4) << "the old backdrop is gone";
    // Both drawn in one frame (one screen fading into the other): both stay.
    drawFrame({{kHalvesSvg, whole}, {kGlowSvg, whole}});
    drawFrame({{kGlowSvg, whole}, {kHalvesSvg, whole}});
    EXPECT_EQ(backend->sprites().textureBytes(), 2 * backdrop + 81 * 41 * 4);
    // A backdrop fitted to the window's width that falls short of its edge by a pixel is one too.
    drawFrame({{kHalvesSvg, shortByAPixel}});
    EXPECT_EQ(backend->sprites().textureBytes(), std::size_t(319 * 187 * 4) + 81 * 41 * 4);
}

TEST_F(SpriteMemory, PicturesNotDrawnForAFewSecondsAreGivenBack) {
    for (int i = 0; i < 4; ++i) draw(kHalvesSvg, {10.f + float(i), 10.f, 81.f, 41.f});
    draw(kGlowSvg, {0.f, 0.f, 50.f, 30.f});
    ASSERT_GT(backend->sprites().fittedTextures() + backend->sprites().cachedTextures(), 1u);
    // Another screen, drawn frame after frame.
    for (int i = 0; i < 200; ++i) draw(kGlowSvg, {float(i % 7), 0.f, 50.f, 30.f});
    EXPECT_EQ(backend->sprites().fittedTextures(), 0u) << "the first screen's picture is gone";
    EXPECT_EQ(backend->sprites().cachedTextures(), 1u) << "what is drawn stays";
}

}  // namespace
}  // namespace platform::sdl::test
