// Pictures asked to be made ready ahead (Image::prepareSprites) are made on the sprite cache's
// own thread, read from the disk or rasterised and stretched to the size they are drawn at, so
// the frame that first shows one does no picture work of its own.
#include "sdl_fixture.h"

#include "platform/loop/app.h"
#include "platform/ui/image.h"
#include "tests/support/temp_folder.h"

namespace platform::sdl::test {
namespace {

// A window on `cache` with a picture hidden in it, as a won line waits for its turn.
struct HiddenPicture {
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<App> app;
    GameObject* object = nullptr;
    Image* image = nullptr;

    explicit HiddenPicture(const std::filesystem::path& cache) {
        SdlBackendOptions options;
        options.windowSize = {320, 180};
        options.assetRoot = testAssets().string();
        options.spriteCacheFolder = cache;
        backend = SdlBackend::create(options);
        if (!backend) return;
        app = std::make_unique<App>(*backend);
        GameObject& back = windowFillingObject(*app, "Back");
        back.add<Image>().setColor({0.2f, 0.3f, 0.4f, 1.f});
        // A size the raster is not made at (rasters come in steps): drawn from a stretched copy.
        object = &back.addUiChild("Line", {101.f, 61.f});
        image = &object->add<Image>(kGlowSvg);
        object->hide();
    }
    SpriteCache& sprites() { return backend->sprites(); }
    Picture frame() { return backend->capture({0, 0, 320, 180}); }
};

struct Counts {
    std::size_t rasterised, read, stretched;
    explicit Counts(SpriteCache& s)
        : rasterised(s.rasterisations()), read(s.rasterStore().loaded()), stretched(s.copiesStretched()) {}
    bool operator==(const Counts&) const = default;
};

TEST(PreparedPictures, AHiddenPictureMadeReadyAheadIsShownWithoutPictureWorkInItsFrame) {
    testsupport::TempFolder cache{"vm-prepare"};
    // What the window shows when the picture is made in the frame that shows it.
    Picture expected;
    {
        HiddenPicture unasked({});
        ASSERT_TRUE(unasked.backend);
        unasked.app->frame();
        unasked.object->show();
        unasked.app->frame();
        ASSERT_EQ(unasked.sprites().fittedTextures(), 1u) << "drawn from a copy of its drawn size";
        expected = unasked.frame();
    }
    struct Case {
        const char* what;
        std::size_t rasterised, read;  // on the preparing thread
    };
    const Case cases[] = {
        {"a first start rasterises it", 1, 0},
        {"the next start reads what the first stored", 0, 1},
    };
    for (const Case& c : cases) {
        HiddenPicture run(cache.path());
        ASSERT_TRUE(run.backend);
        run.image->prepareSprites({kGlowSvg});
        run.app->frame();
        EXPECT_FALSE(run.image->hasSpritesToPrepare()) << c.what << ": asked for while hidden";
        run.sprites().finishPreparing();
        run.app->frame();  // a frame that draws nothing new takes it in
        EXPECT_EQ(run.sprites().prepared(), 1u) << c.what;
        EXPECT_EQ(run.sprites().rasterisations(), c.rasterised) << c.what;
        EXPECT_EQ(run.sprites().rasterStore().loaded(), c.read) << c.what;
        EXPECT_EQ(run.sprites().preparing(), 0u) << c.what;
        EXPECT_EQ(run.sprites().fittedTextures(), 1u) << c.what << ": its copy of the drawn size, made ahead";
        const Counts before(run.sprites());
        run.object->show();
        run.app->frame();
        EXPECT_EQ(Counts(run.sprites()), before) << c.what << ": no reading, rasterising or stretching in its frame";
        EXPECT_EQ(run.sprites().fittedTextures(), 1u) << c.what << ": drawn from that copy";
        const Picture shown = run.frame();
        EXPECT_EQ(shown.rgb, expected.rgb) << c.what << ": the very pixels the frame would have made";
    }
}

TEST(PreparedPictures, APictureShownInTheFrameThatAskedForItIsMadeOnce) {
    HiddenPicture run({});
    ASSERT_TRUE(run.backend);
    run.image->prepareSprites({kGlowSvg, kGlowSvg, "art/none/missing.svg"});
    run.object->show();
    run.app->frame();
    EXPECT_EQ(run.sprites().rasterisations(), 1u) << "waited for, or made here instead of on the thread, once";
    EXPECT_EQ(run.sprites().copiesStretched(), 0u);
    EXPECT_EQ(run.sprites().preparing(), 0u) << "taken in; a second ask and a missing picture passed over";
    run.sprites().finishPreparing();
    run.app->frame();
    EXPECT_EQ(run.sprites().rasterisations(), 1u);
}

}  // namespace
}  // namespace platform::sdl::test
