#include "services/social_share.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/scene/canvas.h"
#include "platform/headless/driver.h"
#include "platform/ui/image.h"
#include "platform/render/runtime_picture.h"
#include "platform/host/logs.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/share_sheet.h"
#include "platform/sdl/png_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using services::SocialShare;
using services::SocialShareOptions;

class SocialShareTest : public ::testing::Test {
protected:
    testsupport::TempFolder cache{"vm-cache"};
    phone::share::ShareStandIn sheet;  // the phone's sheet for this run: it starts with nothing shared
    platform::HeadlessDriver d{platform::HeadlessDriver::Options{{1080, 1920}, 1.0 / 60.0}};
    platform::host::MemoryLog log;
    std::optional<int> result;

    phone::LogTarget logTarget{log};

    void SetUp() override {
        // Points the cache at this test's own folder, so the written picture can be found under a
        // known path and goes away with the folder.
        setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CACHE_HOME"); }
    SocialShareOptions options() {
        SocialShareOptions o;
        o.title = "Grande prêmio!";
        o.text = "Ganhei no Vorla Mokel";
        o.link = "https://example.com/app";
        o.OnResult = [this](int code) { result = code; };
        return o;
    }
    // A 600 x 400 box centred on an overlay canvas of a 1080 x 1920 window, at scale 1.
    platform::GameObject& centredBox() {
        auto& layer = d.scene().createUi("ShareLayer");
        layer.add<platform::Canvas>(platform::CanvasMode::Overlay);
        auto& box = layer.addUiChild("Box", {600.f, 400.f});
        d.frames(1);
        return box;
    }
    // A picture with the same value in every byte, three bytes a pixel: 3 x 5 gives 45 bytes. The
    // cast comes first so that the product is computed in size_t and not in int.
    static std::unique_ptr<platform::Picture> plain(int w, int h, std::uint8_t value) {
        auto p = std::make_unique<platform::Picture>();
        p->width = w;
        p->height = h;
        p->rgb.assign(static_cast<size_t>(w) * h * 3, value);
        return p;
    }
    // The sheet's preview image, when the sheet shows one.
    const platform::Image* sheetImage() {
        // Looked up afresh on each call, because a new share may bring a new preview; null when no
        // such object is in the scene.
        platform::GameObject* obj = d.find("PhoneOverlay/ShareSheet/Card/SharePicture");
        return obj ? obj->get<platform::Image>() : nullptr;
    }
    bool drawnLastFrame(const std::string& sprite) {
        for (const auto& s : d.backend().sprites())
            if (s.sprite == sprite) return true;
        return false;
    }
};

TEST_F(SocialShareTest, TheBoxIsCapturedFromItsCentreAndSizeInPixels) {
    // The corner is the centre less half the size: 540 - 300 = 240 and 960 - 200 = 760.
    const auto r = SocialShare::BoxPixels(540.f, 960.f, 600.f, 400.f);
    EXPECT_EQ(r.x, 240);
    EXPECT_EQ(r.y, 760);
    EXPECT_EQ(r.w, 600);
    EXPECT_EQ(r.h, 400);
    // The corner falls at 100.7 - 10.5 = 90.2 and 50.5 - 5.9 = 44.6, and the height is 11.8.
    // Rounding to nearest would give 45 and 12 where 44 and 11 are expected.
    const auto odd = SocialShare::BoxPixels(100.7f, 50.5f, 21.f, 11.8f);  // cut toward zero
    EXPECT_EQ(odd.x, 90);
    EXPECT_EQ(odd.y, 44);
    EXPECT_EQ(odd.w, 21);
    EXPECT_EQ(odd.h, 11);
}

TEST_F(SocialShareTest, ShareScreenBoxLogsTheBoxAndSharesItsPictureAtTheEndOfTheFrame) {
    auto& box = centredBox();
    const auto pos = box.worldPosition();
    const auto scale = box.lossyScale();
    const float w = box.rectSize().x * scale.x, h = box.rectSize().y * scale.y;
    SocialShare::ShareScreenBox(box, options());
    EXPECT_FALSE(result.has_value());  // waits for the frame to be drawn
    d.frames(1);
    ASSERT_EQ(result, 0);
    const auto r = SocialShare::BoxPixels(pos.x, pos.y, w, h);
    EXPECT_TRUE(log.contains("x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", w " +
                             std::to_string(r.w) + ", h " + std::to_string(r.h)));
    EXPECT_TRUE(log.contains("rect 600, rect.lossyScale.x "));
    EXPECT_TRUE(log.contains(", rect.rect.height 400, rect.lossyScale.y "));
    // Spelled out instead of asking SharePath(), so the test also pins the folder and file name.
    const auto path = (cache.path() / "VorlaMokel" / "share_image.png").string();
    EXPECT_TRUE(log.contains(path));
    platform::Picture written;
    ASSERT_TRUE(platform::sdl::readPng(path, &written, nullptr));
    EXPECT_EQ(written.width, r.w);
    EXPECT_EQ(written.height, r.h);

    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(phone::share::sharedRequests().size(), 1u);
    const auto& req = phone::share::sharedRequests().front();
    EXPECT_EQ(req.files, std::vector<std::string>{path});
    EXPECT_EQ(req.subject, "Grande prêmio!");
    EXPECT_EQ(req.text, "Ganhei no Vorla Mokel");
    EXPECT_EQ(req.url, "https://example.com/app");
    EXPECT_TRUE(phone::share::sheetShowing());
    EXPECT_TRUE(d.shown("PhoneOverlay/ShareSheet/Card/SharePicture"));
    ASSERT_TRUE(d.tap("PhoneOverlay/ShareSheet/Card/ShareClose"));
    d.frames(1);
    EXPECT_FALSE(phone::share::sheetShowing());
}

TEST_F(SocialShareTest, SharingTwiceReusesTheInstanceAndTheFile) {
    SocialShare::ShareScreen(std::nullopt);
    d.frames(2);
    SocialShareOptions onlyLink;
    onlyLink.link = "https://example.com/app";
    SocialShare::ShareScreen(onlyLink);
    d.frames(2);
    int instances = 0;
    auto& root = d.scene().persistentRoot();
    for (int i = 0; i < root.childCount(); ++i) instances += root.child(i)->name() == SocialShare::kObjectName;
    EXPECT_EQ(instances, 1);
    ASSERT_EQ(phone::share::sharedRequests().size(), 2u);
    const auto& second = phone::share::sharedRequests()[1];
    EXPECT_EQ(second.url, "https://example.com/app");
    // Fields left out of the options arrive empty.
    EXPECT_EQ(second.subject, "");
    EXPECT_EQ(second.text, "");
    // Both requests name the same path, so the second picture takes the place of the first on
    // disk.
    EXPECT_EQ(second.files, phone::share::sharedRequests()[0].files);
    platform::Picture written;
    ASSERT_TRUE(platform::sdl::readPng(second.files.front(), &written, nullptr));
    EXPECT_EQ(written.width, 1080);  // the whole screen
    EXPECT_EQ(written.height, 1920);
}

TEST_F(SocialShareTest, AFailedWriteIsRetriedOnceThroughAReadableCopy) {
    struct Case {
        int failures;
        int expected;
        size_t sheets;
    };
    // With one failure the second write succeeds, giving code 0 and one sheet; with two the share
    // ends with -3 and no sheet. Both make exactly two writes, so there is no third try.
    for (const Case c : {Case{1, 0, 1}, Case{2, -3, 0}}) {
        phone::share::clearSharedRequests();
        log.clear();
        result.reset();
        int writes = 0;
        // The writer refers to this pass's writes and c, so it must not run after the pass ends;
        // the next pass installs its own before sharing.
        SocialShare::GetSocialShareInstance()->pngWriter = [&](const platform::Picture& p, const std::string& path) {
            ++writes;
            if (writes <= c.failures) return false;
            return platform::sdl::writePng(p, path, nullptr);
        };
        auto picture = std::make_unique<platform::Picture>();
        picture->width = 4;
        picture->height = 2;
        picture->rgb.assign(4 * 2 * 3, 200);
        // No frame is run before the checks: the writes, the retry and the result all happen
        // inside this call.
        SocialShare::ShareApp(std::move(picture), options());
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(writes, 2);
        EXPECT_TRUE(log.contains("Duplicated"));
        EXPECT_EQ(phone::share::sharedRequests().size(), c.sheets);
    }
}

TEST_F(SocialShareTest, TheSheetShowsTheSharedPictureAndASecondShareShowsTheNewOne) {
    auto& box = centredBox();
    SocialShare::ShareScreenBox(box, options());
    d.frames(2);  // captured at the end of the first, shown in the second
    ASSERT_EQ(result, 0);
    const platform::Image* first = sheetImage();
    ASSERT_TRUE(first && first->picture());
    // Copied, because the second share may replace the image that first points to.
    const std::string firstSprite = first->sprite();
    EXPECT_TRUE(platform::isRuntimePictureName(firstSprite));
    EXPECT_TRUE(drawnLastFrame(firstSprite));
    platform::Picture written;
    ASSERT_TRUE(platform::sdl::readPng(SocialShare::SharePath().string(), &written, nullptr));
    const auto scale = box.lossyScale();
    const auto pos = box.worldPosition();
    const auto r = SocialShare::BoxPixels(pos.x, pos.y, box.rectSize().x * scale.x, box.rectSize().y * scale.y);
    EXPECT_EQ(d.backend().runtimePictures().at(firstSprite), (platform::SizeI{r.w, r.h}));
    EXPECT_EQ(written.width, r.w);
    // PNG loses nothing, so the preview in memory and the decoded file must agree byte for byte.
    EXPECT_EQ(platform::findRuntimePicture(firstSprite)->rgb, written.rgb);  // the file's own pixels

    // A different shape and a flat grey, so that neither size nor pixels can be mistaken for the
    // first picture's.
    SocialShare::ShareApp(plain(3, 5, 50), options());
    // One frame is enough here, as there is no screen to capture first.
    d.frames(1);
    const platform::Image* second = sheetImage();
    ASSERT_TRUE(second && second->picture());
    EXPECT_NE(second->sprite(), firstSprite);
    EXPECT_EQ(d.backend().runtimePictures().at(second->sprite()), (platform::SizeI{3, 5}));
    EXPECT_EQ(second->picture()->picture().rgb, std::vector<std::uint8_t>(3 * 5 * 3, 50));
    EXPECT_TRUE(drawnLastFrame(second->sprite()));
    EXPECT_FALSE(drawnLastFrame(firstSprite));
    EXPECT_EQ(d.backend().runtimePictures().count(firstSprite), 0u);  // the first one is let go
}

TEST_F(SocialShareTest, OnceWrittenThePictureLivesOnOnlyInTheDebugImage) {
    // The pass without a debug image runs first, before this test has called DebugImage at all.
    for (const bool withDebug : {false, true}) {
        SCOPED_TRACE(withDebug ? "with a debug image" : "without a debug image");
        // The count is shared by the whole process, so the checks below compare against this start
        // value and not against zero.
        const size_t before = platform::runtimePictureCount();
        auto& layer = d.scene().createUi("DebugLayer");
        layer.add<platform::Canvas>(platform::CanvasMode::Overlay);
        auto& debugObj = layer.addUiChild("Debug", {200.f, 200.f});
        auto& debug = debugObj.add<platform::Image>("", platform::Color{1, 1, 1, 1});
        if (withDebug) SocialShare::DebugImage(&debug);

        SocialShare::ShareApp(plain(8, 6, 120), options());
        ASSERT_EQ(result, 0);
        d.frames(1);
        ASSERT_TRUE(d.tap("PhoneOverlay/ShareSheet/Card/ShareClose"));
        d.frames(1);
        // Closing the sheet has let its preview go. What may remain is the debug image's picture:
        // before + 1 when one was given, otherwise before.
        EXPECT_EQ(platform::runtimePictureCount(), before + (withDebug ? 1 : 0));
        if (withDebug) {
            ASSERT_TRUE(debug.picture());
            EXPECT_EQ(debug.picture()->size(), (platform::SizeI{8, 6}));
            EXPECT_TRUE(drawnLastFrame(debug.sprite()));  // by its name, never by the file's path
        } else {
            EXPECT_EQ(debug.sprite(), "");
        }
        layer.destroy();
        d.frames(1);
        // Destroying the layer takes the debug image with it, and its picture then goes too.
        EXPECT_EQ(platform::runtimePictureCount(), before);
    }
}

}  // namespace
