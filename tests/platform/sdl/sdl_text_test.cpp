// Labels through SDL2_ttf: drawn inside their box, aligned and wrapped, rich runs, and the
// texture cache that keeps unchanged labels from being rendered again.
#include "sdl_fixture.h"

#include "platform/sdl/text_layout.h"

namespace platform::sdl::test {
namespace {

// Labels are drawn between beginFrame and endFrame, then checked through the pixels of frame(),
// where whatever differs from the black clear colour counts as ink. Line breaking and widths are
// checked without drawing, by giving a FontCache and runs to layoutText. The cache tests read the
// counters of backend->texts() before and after further frames, so what matters there is which
// draws add a render or a texture. The last test makes its own backend, because it needs an asset
// folder without fonts.
const Rgb kBlack{0, 0, 0};

// One white run of regular weight at 24 px. The source is left at its default, so a test about
// labels that change their text sets it itself.
TextDraw label(std::string text, RectF box, TextAlign align = TextAlign::Center) {
    TextDraw d;
    d.runs = {{std::move(text), {1.f, 1.f, 1.f, 1.f}, false}};
    d.sizePx = 24.f;
    d.box = box;
    d.align = align;
    return d;
}

// The left-most and right-most columns with ink in a band of rows, or {-1,-1}.
std::pair<int, int> inkColumns(const Picture& p, int y0, int y1) {
    int lo = -1, hi = -1;
    // Rows run from y0 up to but not including y1: 10 and 50 look at rows 10 to 49. The first
    // inked column sets lo once, while hi moves on with each later one.
    for (int x = 0; x < p.width; ++x)
        if (pixelsDifferentFrom(p, kBlack, x, y0, 1, y1 - y0) > 0) {
            if (lo < 0) lo = x;
            hi = x;
        }
    return {lo, hi};
}

TEST_F(SdlWindowTest, LabelInkStaysInsideItsBoxInItsColour) {
    backend->beginFrame({0, 0, 0, 1});
    TextDraw d = label("Credit 1200", {20.f, 40.f, 280.f, 60.f});
    d.runs[0].color = {1.f, 0.8f, 0.f, 1.f};
    backend->drawText(d);
    backend->endFrame();
    Picture p = frame();
    // The count in the box and the count in the whole window must be equal, so a single inked
    // pixel outside the box fails the test.
    int inside = pixelsDifferentFrom(p, kBlack, 20, 40, 280, 60);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(pixelsDifferentFrom(p, kBlack, 0, 0, kWidth, kHeight), inside);
    // Somewhere the glyphs are solid, in the label's colour.
    bool solid = false;
    // Glyph edges are blended with the black behind them, so one solid pixel is enough. The colour
    // 1, 0.8, 0 becomes 255, 204, 0, with 3 levels allowed for rounding.
    for (int y = 40; y < 100 && !solid; ++y)
        for (int x = 20; x < 300 && !solid; ++x) solid = near(at(p, x, y), {255, 204, 0}, 3);
    EXPECT_TRUE(solid);
}

TEST_F(SdlWindowTest, AlignmentPlacesTheLineInTheBox) {
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        backend->beginFrame({0, 0, 0, 1});
        backend->drawText(label("WIN", {10.f, 10.f, 300.f, 40.f}, align));
        backend->endFrame();
        auto [lo, hi] = inkColumns(frame(), 10, 50);
        // Without ink both ends are -1, which would pass the two checks for Left, so an empty
        // picture has to stop the test here.
        ASSERT_GE(lo, 0);
        if (align == TextAlign::Left) {
            EXPECT_LE(lo, 14);
            EXPECT_LT(hi, 120);
        } else if (align == TextAlign::Right) {
            EXPECT_GE(hi, 304);
            EXPECT_GT(lo, 200);
        } else {
            // The box runs from 10 to 310, so its middle is 160. The tolerance leaves room for the
            // blank space glyphs have at their sides.
            EXPECT_NEAR((lo + hi) / 2.0, 160.0, 4.0);
        }
    }
}

TEST_F(SdlWindowTest, WrappingBreaksAtSpacesAndNewlines) {
    Vec2 one = backend->measureText({{"Spin", {}, false}}, "", 24.f);
    Vec2 two = backend->measureText({{"Spin\nagain", {}, false}}, "", 24.f);
    EXPECT_GT(one.x, 20.f);
    // A newline alone makes the second line: the height doubles though no width limit is given.
    EXPECT_NEAR(two.y, 2 * one.y, 1.f);

    FontCache fonts(testAssets().string());
    // The same sentence is laid out twice and only the width limit differs, so the extra lines of
    // the second layout come from wrapping alone.
    TextLayout wide = layoutText(fonts, {{"the cats count the losing spins", {}, false}}, "", 24, 1000);
    TextLayout narrow = layoutText(fonts, {{"the cats count the losing spins", {}, false}}, "", 24, 120);
    ASSERT_EQ(wide.lines.size(), 1u);
    ASSERT_GT(narrow.lines.size(), 2u);
    for (const LaidLine& line : narrow.lines) {
        EXPECT_LE(line.width, 120);
        ASSERT_FALSE(line.pieces.empty());
        EXPECT_NE(line.pieces.front().text, " ");  // a wrapped line does not begin with a space
    }
    // A word wider than the box keeps a line of its own rather than being lost.
    TextLayout tight = layoutText(fonts, {{"a enormously b", {}, false}}, "", 24, 40);
    // The lines are "a", "enormously" and "b": the long word is neither split nor joined to its
    // neighbours, even though it exceeds the limit of 40.
    ASSERT_EQ(tight.lines.size(), 3u);
    EXPECT_EQ(tight.lines[1].pieces.front().text, "enormously");

    backend->beginFrame({0, 0, 0, 1});
    TextDraw d = label("the cats count the losing spins", {100.f, 20.f, 120.f, 140.f});
    backend->drawText(d);
    backend->endFrame();
    Picture p = frame();
    // The box covers columns 100 to 219 of a window 320 wide, so the 100 columns on either side of
    // it must stay black.
    EXPECT_EQ(pixelsDifferentFrom(p, kBlack, 0, 0, 100, kHeight), 0);
    EXPECT_EQ(pixelsDifferentFrom(p, kBlack, 220, 0, 100, kHeight), 0);
}

TEST_F(SdlWindowTest, RichRunsKeepTheirColoursAndWeightOnOneBaseline) {
    FontCache fonts(testAssets().string());
    TextLayout regular = layoutText(fonts, {{"BONUS", {}, false}}, "", 24, 0);
    TextLayout bold = layoutText(fonts, {{"BONUS", {}, true}}, "", 24, 0);
    EXPECT_GT(bold.width, regular.width);

    backend->beginFrame({0, 0, 0, 1});
    TextDraw d;
    d.runs = {{"RED ", {1.f, 0.f, 0.f, 1.f}, false}, {"BLUE", {0.f, 0.f, 1.f, 1.f}, true}};
    d.sizePx = 30.f;
    d.box = {0.f, 0.f, float(kWidth), float(kHeight)};
    backend->drawText(d);
    backend->endFrame();
    Picture p = frame();
    // redCols and blueCols count pixels, not columns. The smallest x of each colour shows the
    // order of the runs, and the largest y shows where their letters end.
    int redCols = 0, blueCols = 0, redMinX = kWidth, blueMinX = kWidth;
    int redBottom = 0, blueBottom = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = at(p, x, y);
            // Only strongly coloured pixels count; the dim ones at glyph edges are passed over,
            // which is why the two bottoms may differ by one row.
            if (c[0] > 200 && c[2] < 40) ++redCols, redMinX = std::min(redMinX, x), redBottom = std::max(redBottom, y);
            if (c[2] > 200 && c[0] < 40) ++blueCols, blueMinX = std::min(blueMinX, x), blueBottom = std::max(blueBottom, y);
        }
    EXPECT_GT(redCols, 50);
    EXPECT_GT(blueCols, 50);
    EXPECT_LT(redMinX, blueMinX);
    EXPECT_NEAR(redBottom, blueBottom, 1);  // capitals without descenders end on the baseline
}

