// Sharing on the real window backend: the picture written is the screen's own pixels.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "platform/loop/app.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/share_sheet.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/sdl_backend.h"
#include "services/social_share.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Color;
using services::SocialShare;
using services::SocialShareOptions;

const std::uint8_t* at(const platform::Picture& p, int x, int y) { return p.pixel(x, y); }
bool isColor(const std::uint8_t* px, int r, int g, int b) { return px[0] == r && px[1] == g && px[2] == b; }

TEST(SocialShareWindow, ShareScreenBoxOfACentredBoxWritesThoseScreenPixels) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testsupport::TempFolder cache("vm-cache");
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    std::string error;
    platform::sdl::SdlBackendOptions options;
    options.windowSize = {1080, 1920};
    options.vsync = false;
    auto backend = platform::sdl::SdlBackend::create(options, &error);
    ASSERT_TRUE(backend) << error;
    ASSERT_EQ(backend->screenSize().w, 1080);
    ASSERT_EQ(backend->screenSize().h, 1920);
    phone::share::ShareStandIn sheet;
    {
        platform::App app(*backend);
        auto& layer = app.scene().createUi("Layer");
        layer.add<platform::Canvas>(platform::CanvasMode::Overlay);
        auto& back = layer.addUiChild("Back");
        back.stretchToParent();
        back.add<platform::Image>("", Color{0.f, 1.f, 0.f, 1.f});  // green around the box

        // 600 x 400 window pixels, centred at (540, 960): the canvas scale is undone by the box's
        // own scale, chosen so the box's overall scale is exactly 1.
        auto& box = layer.addUiChild("Box", {600.f, 400.f});
        const float k = platform::uiScaleFactor(app.screenSize());
        float s = 1.f / k;
        for (int i = 0; i < 8 && k * s != 1.f; ++i) s = std::nextafter(s, k * s < 1.f ? 2.f : 0.f);
        box.setLocalScale({s, s});
        box.add<platform::Image>("", Color{1.f, 0.f, 0.f, 1.f});  // red left half
        auto& right = box.addUiChild("Right", {300.f, 400.f});
        right.setAnchoredPosition({150.f, 0.f});
        right.add<platform::Image>("", Color{0.f, 0.f, 1.f, 1.f});  // blue right half
        app.frame();
        ASSERT_EQ(box.lossyScale().x, 1.f);
        ASSERT_EQ(box.worldPosition().x, 540.f);
        ASSERT_EQ(box.worldPosition().y, 960.f);

        std::optional<int> result;
        SocialShareOptions o;
        o.OnResult = [&](int code) { result = code; };
        SocialShare::ShareScreenBox(box, o);
        app.frame();
        ASSERT_EQ(result, 0);
        const platform::Picture screen = backend->capture({0, 0, 1080, 1920});  // the same frame

        platform::Picture png;
        ASSERT_TRUE(platform::sdl::readPng(SocialShare::SharePath().string(), &png, &error)) << error;
        ASSERT_EQ(png.width, 600);
        ASSERT_EQ(png.height, 400);
        // Pixels (240, 760) to (840, 1160) from the bottom left: rows 760 .. 1159 from the top.
        int mismatches = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                mismatches += !std::equal(at(png, x, y), at(png, x, y) + 3, at(screen, 240 + x, 760 + y));
        EXPECT_EQ(mismatches, 0);
        EXPECT_TRUE(isColor(at(png, 0, 0), 255, 0, 0));
        EXPECT_TRUE(isColor(at(png, 299, 399), 255, 0, 0));
        EXPECT_TRUE(isColor(at(png, 300, 0), 0, 0, 255));
        EXPECT_TRUE(isColor(at(png, 599, 399), 0, 0, 255));
        EXPECT_TRUE(isColor(at(screen, 239, 960), 0, 255, 0));  // just outside the box
        EXPECT_TRUE(isColor(at(screen, 840, 960), 0, 255, 0));
        app.frame();
        EXPECT_TRUE(phone::share::sheetShowing());

        // The sheet shows that picture from memory: red on the left of its centre, blue on the
        // right, undimmed.
        platform::GameObject* preview = app.scene().find("PhoneOverlay/ShareSheet/Card/SharePicture");
        ASSERT_TRUE(preview);
        const platform::Vec2 c = preview->worldPosition();  // window pixels, origin bottom left
        const platform::Picture shown = backend->capture({0, 0, 1080, 1920});
        const int cx = static_cast<int>(c.x), cy = 1920 - static_cast<int>(c.y);
        EXPECT_TRUE(isColor(at(shown, cx - 20, cy), 255, 0, 0));
        EXPECT_TRUE(isColor(at(shown, cx + 20, cy), 0, 0, 255));
    }
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
