// A window resized under an open screen: every screen, the play screen with its reels and a bonus
// game open over them, ends up laid out exactly as if it had been opened at the new size.
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "app/cue_loader.h"
#include "widgets/screen_fitting.h"
#include "app/screens.h"
#include "app_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "play/g_manager.h"

namespace apptest {
namespace {

using engine::SlotState;
using platform::SizeI;

// Where every shown object lands in the window (its rectangle or sprite bounds, in pixels) and
// the picture it shows, by path. The backdrops are among them: the night scene, the sky beside it
// and a bonus game's background must cover the window as they do on a screen opened at its size.
std::map<std::string, std::string> placements(platform::App& app) {
    std::map<std::string, std::string> out;
    std::function<void(platform::GameObject&)> walk = [&](platform::GameObject& o) {
        if (!o.isShown()) return;
        const std::string& name = o.name();
        // A loaded banner keeps the height it was sized with, as a phone's banner does until the
        // next one is loaded.
        if (name == "AdBanner") return;
        if (const auto r = platform::hitRect(app, o)) {
            const platform::Vec2 a = platform::worldToPixel(app, o, o.worldMatrix().apply(r->min()));
            const platform::Vec2 b = platform::worldToPixel(app, o, o.worldMatrix().apply(r->max()));
            char line[128];
            // Whole pixels: the two ways of getting there may round a float differently.
            std::snprintf(line, sizeof line, "%.0f,%.0f %.0fx%.0f", std::fmin(a.x, b.x), std::fmin(a.y, b.y),
                          std::fabs(b.x - a.x), std::fabs(b.y - a.y));
            out[o.path()] = line;
            if (const auto* sprite = o.get<platform::SpriteRenderer>()) out[o.path()] += " " + sprite->sprite();
            if (const auto* image = o.get<platform::Image>()) out[o.path()] += " " + image->sprite();
        }
        for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    walk(app.scene().screenRoot());
    walk(app.scene().persistentRoot());
    return out;
}

// The differences between two sets of placements, one line each.
std::string differences(const std::map<std::string, std::string>& want, const std::map<std::string, std::string>& got) {
    std::string out;
    for (const auto& [path, place] : want) {
        const auto it = got.find(path);
        if (it == got.end()) out += path + ": missing\n";
        else if (it->second != place) out += path + ": " + it->second + " instead of " + place + "\n";
    }
    for (const auto& [path, place] : got)
        if (!want.count(path)) out += path + ": there only after the resize\n";
    return out;
}

class WindowResize : public AppRun {
protected:
    // A first run of the game, as if none had come before: a new store, stand-ins, device clock
    // and draws.
    void freshRun() {
        shutdown();
        prefs_.reset();
        AppRun::SetUp();
        clock_ = TestClock{};
        scripted_ = testsupport::ScriptedRandom{7};
        panelSeed = 1;
    }
    // Runs a first game at `size` to the screen a visit makes, with refitting installed as the
    // game's window installs it.
    void visitAt(SizeI size, const std::function<void()>& visit) {
        freshRun();
        boot(size);
        widgets::refitWhenResized(d().app());
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
        waitForCues();
        seconds(0.1);
        visit();
    }
    void openScreen(const std::string& screen) {
        d().app().openScreen(screen);
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == screen; }));
        seconds(0.5);
    }
    void openPlay() {
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
        seconds(0.5);
    }
    // A spin forced into bonus 2 and its screen open over the reels, no kettle picked yet.
    void openBonus2() {
        openPlay();
        gm().slot.setDebugState(SlotState::BONUS2, false);
        platform::GameObject* spin = d().find("Manager")->findDeep("SpinButton");
        ASSERT_NE(spin, nullptr);
        ASSERT_TRUE(d().tap(spin->path()));
        ASSERT_TRUE(runFor(15.0, [&] { return d().find("Bonus2") != nullptr; }));
        seconds(0.5);
    }
};

// A browser hears of the screen's cut-outs after its first frames, and a phone turned onto its
// other side moves them without changing the window's size: the screen is fitted again then too.
TEST_F(WindowResize, ASafeAreaThatChangesAloneFitsTheScreenAgain) {
    visitAt({1280, 720}, [] {});
    const auto before = d().centerPixel("Canvas/SafeArea/Quit");
    ASSERT_TRUE(before);
    d().backend().setSafeArea({150, 0, 980, 720});  // a cut-out at each end
    d().frames(2);
    const auto after = d().centerPixel("Canvas/SafeArea/Quit");
    ASSERT_TRUE(after);
    EXPECT_NE(after->x, before->x) << "the screen was fitted again";
    EXPECT_GT(after->x, 150.f);
    EXPECT_LT(after->x, 1130.f) << "the corner button stands clear of the cut-outs";
}

