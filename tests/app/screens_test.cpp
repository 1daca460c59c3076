// Every screen of the app shell in each language and at two window shapes: labels translated,
// controls inside the window and clear of each other, and the fitting components at work.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "widgets/screen_fitting.h"
#include "widgets/translate.h"
#include "app_fixture.h"
#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/sprite_renderer.h"
#include "assets/art_names.h"
#include "platform/phone/ads_stand_in.h"

namespace apptest {
namespace {

const char* const kScreens[] = {"MainMenu", "About", "Store", "Prize List"};

void walk(platform::GameObject& o, const std::function<void(platform::GameObject&)>& f) {
    f(o);
    for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i), f);
}

class Screens : public AppRun {
protected:
    void openAt(const std::string& screen, platform::SizeI size) {
        boot(size);
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
        if (screen != "MainMenu") {
            d().app().openScreen(screen);
            seconds(0.05);
        }
        seconds(0.1);
        ASSERT_EQ(d().screen(), screen);
    }
    // The control's rectangle in window pixels.
    platform::RectF pixelRect(platform::GameObject& o) {
        auto local = platform::hitRect(d().app(), o);
        EXPECT_TRUE(local.has_value()) << o.path();
        const auto a = platform::worldToPixel(d().app(), o, o.worldMatrix().apply(local->min()));
        const auto b = platform::worldToPixel(d().app(), o, o.worldMatrix().apply(local->max()));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

TEST_F(Screens, EveryLabelReadsInTheDevicesLanguage) {
    struct Case { const char* locale; const char* play; };
    const Case cases[] = {{"en_GB.UTF-8", "PLAY"}, {"pt_BR.UTF-8", "JOGAR"}, {"es_ES.UTF-8", "JUGAR"},
                          {"ca_ES.UTF-8", "JUGAR"}, {"fr_FR.UTF-8", "PLAY"}};
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        for (const char* screen : kScreens) {
            openAt(screen, {1600, 900});
            int labels = 0;
            walk(d().scene().screenRoot(), [&](platform::GameObject& o) {
                // A label is translated when first shown; the hidden quit panel's wait for it.
                if (auto* l = o.get<platform::Label>(); l && o.isShown()) {
                    ++labels;
                    EXPECT_EQ(l->text().find('|'), std::string::npos) << c.locale << " " << o.path() << ": " << l->text();
                }
            });
            EXPECT_GE(labels, 3) << screen;
            if (std::string(screen) == "MainMenu") {
                EXPECT_EQ(d().text("Canvas/SafeArea/Play/Text"), c.play);
            }
            shutdown();
        }
    }
}

// A notch or rounded corner on each side in turn (landscape phones have theirs at the left or
// right), and none: every control stays inside the safe area and clear of the others.
TEST_F(Screens, ControlsStayInsideTheSafeAreaAndClearOfEachOther) {
    enum class Cut { None, Left, Right, Top, Bottom };
    const char* const cutNames[] = {"no cut-out", "left", "right", "top", "bottom"};
    for (platform::SizeI size : {platform::SizeI{1280, 720}, platform::SizeI{2400, 1080}, platform::SizeI{1024, 768}}) {
        // 150 of 2400 pixel columns at a side, 100 of 1080 rows at the top or bottom, in proportion.
        const int side = size.w * 150 / 2400, edge = size.h * 100 / 1080;
        for (Cut cut : {Cut::None, Cut::Left, Cut::Right, Cut::Top, Cut::Bottom}) {
            platform::PixelRect safe{0, 0, size.w, size.h};  // origin bottom left
            if (cut == Cut::Left) safe = {side, 0, size.w - side, size.h};
            if (cut == Cut::Right) safe = {0, 0, size.w - side, size.h};
            if (cut == Cut::Top) safe = {0, 0, size.w, size.h - edge};
            if (cut == Cut::Bottom) safe = {0, edge, size.w, size.h - edge};
            // The same rectangle in the pixels pixelRect answers in (origin top left).
            const float left = float(safe.x), right = float(safe.x + safe.w);
            const float top = float(size.h - safe.y - safe.h), bottom = float(size.h - safe.y);
            for (const char* screen : kScreens) {
                const std::string where = std::string(screen) + " at " + std::to_string(size.w) + "x" +
                                          std::to_string(size.h) + ", " + cutNames[int(cut)];
                boot(size);
                d().backend().setSafeArea(safe);
                ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
                if (std::string(screen) != "MainMenu") {
                    d().app().openScreen(screen);
                    seconds(0.05);
                }
                seconds(0.1);
                ASSERT_EQ(d().screen(), screen);
                std::vector<std::pair<std::string, platform::RectF>> controls;
                walk(d().scene().screenRoot(), [&](platform::GameObject& o) {
                    if (o.get<platform::Button>() && o.isShown()) controls.push_back({o.path(), pixelRect(o)});
                });
                if (std::string(screen) != "Prize List") {  // the list is one big tap
                    EXPECT_FALSE(controls.empty()) << where;
                }
                for (auto& [path, r] : controls) {
                    EXPECT_GE(r.x, left - 0.5f) << path << ", " << where;
                    EXPECT_GE(r.y, top - 0.5f) << path << ", " << where;
                    EXPECT_LE(r.x + r.w, right + 0.5f) << path << ", " << where;
                    EXPECT_LE(r.y + r.h, bottom + 0.5f) << path << ", " << where;
                }
                for (std::size_t i = 0; i < controls.size(); ++i)
                    for (std::size_t j = i + 1; j < controls.size(); ++j) {
                        const auto& a = controls[i].second;
                        const auto& b = controls[j].second;
                        const bool apart =
                            a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                        EXPECT_TRUE(apart) << controls[i].first << " overlaps " << controls[j].first << ", " << where;
                    }
                shutdown();
            }
        }
    }
}

TEST_F(Screens, ScreensWithTheBannerKeepItsPlaceFree) {
    // Nothing of the menu or the about screen in the bottom 15 % of the window, where the banner goes.
    for (const char* screen : {"MainMenu", "About"}) {
        openAt(screen, {1280, 720});
        walk(d().scene().screenRoot(), [&](platform::GameObject& o) {
            if (!o.isShown() || !o.hasRect() || o.get<platform::Canvas>() || o.name() == "SafeArea" ||
                o.name() == "QuitPanel")
                return;
            const auto r = pixelRect(o);
            EXPECT_LE(r.y + r.h, 720.f * 0.85f + 0.5f) << o.path();
        });
        shutdown();
    }
}

TEST_F(Screens, TitleStretchesWithTheScreenShape) {
    struct Case { platform::SizeI size; float scale; };
    for (const Case& c : {Case{{1600, 900}, 1.f}, Case{{2400, 1080}, 1.15f}, Case{{1024, 768}, 0.75f}}) {
        openAt("MainMenu", c.size);
        EXPECT_NEAR(d().find("Canvas/SafeArea/Logo")->localScale().x, c.scale, 1e-4f) << c.size.w;
        EXPECT_FLOAT_EQ(d().find("Canvas/SafeArea/Logo")->localScale().y, 1.f);
        shutdown();
    }
}

TEST_F(Screens, BackgroundFillsTheCameraView) {
    struct Case { const char* screen; platform::SizeI size; bool sky; };
    const Case cases[] = {
        {"MainMenu", {1280, 720}, false}, {"MainMenu", {2400, 1080}, false},  // the scene covers the view
        {"MainMenu", {2800, 1080}, true},                                     // wider than any scene
        {"Store", {1280, 720}, true}, {"Prize List", {2400, 1080}, true},     // the plain sky
    };
    for (const Case& c : cases) {
        openAt(c.screen, c.size);
        const auto& cam = d().app().mainCamera();
        const float visible = cam.visibleWidth(c.size);
        float covered = 0.f;
        if (auto* scene = d().find("Background")) {
            auto* sprite = scene->get<platform::SpriteRenderer>();
            EXPECT_NEAR(sprite->boundsSize().y, cam.visibleHeight(), 1e-3f) << c.screen;
            covered = sprite->boundsSize().x;
        }
        auto* sky = d().find("Sky");
        EXPECT_EQ(sky != nullptr, c.sky) << c.screen << " " << c.size.w;
        if (sky) {
            auto* sprite = sky->get<platform::SpriteRenderer>();
            EXPECT_NEAR(sprite->boundsSize().x, visible, 1e-3f) << c.screen;
            EXPECT_NEAR(sprite->boundsSize().y, cam.visibleHeight(), 1e-3f) << c.screen;
            covered = std::max(covered, sprite->boundsSize().x);
        }
        EXPECT_GE(covered + 1e-3f, visible) << c.screen << " " << c.size.w;
        shutdown();
    }
}

TEST_F(Screens, HeightAndWidthResizeFillTheCameraView) {
    boot({1600, 900});  // camera half-height 5: the view is 10 units high, 17.78 wide
    auto& tall = d().scene().create("Tall");
    tall.setLocalScale({3.f, 3.f});
    auto& tallSprite = tall.add<platform::SpriteRenderer>(art::iconBare(3));  // 200 x 200 pixels
    tallSprite.setPixelsPerUnit(40.f);                                          // 5 units
    tall.add<widgets::HeightResize>();
    auto& wide = d().scene().create("Wide");
    wide.add<platform::SpriteRenderer>(art::iconBare(3)).setPixelsPerUnit(40.f);
    wide.add<widgets::WidthResize>();
    auto& bare = d().scene().create("Bare");
    bare.setLocalScale({2.f, 2.f});
    bare.add<widgets::HeightResize>();
    seconds(0.05);
    EXPECT_FLOAT_EQ(tall.localScale().x, 1.f) << "the other part goes back to 1";
    EXPECT_FLOAT_EQ(tall.localScale().y, 2.f);
    EXPECT_NEAR(wide.localScale().x, 10.f * 1600.f / 900.f / 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(wide.localScale().y, 1.f);
    EXPECT_FLOAT_EQ(bare.localScale().x, 2.f) << "no picture: left as it was";
}

TEST_F(Screens, SafeAreaKeepsThePanelsOffANotch) {
    // A device whose safe area leaves out 100 of 1080 pixel rows at the bottom.
    boot({1920, 1080});
    d().backend().setSafeArea({0, 100, 1920, 980});
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
    seconds(0.1);
    auto* safe = d().find("Canvas/SafeArea");
    const auto& r = *safe->rectOrNull();
    EXPECT_FLOAT_EQ(r.anchorMin.x, 0.5f);
    EXPECT_NEAR(r.anchorMin.y, 590.f / 1080.f, 1e-5f);
    EXPECT_NEAR(safe->rectSize().y, 900.f * 980.f / 1080.f, 1e-2f);
    EXPECT_NEAR(safe->rectSize().x, 1600.f, 1e-2f) << "the width is kept";
}

// Where the fitting put the panels and the title, for every shown object fitted that way (a
// hidden one is fitted when first shown): path, rectangle anchors and size, and scale. (The
// backdrop's picture is chosen for the shape the screen opened at; it is only stretched.)
std::vector<std::string> fitted(platform::GameObject& root) {
    std::vector<std::string> out;
    walk(root, [&](platform::GameObject& o) {
        if (!o.isShown()) return;
        if (!o.get<widgets::SafeAreaCenter>() && !o.get<widgets::ScreenRatio>()) return;
        char line[256];
        const platform::RectTransform* r = o.rectOrNull();
        std::snprintf(line, sizeof line, "%s anchor %.4f,%.4f size %.2f,%.2f scale %.4f,%.4f", o.path().c_str(),
                      r ? r->anchorMin.x : 0.f, r ? r->anchorMin.y : 0.f, r ? r->sizeDelta.x : 0.f,
                      r ? r->sizeDelta.y : 0.f, o.localScale().x, o.localScale().y);
        out.emplace_back(line);
    });
    return out;
}

TEST_F(Screens, AScreenTurnedWhileOpenIsFittedAsIfOpenedThatWay) {
    // A phone's browser turns the page under an open screen, as a player resizes the desktop window.
    for (const char* screen : {"MainMenu", "Store"}) {
        for (const auto& [from, to] : {std::pair{platform::SizeI{1600, 900}, platform::SizeI{900, 1600}},
                                       std::pair{platform::SizeI{900, 1600}, platform::SizeI{2400, 1080}}}) {
            openAt(screen, to);
            const auto expected = fitted(d().scene().screenRoot());
            shutdown();

            openAt(screen, from);
            widgets::refitWhenResized(d().app());
            ASSERT_NE(fitted(d().scene().screenRoot()), expected) << "the two shapes fit alike; no test";
            d().backend().setScreenSize(to);
            seconds(0.05);
            EXPECT_EQ(fitted(d().scene().screenRoot()), expected) << screen << " turned to " << to.w << "x" << to.h;
            shutdown();
        }
    }
}

TEST_F(Screens, PrizeListOpensThePlayScreenOnAnyTap) {
    boot();
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
    d().app().openScreen("Prize List");
    seconds(0.1);
    d().tapAt({1500.f, 20.f});
    seconds(0.1);
    EXPECT_EQ(d().screen(), "Gameplay");
}

TEST_F(Screens, RefreshBeforeTheLabelWasShownReadsEnglish) {
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    boot();
    auto& o = d().scene().createUi("Wheel");
    o.hide();
    auto& label = o.add<platform::Label>("Tap the screen to stop the wheel|Toque na tela para parar a roleta|x");
    auto& t = o.add<widgets::Translate>();
    t.Refresh();
    EXPECT_EQ(label.text(), "Tap the screen to stop the wheel");
    // A later three-language text follows the device once the label has been shown.
    o.show();
    seconds(0.05);
    label.setText("Tap the screen to exit|Toque na tela para sair|Toque la pantalla para salir");
    t.Refresh();
    EXPECT_EQ(label.text(), "Toque na tela para sair");
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The quit panel's dialog stands clear of the corner controls and the credit plate (which stay
// visible through the veil) and of the exit banner below it, on every window shape.
TEST_F(Screens, QuitDialogClearsTheCornersAndTheExitBanner) {
    for (platform::SizeI size : {platform::SizeI{1280, 720}, platform::SizeI{1600, 900}, platform::SizeI{2400, 1080},
                                 platform::SizeI{1024, 768}}) {
        openAt("MainMenu", size);
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Quit"));
        platform::GameObject* banner = nullptr;
        ASSERT_TRUE(runFor(2.0, [&] {
            auto* layer = d().find("PhoneOverlay");
            banner = layer ? layer->findDeep(phone::ads::kMediumRectangleObject) : nullptr;
            return banner && banner->isShown();
        })) << "the exit banner shows with the panel";
        const auto dialog = pixelRect(*d().find("Canvas/QuitPanel/SafeArea/Panel"));
        EXPECT_GE(dialog.x, 0.f);
        EXPECT_GE(dialog.y, 0.f);
        EXPECT_LE(dialog.x + dialog.w, float(size.w) + 0.5f);
        const std::pair<const char*, platform::GameObject*> others[] = {
            {"credit plate", d().find("Canvas/SafeArea/CreditPlate")},
            {"quit button", d().find("Canvas/SafeArea/Quit")},
            {"sound button", d().find("Canvas/SafeArea/Sound")},
            {"exit banner", banner},
        };
        for (const auto& [what, o] : others) {
            ASSERT_NE(o, nullptr) << what;
            const auto r = pixelRect(*o);
            const bool apart = dialog.x + dialog.w <= r.x || r.x + r.w <= dialog.x || dialog.y + dialog.h <= r.y ||
                               r.y + r.h <= dialog.y;
            EXPECT_TRUE(apart) << "the dialog overlaps the " << what << " at " << size.w << "x" << size.h;
        }
        shutdown();
    }
}

}  // namespace
}  // namespace apptest