TEST_F(SdlWindowTest, UnchangedLabelsAreNotRenderedAgain) {
    TextCache& texts = backend->texts();
    TextDraw d = label("1200", {0.f, 0.f, 200.f, 40.f});
    auto drawFrame = [&](const TextDraw& t) {
        backend->beginFrame({0, 0, 0, 1});
        backend->drawText(t);
        backend->endFrame();
    };
    drawFrame(d);
    // Read after the first draw, which has to render the text, so that the draws below are
    // measured against a filled cache.
    std::size_t renders = texts.renders();
    drawFrame(d);
    TextDraw faded = d;
    faded.runs[0].color = {0.2f, 1.f, 0.2f, 0.5f};  // one colour for the label: tinted, not re-rendered
    drawFrame(faded);
    TextDraw moved = d;
    moved.box.x = 50.f;
    drawFrame(moved);
    EXPECT_EQ(texts.renders(), renders);
    // The tint reached the pixels: the faded label is greenish and dimmer.
    drawFrame(faded);
    // The faded label had to be drawn once more, because the frame before it held the moved label
    // in white.
    Picture p = frame();
    // Over black at half opacity, green 1.0 gives about 128 and red 0.2 about 26, hence the range
    // 100 to 140 for green and the limit of 40 for red.
    int green = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (at(p, x, y)[1] > 100 && at(p, x, y)[1] < 140 && at(p, x, y)[0] < 40) ++green;
    EXPECT_GT(green, 10);

    TextDraw changed = d;
    changed.runs[0].text = "1201";
    drawFrame(changed);
    EXPECT_EQ(texts.renders(), renders + 1);
}

