// The share sheet's preview: the pixels handed with the file, shown from memory while the sheet
// is open; a file is never drawn by its path.
#include "platform/phone/share_sheet.h"

#include <gtest/gtest.h>

#include "platform/headless/driver.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/render/runtime_picture.h"

namespace {

namespace share = phone::share;

constexpr const char* kPicturePath = "PhoneOverlay/ShareSheet/Card/SharePicture";

std::shared_ptr<platform::Picture> picture(int w, int h) {
    auto p = std::make_shared<platform::Picture>();
    p->width = w;
    p->height = h;
    p->rgb.assign(static_cast<size_t>(w) * h * 3, 128);
    return p;
}

class ShareSheetTest : public ::testing::Test {
protected:
    share::ShareStandIn sheet;  // the phone's sheet for this run: it starts with nothing shared
    platform::HeadlessDriver d{platform::HeadlessDriver::Options{{1080, 1920}, 1.0 / 60.0}};
    // Every sprite the last frame drew that names a file rather than an asset or a picture.
    int pathsDrawn() {
        int n = 0;
        for (const auto& s : d.backend().sprites()) n += !s.sprite.empty() && s.sprite.front() == '/';
        return n;
    }
};

TEST_F(ShareSheetTest, ThePreviewIsShownWholeInItsProportionsAndGoesWithTheSheet) {
    share::NativeShare s;
    s.addFile("/tmp/cache/share_image.png").setPreview(picture(600, 400)).setSubject("Olha");
    ASSERT_TRUE(s.share());
    d.frames(1);
    const platform::Image* image = d.find(kPicturePath)->get<platform::Image>();
    ASSERT_TRUE(image && image->picture());
    const std::string sprite = image->sprite();
    EXPECT_EQ(d.backend().runtimePictures().at(sprite), (platform::SizeI{600, 400}));
    const platform::SpriteDraw* drawn = nullptr;
    for (const auto& sd : d.backend().sprites())
        if (sd.sprite == sprite) drawn = &sd;
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(drawn->dst.w / drawn->dst.h, 1.5f, 0.01f);  // not squeezed into the square box
    EXPECT_EQ(pathsDrawn(), 0);

    ASSERT_TRUE(d.tap("PhoneOverlay/ShareSheet/Card/ShareClose"));
    d.frames(1);
    EXPECT_FALSE(share::sheetShowing());
    EXPECT_EQ(platform::findRuntimePicture(sprite), nullptr);
    EXPECT_TRUE(d.backend().runtimePictures().empty());
}

TEST_F(ShareSheetTest, AFileWithoutAPreviewIsShownByItsName) {
    share::NativeShare s;
    s.addFile("/tmp/cache/report.pdf");
    ASSERT_TRUE(s.share());
    d.frames(1);
    EXPECT_EQ(d.text(kPicturePath), "report.pdf");
    EXPECT_EQ(pathsDrawn(), 0);
    EXPECT_TRUE(d.backend().runtimePictures().empty());
}

}  // namespace