// Each visit is made twice: opened at the second shape, and opened at the first with the window
// then resized. Both are pictured at the same moment of virtual time, so every animation stands
// where it stood in the other.
TEST_F(WindowResize, EveryScreenRefitsAsIfOpenedAtTheNewSize) {
    struct Visit {
        const char* what;
        std::function<void()> go;
        double at;  // the moment of the picture, in seconds of virtual time
    };
    const Visit visits[] = {
        {"main menu", [] {}, 2.0},
        {"store", [&] { openScreen("Store"); }, 3.0},
        {"about", [&] { openScreen("About"); }, 3.0},
        {"prize list", [&] { openScreen("Prize List"); }, 3.0},
        {"play screen", [&] { openPlay(); }, 3.0},
        {"bonus 2 over the reels", [&] { openBonus2(); }, 25.0},
    };
    // The shapes the window takes in turn, the last the one pictured: narrower, much wider (the
    // wide scene, no sky beside it), from wide to a tall phone, a 16:9 window maximised (a little
    // wider than the scene: the sky shows at the sides), and maximised and given its size back.
    const std::vector<std::vector<SizeI>> resizes = {{{1280, 720}, {1024, 768}},
                                                     {{1024, 768}, {2400, 1080}},
                                                     {{2400, 1080}, {720, 1280}},
                                                     {{1280, 720}, {1920, 1017}},
                                                     {{1280, 720}, {1920, 1017}, {1280, 720}}};
    for (const Visit& v : visits) {
        for (const auto& shapes : resizes) {
            std::string trace = std::string(v.what) + " resized";
            for (const SizeI s : shapes) trace += " " + std::to_string(s.w) + "x" + std::to_string(s.h);
            SCOPED_TRACE(trace);
            const SizeI to = shapes.back();
            auto until = [&](double t) { ASSERT_TRUE(runFor(30.0, [&] { return d().clock() >= t - 1e-9; })); };
            visitAt(to, v.go);
            until(v.at);
            const auto opened = placements(d().app());
            const double openedAt = d().clock();
            shutdown();

            visitAt(shapes.front(), v.go);
            for (std::size_t i = 1; i + 1 < shapes.size(); ++i) {
                until(v.at - 0.2);
                d().backend().setScreenSize(shapes[i]);
            }
            until(v.at - 0.1);
            ASSERT_NE(placements(d().app()), opened) << "the two shapes lay out alike; nothing to test";
            d().backend().setScreenSize(to);
            until(v.at);
            ASSERT_EQ(d().clock(), openedAt) << "the two runs are pictured at different moments";
            EXPECT_EQ(differences(opened, placements(d().app())), "");
            shutdown();
        }
    }
}


// The real window on SDL's offscreen driver: the resize comes as the window system's event, the
// frame loop reads the new drawable size from it, and the frames drawn after it fill the window.
class WindowResizeOffscreen : public WindowResize {
protected:
    struct Window {
        std::unique_ptr<platform::sdl::SdlBackend> backend;
        std::unique_ptr<platform::App> app;
    };
    // The game in a window of `size`, frame by frame on the virtual clock, up to its main menu.
    Window openWindow(SizeI size) {
        freshRun();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::sdl::SdlBackendOptions options;
        options.windowSize = size;
        options.vsync = false;
        options.fixedStep = 1.0 / 60.0;
        std::string error;
        Window w;
        w.backend = platform::sdl::SdlBackend::create(options, &error);
        EXPECT_TRUE(w.backend) << error;
        if (!w.backend) return w;
        phone_.emplace(phoneSettings);
        w.app = std::make_unique<platform::App>(*w.backend);
        app::CueLoader::setRenderOnDemand(true);
        app::addAppScreens(w.app->screens(), engine::Host{*random, clock_, *prefs_, log_}, panelSeed);
        widgets::refitWhenResized(*w.app);
        w.app->openScreen(app::kStartScreen);
        frames(w, 90);
        EXPECT_EQ(w.app->currentScreen(), "MainMenu");
        return w;
    }
    void frames(Window& w, int n) {
        for (int i = 0; i < n; ++i) {
            clock_.advance(1.0 / 60.0);
            w.app->frame();
            w.backend->waitForNextFrame();
        }
    }
    void close(Window& w) {
        w.app.reset();  // the app before its window and the phone's services
        w.backend.reset();
        phone_.reset();
    }
};

TEST_F(WindowResizeOffscreen, AResizeEventRefitsTheScreenInTheWindow) {
    const SizeI from{1280, 720}, to{1024, 768};
    Window opened = openWindow(to);
    ASSERT_TRUE(opened.app);
    frames(opened, 30);
    const auto expected = placements(*opened.app);
    const platform::Picture expectedFrame = opened.backend->capture({0, 0, to.w, to.h});
    close(opened);

    Window resized = openWindow(from);
    ASSERT_TRUE(resized.app);
    frames(resized, 20);
    ASSERT_NE(placements(*resized.app), expected) << "the two shapes lay out alike; nothing to test";
    EXPECT_NE(SDL_GetWindowFlags(resized.backend->window()) & SDL_WINDOW_RESIZABLE, 0u) << "a player cannot resize it";
    SDL_SetWindowSize(resized.backend->window(), to.w, to.h);  // as the window manager would
    frames(resized, 10);
    EXPECT_EQ(resized.app->screenSize(), to);
    EXPECT_EQ(differences(expected, placements(*resized.app)), "");
    // Above the banner (see placements), the frame drawn is the one the window opened at that size
    // draws.
    const platform::Picture frame = resized.backend->capture({0, 0, to.w, to.h});
    ASSERT_EQ(frame.width, to.w);
    ASSERT_EQ(frame.height, to.h);
    int differing = 0;
    const int bannerTop = to.h * 3 / 4;
    for (int y = 0; y < bannerTop; ++y)
        for (int x = 0; x < to.w; ++x) {
            const std::uint8_t* a = frame.pixel(x, y);
            const std::uint8_t* b = expectedFrame.pixel(x, y);
            for (int c = 0; c < 3; ++c) differing += std::abs(int(a[c]) - int(b[c])) > 8;
        }
    EXPECT_LT(differing, to.w * bannerTop / 1000) << "more than one pixel in a thousand differs";
    close(resized);
}

}  // namespace
}  // namespace apptest
