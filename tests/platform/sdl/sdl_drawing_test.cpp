// Sprites and fills drawn in the offscreen window, read back at known places.
#include "sdl_fixture.h"

#include "platform/loop/app.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/sdl/png_writer.h"

namespace platform::sdl::test {
namespace {

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

struct SpriteCase {
    const char* what;
    float rotation;
    bool flipX;
    Color color;
    Color clear;
    // Two probes, given as offsets from the sprite's centre, and what each should show.
    int ax, ay;
    Rgb a;
    int bx, by;
    Rgb b;
};

class SpriteDrawing : public SdlWindowTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteDrawing, ShowsTheSvgWhereAndHowItIsDrawn) {
    const SpriteCase& c = GetParam();
    // An 80x40 box centred at (140, 70): the red half on the left, the blue one on the right.
    backend->beginFrame(c.clear);
    backend->drawSprite({kHalvesSvg, {100.f, 50.f, 80.f, 40.f}, c.rotation, c.color, c.flipX, {}});
    backend->endFrame();
    Picture p = frame();
    EXPECT_TRUE(near(at(p, 140 + c.ax, 70 + c.ay), c.a)) << c.what << " first probe";
    EXPECT_TRUE(near(at(p, 140 + c.bx, 70 + c.by), c.b)) << c.what << " second probe";
    Rgb clear{int(c.clear.r * 255), int(c.clear.g * 255), int(c.clear.b * 255)};
    EXPECT_TRUE(near(at(p, 10, 10), clear)) << c.what << " background";
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, SpriteDrawing,
    ::testing::Values(
        SpriteCase{"plain", 0.f, false, {}, {0, 0, 0, 1}, -20, 0, kRed, 20, 0, kBlue},
        SpriteCase{"flipped", 0.f, true, {}, {0, 0, 0, 1}, -20, 0, kBlue, 20, 0, kRed},
        SpriteCase{"half turn", 180.f, false, {}, {0, 0, 0, 1}, -20, 0, kBlue, 20, 0, kRed},
        // Clockwise on screen: the left (red) end goes to the top.
        SpriteCase{"quarter turn", 90.f, false, {}, {0, 0, 0, 1}, 0, -25, kRed, 0, 25, kBlue},
        // The corners a turned sprite leaves stay background, even for an opaque picture.
        SpriteCase{"eighth turn", 45.f, false, {}, {0, 0, 0, 1}, -10, -10, kRed, -39, -19, kBlack},
        SpriteCase{"tinted", 0.f, false, {0.5f, 1.f, 1.f, 1.f}, {0, 0, 0, 1}, -20, 0, {128, 0, 0}, 20, 0, kBlue},
        SpriteCase{"half transparent over white", 0.f, false, {1.f, 1.f, 1.f, 0.5f}, {1, 1, 1, 1}, -20, 0,
                   {255, 128, 128}, 20, 0, {128, 128, 255}},
        SpriteCase{"invisible", 0.f, false, {1.f, 1.f, 1.f, 0.f}, {0, 0, 0, 1}, -20, 0, kBlack, 20, 0, kBlack}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SdlWindowTest, FillsPlainAndRoundedRectangles) {
    backend->beginFrame({0, 0, 0, 1});
    backend->drawFill({{10.f, 10.f, 60.f, 40.f}, {0.f, 1.f, 0.f, 1.f}, 0.f, {}});
    backend->drawFill({{100.f, 10.f, 100.f, 100.f}, {1.f, 1.f, 0.f, 1.f}, 30.f, {}});
    backend->drawFill({{10.f, 100.f, 40.f, 40.f}, {1.f, 1.f, 1.f, 0.5f}, 0.f, {}});  // over black: grey
    backend->endFrame();
    Picture p = frame();
    EXPECT_TRUE(near(at(p, 11, 11), {0, 255, 0}));
    EXPECT_TRUE(near(at(p, 68, 48), {0, 255, 0}));
    EXPECT_TRUE(near(at(p, 72, 30), kBlack));  // just right of the plain fill
    EXPECT_TRUE(near(at(p, 150, 60), {255, 255, 0}));
    EXPECT_TRUE(near(at(p, 101, 60), {255, 255, 0}));   // the middle of an edge is filled
    EXPECT_TRUE(near(at(p, 101, 11), kBlack));          // the corner is cut away
    EXPECT_TRUE(near(at(p, 198, 108), kBlack));
    EXPECT_TRUE(near(at(p, 30, 120), {128, 128, 128}));
}

TEST_F(SdlWindowTest, ClippedDrawsLeaveEverythingOutsideTheirBox) {
    backend->beginFrame({0, 0, 0, 1});
    // A fill and a sprite, each cut to a box smaller than itself, then an uncut fill after them.
    backend->drawFill({{10.f, 10.f, 100.f, 100.f}, {0.f, 1.f, 0.f, 1.f}, 0.f, RectF{30.f, 30.f, 40.f, 40.f}});
    backend->drawSprite({kHalvesSvg, {120.f, 10.f, 80.f, 40.f}, 0.f, {}, false, RectF{150.f, 10.f, 20.f, 40.f}});
    backend->drawFill({{10.f, 120.f, 20.f, 20.f}, {1.f, 0.f, 0.f, 1.f}, 0.f, {}});
    // A draw cut to nothing draws nothing.
    backend->drawFill({{200.f, 120.f, 20.f, 20.f}, {1.f, 0.f, 0.f, 1.f}, 0.f, RectF{200.f, 120.f, 0.f, 0.f}});
    backend->endFrame();
    Picture p = frame();
    EXPECT_TRUE(near(at(p, 50, 50), {0, 255, 0}));
    EXPECT_TRUE(near(at(p, 20, 20), kBlack));  // inside the fill, outside its box
    EXPECT_TRUE(near(at(p, 90, 90), kBlack));
    EXPECT_TRUE(near(at(p, 155, 30), kRed));   // the red half inside the box
    EXPECT_TRUE(near(at(p, 130, 30), kBlack)); // the red half outside it
    EXPECT_TRUE(near(at(p, 185, 30), kBlack)); // the blue half is all outside
    EXPECT_TRUE(near(at(p, 20, 130), kRed));   // the clip does not outlive its draw
    EXPECT_EQ(pixelsDifferentFrom(p, kBlack, 200, 120, 20, 20), 0);
}

TEST_F(SdlWindowTest, PngSpritesAndNaturalSizes) {
    // A 30x10 PNG: green on the left third, white elsewhere.
    Picture art;
    art.width = 30;
    art.height = 10;
    art.rgb.assign(30 * 10 * 3, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) art.pixel(x, y)[0] = art.pixel(x, y)[2] = 0;
    std::string error;
    ASSERT_TRUE(writePng(art, (testAssets() / "art/test/strip.png").string(), &error)) << error;

    EXPECT_EQ(backend->spriteSize("art/test/strip.png"), (SizeI{30, 10}));
    EXPECT_EQ(backend->spriteSize(kHalvesSvg), (SizeI{40, 20}));
    backend->beginFrame({0, 0, 0, 1});
    backend->drawSprite({"art/test/strip.png", {0.f, 0.f, 90.f, 30.f}, 0.f, {}, false, {}});
    backend->endFrame();
    Picture p = frame();
    EXPECT_TRUE(near(at(p, 10, 15), {0, 255, 0}));
    EXPECT_TRUE(near(at(p, 70, 15), {255, 255, 255}));
}

TEST_F(SdlWindowTest, MissingSpritesDrawNothingAndTheFrameGoesOn) {
    backend->beginFrame({0, 0, 0, 1});
    for (const char* name : {"art/none/missing.svg", "../outside.svg", "/etc/passwd", ""})
        backend->drawSprite({name, {0.f, 0.f, 100.f, 100.f}, 0.f, {}, false, {}});
    backend->drawFill({{150.f, 0.f, 10.f, 10.f}, {1.f, 0.f, 0.f, 1.f}, 0.f, {}});
    backend->endFrame();
    Picture p = frame();
    EXPECT_EQ(pixelsDifferentFrom(p, kBlack, 0, 0, 100, 100), 0);
    EXPECT_TRUE(near(at(p, 155, 5), kRed));
    EXPECT_EQ(backend->spriteSize("art/none/missing.svg"), (SizeI{0, 0}));
}

TEST_F(SdlWindowTest, SvgRastersAreSharedBetweenCloseSizesAndRedoneForOthers) {
    SpriteCache& sprites = backend->sprites();
    auto drawFrame = [&](std::vector<SpriteDraw> draws) {
        backend->beginFrame({0, 0, 0, 1});
        for (const SpriteDraw& d : draws) backend->drawSprite(d);
        backend->endFrame();
    };
    drawFrame({{kHalvesSvg, {0.f, 0.f, 100.f, 50.f}, 0.f, {}, false, {}}});
    std::size_t first = sprites.rasterisations();
    EXPECT_EQ(first, 1u);
    drawFrame({{kHalvesSvg, {0.f, 0.f, 101.f, 50.f}, 0.f, {}, false, {}},
               {kHalvesSvg, {5.f, 5.f, 100.f, 50.f}, 45.f, {0, 1, 0, 1}, true, {}}});
    EXPECT_EQ(sprites.rasterisations(), first);
    drawFrame({{kHalvesSvg, {0.f, 0.f, 200.f, 100.f}, 0.f, {}, false, {}}});
    EXPECT_EQ(sprites.rasterisations(), first + 1);
    EXPECT_EQ(sprites.cachedTextures(), 2u);
}

TEST_F(SdlWindowTest, AFramesMissingPicturesAreMadeTogetherAndDrawnAsIfMadeInTurn) {
    SpriteCache& sprites = backend->sprites();
    const std::string halves = kHalvesSvg, glow = kGlowSvg, missing = "art/none/missing.svg";
    const std::vector<SpriteDraw> draws{{halves, {0.f, 0.f, 100.f, 50.f}, 0.f, {}, false, {}},
                                        {glow, {100.f, 0.f, 150.f, 90.f}, 0.f, {}, false, {}},
                                        {halves, {0.f, 60.f, 200.f, 100.f}, 30.f, {}, false, {}},
                                        {glow, {210.f, 100.f, 50.f, 30.f}, 0.f, {0.5f, 1.f, 1.f, 0.7f}, false, {}},
                                        {missing, {0.f, 0.f, 20.f, 20.f}, 0.f, {}, false, {}}};
    auto drawFrame = [&](std::size_t count) {
        backend->beginFrame({0, 0, 0, 1});
        for (std::size_t i = 0; i < count; ++i) backend->drawSprite(draws[i]);
        backend->endFrame();
    };
    // One at a time: each frame has one picture to make, made where it is drawn.
    for (std::size_t i = 1; i <= draws.size(); ++i) drawFrame(i);
    ASSERT_EQ(sprites.rasterisations(), 4u);
    const Picture inTurn = frame();

    sprites.clear();
    std::vector<SpriteCache::Wanted> wanted;
    for (const SpriteDraw& d : draws) wanted.push_back({&d.sprite, d.dst.w, d.dst.h});
    sprites.makeReady(wanted);
    EXPECT_EQ(sprites.rasterisations(), 8u) << "the four rasters made at once";
    EXPECT_EQ(sprites.cachedTextures(), 0u) << "textures are made when drawn";
    drawFrame(draws.size());
    EXPECT_EQ(sprites.rasterisations(), 8u) << "drawn from what was made";
    EXPECT_TRUE(frame().rgb == inTurn.rgb);
}

// A picture kept at one size, or one that appears, is copied once stretched to it, and the copy
// shows exactly what the stretch showed; a picture that changes size gets no copy of each size,
// and one cut by a clip box keeps its raster.
struct SteadyCase {
    const char* what;
    Color color;
    Color clear;
};

class SteadySizes : public SdlWindowTest, public ::testing::WithParamInterface<SteadyCase> {};

TEST_P(SteadySizes, GetAStretchedCopyThatLooksTheSame) {
    const SteadyCase& c = GetParam();
    SpriteCache& sprites = backend->sprites();
    const RectF box{7.5f, 9.3f, 101.4f, 50.6f};  // drawn as 101 x 50, the raster is 104 x 52
    int frames = 0;
    auto drawFrame = [&](RectF glow, ClipBox clip = {}) {
        backend->beginFrame(c.clear);
        backend->drawSprite({kGlowSvg, glow, 0.f, c.color, false, {}});
        backend->drawSprite({kHalvesSvg, {200.f, 100.f, 61.f, 33.f}, 0.f, c.color, false, clip});
        // A fill that changes, so that every frame is drawn; the same on the first and the last.
        backend->drawFill({{0.f, 170.f, float(1 + frames++ % 2), 5.f}, {1, 0, 0, 1}, 0.f, {}});
        backend->endFrame();
    };
    // The stretch as the renderer draws it: the glow appears at one size, then changes size.
    drawFrame({box.x, box.y, box.w + 1.f, box.h});
    drawFrame(box);
    const Picture stretched = frame();
    const std::size_t copies = sprites.fittedTextures();
    for (int i = 0; i < 4; ++i) drawFrame(box);
    EXPECT_EQ(sprites.fittedTextures(), copies + 1) << c.what << ": a copy once it keeps its size";
    EXPECT_TRUE(frame().rgb == stretched.rgb) << c.what << ": the copy draws other pixels than the stretch";

    sprites.clear();
    const std::size_t ahead = sprites.fittedAhead();
    drawFrame(box);
    EXPECT_EQ(sprites.fittedTextures(), 2u) << c.what << ": pictures that appear are copied at once";
    EXPECT_EQ(sprites.fittedAhead(), ahead + 2) << c.what << ": stretched where they were rasterised, off the drawing thread";
    drawFrame(box);
    EXPECT_TRUE(frame().rgb == stretched.rgb) << c.what << ": the copy made at once draws what the stretch drew";

    sprites.clear();
    for (int i = 0; i < 6; ++i) drawFrame({box.x, box.y, box.w + float(i), box.h + float(i)}, RectF{210.f, 100.f, 40.f, 33.f});
    EXPECT_EQ(sprites.fittedTextures(), 1u) << c.what << ": a size that changes every frame is copied only as it appears, "
                                                           "a draw cut by its clip not at all";
}

INSTANTIATE_TEST_SUITE_P(Sdl, SteadySizes,
                         ::testing::Values(SteadyCase{"plain", {}, {0, 0, 0, 1}},
                                           SteadyCase{"tinted and half transparent over white",
                                                      {0.5f, 1.f, 0.8f, 0.5f}, {1, 1, 1, 1}}),
                         [](const auto& info) { return info.index == 0 ? std::string("plain") : std::string("tinted"); });

TEST_F(SdlWindowTest, StretchedCopiesNotDrawnForAWhileAreDropped) {
    SpriteCache& sprites = backend->sprites();
    int frames = 0;
    auto drawFrame = [&](bool glow) {
        backend->beginFrame({0, 0, 0, 1});
        if (glow) backend->drawSprite({kGlowSvg, {0.f, 0.f, 101.f, 61.f}, 0.f, {}, false, {}});
        // A fill that changes, so every frame is drawn.
        backend->drawFill({{0.f, 100.f, float(1 + frames++ % 50), 10.f}, {1, 0, 0, 1}, 0.f, {}});
        backend->endFrame();
    };
    for (int i = 0; i < 5; ++i) drawFrame(true);
    ASSERT_EQ(sprites.fittedTextures(), 1u);
    for (int i = 0; i < 100; ++i) drawFrame(false);
    EXPECT_EQ(sprites.fittedTextures(), 1u) << "kept across a short pause";
    for (int i = 0; i < 200; ++i) drawFrame(false);
    EXPECT_EQ(sprites.fittedTextures(), 0u);
}

TEST_F(SdlWindowTest, AnImagesLaterPicturesAreMadeReadyOffTheFrameAtTheSizeItIsDrawn) {
    App app(*backend);
    auto& cell = windowFillingObject(app, "Cell");
    auto& image = cell.add<Image>(kHalvesSvg);
    image.prepareSprites({"art/none/missing.svg", kHalvesSvg, kGlowSvg, kHalvesSvg});
    SpriteCache& sprites = backend->sprites();
    app.frame();
    sprites.finishPreparing();
    EXPECT_EQ(sprites.rasterisations(), 2u) << "the picture shown, and one made ready";
    EXPECT_EQ(sprites.prepared(), 2u) << "a missing one and a second ask are passed over";
    app.frame();
    EXPECT_EQ(sprites.preparing(), 0u);
    const std::size_t stretched = sprites.copiesStretched();
    image.setSprite(kGlowSvg);
    app.frame();
    EXPECT_EQ(sprites.rasterisations(), 2u) << "shown without rasterising it in its frame";
    EXPECT_EQ(sprites.copiesStretched(), stretched) << "nor stretching it";
    EXPECT_FALSE(image.hasSpritesToPrepare());
}

// The clear colour is left out only under a first draw that paints the whole window opaquely;
// anything less shows the clear colour, never the frame before.
// A screen to come has its pictures made on threads of their own while the open one is shown:
// its first frame reads and rasterises nothing, and shows what it shows when made in that frame.
// A picture both screens show (their backdrop) is made once, for the first that draws it.
TEST_F(SdlWindowTest, TheNextScreensPicturesAreMadeWhileTheOpenOneIsShown) {
    struct Piece {
        const char* sprite;
        Vec2 from, to;  // anchors, fractions of the window
    };
    const auto screen = [](std::vector<Piece> pieces) {
        return [pieces](GameObject& root) {
            GameObject& layer = root.addUiChild("Layer");
            layer.add<Canvas>(CanvasMode::Overlay);
            for (const Piece& p : pieces) {
                GameObject& o = layer.addUiChild(p.sprite);
                o.rect().anchorMin = p.from;
                o.rect().anchorMax = p.to;
                o.rect().sizeDelta = {0.f, 0.f};
                o.add<Image>(p.sprite);
            }
        };
    };
    const Piece backdrop{kGlowSvg, {0.f, 0.f}, {1.f, 1.f}};
    App app(*backend);
    app.screens().add("Start", screen({backdrop, {kHalvesSvg, {0.1f, 0.1f}, {0.3f, 0.2f}}}));
    app.screens().add("Next", screen({backdrop, {kHalvesSvg, {0.5f, 0.5f}, {0.93f, 0.77f}},
                                      {kGlowSvg, {0.6f, 0.1f}, {0.7f, 0.3f}}}));
    SpriteCache& sprites = backend->sprites();
    app.openScreen("Start");
    app.frame();
    app.prepareScreen("Next", nullptr);
    EXPECT_TRUE(app.scene().screenRoot().childCount() == 1) << "the screen built aside is gone at once";
    app.frame();
    const std::size_t made = sprites.madeForFrames();
    app.openScreen("Next");
    app.frame();
    EXPECT_EQ(sprites.madeForFrames(), made) << "the first frame of the next screen made a picture";
    EXPECT_EQ(sprites.madeAhead(), 2u) << "its two pictures not shown before";
    const Picture ahead = frame();

    sprites.clear();
    app.openScreen("Start");
    app.frame();
    app.openScreen("Next");
    app.frame();
    EXPECT_GT(sprites.madeForFrames(), made) << "made by the frame that draws them";
    EXPECT_TRUE(frame().rgb == ahead.rgb) << "pictures made ahead look otherwise";
}

TEST_F(SdlWindowTest, TheWindowIsClearedUnlessAnOpaqueBackdropCoversIt) {
    struct Case {
        const char* what;
        RectF dst;
        ClipBox clip;
        int x, y;  // a pixel that shows the clear colour
    };
    const Case cases[] = {
        {"a pixel short on the right", {0.f, 0.f, 319.5f, 180.f}, {}, 319, 90},
        {"a pixel short at the top", {0.f, 1.2f, 320.f, 180.f}, {}, 100, 0},
        {"cut by a clip", {0.f, 0.f, 320.f, 180.f}, RectF{0.f, 0.f, 300.f, 180.f}, 310, 90},
    };
    for (const Case& c : cases) {
        backend->beginFrame({0, 0, 0, 1});
        backend->drawFill({{0.f, 0.f, float(kWidth), float(kHeight)}, {1, 1, 1, 1}, 0.f, {}});
        backend->endFrame();
        backend->beginFrame({0, 1, 0, 1});
        backend->drawSprite({kHalvesSvg, c.dst, 0.f, {}, false, c.clip});
        backend->endFrame();
        EXPECT_TRUE(near(at(frame(), c.x, c.y), {0, 255, 0})) << c.what;
    }
    // Half transparent over the window: over the clear colour, not over the last frame's white.
    backend->beginFrame({0, 1, 0, 1});
    backend->drawSprite({kHalvesSvg, {0.f, 0.f, 320.f, 180.f}, 0.f, {1, 1, 1, 0.5f}, false, {}});
    backend->endFrame();
    EXPECT_TRUE(near(at(frame(), 40, 90), {128, 128, 0}));
    // Covered: the backdrop is all there is.
    backend->beginFrame({0, 1, 0, 1});
    backend->drawSprite({kHalvesSvg, {-0.5f, 0.f, 321.f, 180.5f}, 0.f, {}, false, {}});
    backend->endFrame();
    const Picture covered = frame();
    EXPECT_EQ(pixelsDifferentFrom(covered, kRed, 0, 0, 150, kHeight), 0);
    EXPECT_EQ(pixelsDifferentFrom(covered, kBlue, 170, 0, 150, kHeight), 0);
}

}  // namespace
}  // namespace platform::sdl::test