// A countdown that shows a new text every second keeps one texture, not one per text it showed;
// a label that shares its text with it keeps that texture while it still shows it.
TEST_F(SdlWindowTest, ALabelWhoseTextKeepsChangingKeepsOneTexture) {
    TextCache& texts = backend->texts();
    // The texture counts below are exact, so the cache has to start empty.
    texts.clear();
    TextDraw title = label("Credits", {0.f, 50.f, 200.f, 40.f});
    title.source = 1;
    TextDraw twin = label("WAIT 2h0m0s", {0.f, 100.f, 200.f, 40.f});
    twin.source = 2;
    // The empty text is a placeholder, replaced before the first frame. The three sources differ,
    // so the twin and the countdown are separate labels even while their texts agree.
    TextDraw countdown = label("", {0.f, 0.f, 200.f, 40.f});
    countdown.source = 3;
    auto drawFrame = [&](std::initializer_list<const TextDraw*> draws) {
        backend->beginFrame({0, 0, 0, 1});
        for (const TextDraw* t : draws) backend->drawText(*t);
        backend->endFrame();
    };
    countdown.runs[0].text = "WAIT 2h0m0s";
    drawFrame({&title, &twin, &countdown});
    EXPECT_EQ(texts.cachedTextures(), 2u) << "the twin and the countdown share one";
    // Runs through 199 texts, from 1h59m59s for 7199 down to 1h56m41s for 7001. If each kept its
    // texture, there would be 201 at the end instead of 3.
    for (int s = 7199; s > 7000; --s) {
        countdown.runs[0].text = "WAIT " + std::to_string(s / 3600) + "h" + std::to_string(s % 3600 / 60) + "m" +
                                 std::to_string(s % 60) + "s";
        drawFrame({&title, &twin, &countdown});
    }
    EXPECT_EQ(texts.cachedTextures(), 3u) << "the title, the twin's text and the countdown's current one";
    const std::size_t renders = texts.renders();
    drawFrame({&title, &twin, &countdown});
    EXPECT_EQ(texts.renders(), renders) << "the labels that stay the same are not rendered again";
}

// The labels of a screen no longer open go with their textures once another screen has been
// drawn for a few seconds; the labels drawn meanwhile stay.
TEST_F(SdlWindowTest, LabelsNotDrawnForAFewSecondsAreGivenBack) {
    TextCache& texts = backend->texts();
    texts.clear();
    const TextDraw title = label("First screen", {0.f, 0.f, 200.f, 40.f});
    const TextDraw line = label("and its second line", {0.f, 50.f, 300.f, 40.f});
    TextDraw other = label("Another", {0.f, 100.f, 200.f, 40.f});
    auto drawFrame = [&](std::initializer_list<const TextDraw*> draws) {
        backend->beginFrame({0, 0, 0, 1});
        for (const TextDraw* t : draws) backend->drawText(*t);
        backend->endFrame();
    };
    drawFrame({&title, &line});
    ASSERT_EQ(texts.cachedTextures(), 2u);
    const std::size_t firstScreen = texts.textureBytes();
    // The bound is 4608 bytes, two squares of 24 by 24 pixels at four bytes a pixel.
    EXPECT_GT(firstScreen, std::size_t(2 * 24 * 24 * 4)) << "two labels of a few letters each";
    for (int i = 0; i < 200; ++i) {
        // The position runs through 0 to 6 and starts again, so it differs from the frame before
        // each time, while the text stays the same and needs no new texture.
        other.box.x = float(i % 7);  // a frame that changes, so it is drawn
        drawFrame({&other});
    }
    EXPECT_EQ(texts.cachedTextures(), 1u) << "only the label still drawn";
    EXPECT_GT(texts.textureBytes(), 0u);
    EXPECT_LT(texts.textureBytes(), firstScreen);
    const std::size_t renders = texts.renders();
    drawFrame({&title, &line});
    // One render for each of the two labels, which shows that their textures had really gone and
    // were not merely left out of the count.
    EXPECT_EQ(texts.renders(), renders + 2) << "drawn again, they are rendered again";
}

TEST_F(SdlWindowTest, MissingFontFallsBackToTheDefault) {
    backend->beginFrame({0, 0, 0, 1});
    TextDraw d = label("Hello", {0.f, 0.f, 200.f, 60.f});
    // The name leads to no font file, yet the label must still leave ink.
    d.font = "fonts/not-there.ttf";
    backend->drawText(d);
    backend->endFrame();
    EXPECT_GT(pixelsDifferentFrom(frame(), kBlack, 0, 0, 200, 60), 50);
}

TEST(SdlFonts, NoFontAtAllDrawsNothingAndMeasuresZero) {
    // The last argument 0 keeps a driver already set in the environment. It has to come before
    // create, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlBackendOptions options;
    options.windowSize = {64, 64};
    options.assetRoot = (testAssets() / "art").string();  // no fonts here
    auto backend = SdlBackend::create(options);
    // A missing font must not keep the backend from starting; only text is lost.
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->measureText({{"Hi", {}, false}}, "", 20.f).x, 0.f);
    backend->beginFrame({0, 0, 0, 1});
    backend->drawText(label("Hi", {0.f, 0.f, 64.f, 64.f}));
    backend->endFrame();
    EXPECT_EQ(pixelsDifferentFrom(backend->capture({0, 0, 64, 64}), kBlack, 0, 0, 64, 64), 0);
}

}  // namespace
}  // namespace platform::sdl::test
