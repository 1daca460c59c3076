// Pictures made at run time, drawn in the offscreen window from memory and read back.
#include "sdl_fixture.h"

#include "platform/loop/app.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/render/runtime_picture.h"

namespace platform::sdl::test {
namespace {

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// 20 x 10 pixels in four quarters: red, green on top; blue, white below; and one odd pixel so
// a picture drawn the wrong way round or shifted shows.
std::shared_ptr<Picture> quarters() {
    auto p = std::make_shared<Picture>();
    p->width = 20;
    p->height = 10;
    p->rgb.resize(20 * 10 * 3);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const Rgb c = y < 5 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kWhite);
            for (int i = 0; i < 3; ++i) p->pixel(x, y)[i] = static_cast<std::uint8_t>(c[i]);
        }
    std::uint8_t* odd = p->pixel(1, 1);
    odd[0] = 10, odd[1] = 20, odd[2] = 30;
    return p;
}

std::shared_ptr<Picture> plain(int w, int h, Rgb c) {
    auto p = std::make_shared<Picture>();
    p->width = w;
    p->height = h;
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 3; ++k) p->rgb.push_back(static_cast<std::uint8_t>(c[k]));
    return p;
}

void drawOnly(SdlBackend& b, const std::string& sprite, RectF dst) {
    b.beginFrame({0, 0, 0, 1});
    b.drawSprite({sprite, dst, 0.f, {}, false, {}});
    b.endFrame();
}

TEST_F(SdlWindowTest, ARuntimePictureDrawnAtItsSizeReadsBackItsOwnPixels) {
    const auto source = quarters();
    auto picture = RuntimePicture::make(source);
    ASSERT_TRUE(picture);
    EXPECT_EQ(backend->spriteSize(picture->sprite()), (SizeI{20, 10}));
    EXPECT_EQ(backend->sprites().runtimeTextures(), 1u);

    drawOnly(*backend, picture->sprite(), {30.f, 40.f, 20.f, 10.f});
    Picture p = frame();
    int mismatches = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            mismatches += at(p, 30 + x, 40 + y) != at(*source, x, y);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(pixelsDifferentFrom(p, kBlack, 0, 0, kWidth, 40), 0);  // nothing above it

    // Scaled up four times: each quarter lands where it belongs.
    drawOnly(*backend, picture->sprite(), {100.f, 50.f, 80.f, 40.f});
    p = frame();
    EXPECT_TRUE(near(at(p, 120, 60), kRed));
    EXPECT_TRUE(near(at(p, 160, 60), kGreen));
    EXPECT_TRUE(near(at(p, 120, 80), kBlue));
    EXPECT_TRUE(near(at(p, 160, 80), kWhite));
}

TEST_F(SdlWindowTest, AReleasedRuntimePictureIsNoLongerDrawnAndItsTextureIsGone) {
    auto picture = RuntimePicture::make(plain(8, 8, kGreen));
    ASSERT_TRUE(picture);
    const std::string sprite = picture->sprite();
    picture.reset();
    EXPECT_EQ(backend->sprites().runtimeTextures(), 0u);
    EXPECT_EQ(backend->spriteSize(sprite), (SizeI{0, 0}));
    drawOnly(*backend, sprite, {10.f, 10.f, 40.f, 40.f});
    EXPECT_EQ(pixelsDifferentFrom(frame(), kBlack, 0, 0, kWidth, kHeight), 0);
}

TEST_F(SdlWindowTest, AnImageShowsEachNewPictureAndTheWindowRedrawsForIt) {
    App app(*backend);
    auto& obj = windowFillingObject(app, "Shot");
    auto& image = obj.add<Image>();
    image.setPicture(plain(16, 9, kRed));
    app.frame();
    EXPECT_TRUE(near(at(frame(), kWidth / 2, kHeight / 2), kRed));

    // The same image, a new picture: a new name, so the unchanged-frame check cannot keep the
    // old one on screen, and the old texture goes.
    image.setPicture(plain(16, 9, kBlue));
    app.frame();
    EXPECT_TRUE(near(at(frame(), kWidth / 2, kHeight / 2), kBlue));
    EXPECT_EQ(backend->sprites().runtimeTextures(), 1u);

    // Textures lost with the device are made again from the registered picture.
    backend->sprites().clear();
    drawOnly(*backend, image.sprite(), {0.f, 0.f, float(kWidth), float(kHeight)});
    EXPECT_TRUE(near(at(frame(), 5, 5), kBlue));
}

TEST_F(SdlWindowTest, APictureMadeBeforeTheWindowIsHandedToIt) {
    backend.reset();
    auto picture = RuntimePicture::make(plain(4, 4, kWhite));
    ASSERT_TRUE(picture);
    SetUp();
    EXPECT_EQ(backend->spriteSize(picture->sprite()), (SizeI{4, 4}));
    drawOnly(*backend, picture->sprite(), {0.f, 0.f, 40.f, 40.f});
    EXPECT_TRUE(near(at(frame(), 20, 20), kWhite));
}

TEST_F(SdlWindowTest, FileNamesOutsideTheAssetFolderAreStillRefused) {
    // The runtime names do not open a way around the check on file names.
    const std::string outside = (testAssets() / kHalvesSvg).string();  // absolute
    EXPECT_EQ(backend->spriteSize(outside), (SizeI{0, 0}));
    EXPECT_EQ(backend->spriteSize("art/../art/test/halves.svg"), (SizeI{0, 0}));
    EXPECT_EQ(backend->spriteSize(kHalvesSvg), (SizeI{40, 20}));
    EXPECT_EQ(backend->spriteSize("runtime:0:0"), (SizeI{0, 0}));
}

}  // namespace
}  // namespace platform::sdl::test
