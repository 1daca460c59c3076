#include "app/shot_tour.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <bit>
#include <cstdlib>

#include "app/game_manager.h"
#include "app/menus.h"
#include "platform/app.h"
#include "play/g_manager.h"
#include "play/manager.h"
#include "play/placeholder_panel.h"
#include "platform/scene.h"
#include "platform/sdl/png_writer.h"
#include "platform/toolkit_log.h"

namespace app {

namespace {

struct Stop {
    std::string name;     // the file's part: screen_<name>_<w>x<h>.png
    std::string screen;   // the screen to open ("" = stay)
    std::function<void(platform::App&)> prepare;
    double settle;        // seconds for ads and the store to answer before the picture
    std::function<void(platform::App&)> after = nullptr;
};

struct Tour {
    std::string folder;
    std::vector<Stop> stops;
    std::size_t next = 0;
    double shootAt = -1.0;
    bool waitingForScreen = false;
};

void pressQuitOnMenu(platform::App& app) {
    if (auto* canvas = app.scene().find("Canvas"))
        if (auto* menu = canvas->get<MainMenu>()) menu->OnQuitClick();
}

// Leaves the quit panel the way a player does, so its exit banner goes with it.
void cancelQuit(platform::App& app) {
    if (auto* panel = app.scene().find("Canvas/QuitPanel"))
        if (auto* quit = panel->get<QuitScreen>()) quit->CancelQuitApp();
}

play::gManager* playScreen(platform::App& app) {
    auto* manager = app.scene().find("Manager");
    return manager ? manager->get<play::gManager>() : nullptr;
}

// The spins of the play screen's pictures are real spins on the player's save: the tour makes
// them only on a save folder of its own (VM_DATA_DIR), never on the player's.
bool maySpin() {
    const char* folder = std::getenv("VM_DATA_DIR");
    if (folder && *folder) return true;
    platform::toolkitLog("The play screen's spin pictures need VM_DATA_DIR (a scratch save folder); skipped");
    return false;
}

void spin(platform::App& app) {
    if (auto* g = playScreen(app); g && maySpin()) g->OnBetClick();
}

// Spins without presenting until a spin that `wanted` accepts (within a bound), then presents
// that spin as the spin control would.
void presentA(platform::App& app, const std::function<bool(const engine::Slot&)>& wanted) {
    play::gManager* g = playScreen(app);
    GameManager* gm = GameManager::find();
    if (!g || !gm || !g->m || !maySpin()) return;
    engine::Slot& slot = gm->slot;
    for (int i = 0; i < 20000; ++i) {
        if (slot.data.credit < slot.getBetPrice()) slot.addCredit(100000);
        if (g->m->performOneSpin() != 0) return;
        if (wanted(slot)) break;
        play::playBonusOut(slot);  // a bonus game the tour does not picture
    }
    g->presentSpin();
}

bool plainSpin(const engine::Slot& s) {
    return s.getState() == engine::SlotState::BET && s.senaPrize == 0 && s.jackpotWon == 0 && s.badLuckPrize == 0;
}

void presentWinningLines(platform::App& app) {
    presentA(app, [](const engine::Slot& s) {
        return plainSpin(s) && std::popcount(s.linePrizeMask) >= 2 && s.data.slotPrize < 20 * s.lastSpin.price;
    });
}

void presentBigWin(platform::App& app) {
    presentA(app, [](const engine::Slot& s) { return plainSpin(s) && s.data.slotPrize >= 20 * s.lastSpin.price; });
}

void leaveBigWin(platform::App& app) {
    if (auto* big = app.scene().find("Manager/shareBigWinScreen")) big->hide();
}

}  // namespace

void startShotTour(platform::App& app, std::string folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto tour = std::make_shared<Tour>();
    tour->folder = std::move(folder);
    tour->stops = {
        {"start", "", nullptr, 0.0},  // taken on the very first frame, before the menu opens
        {"mainmenu", "MainMenu", nullptr, 2.0},
        {"quit", "", pressQuitOnMenu, 2.0, cancelQuit},
        {"about", "About", nullptr, 1.0},
        {"store", "Store", nullptr, 2.0},
        {"prizelist", "Prize List", nullptr, 1.0},
        {"gameplay", "Gameplay", nullptr, 1.0},
        {"gameplay_spinning", "", spin, 0.55},
        {"gameplay_lines", "", presentWinningLines, 1.6},
        {"gameplay_bigwin", "", presentBigWin, 3.5, leaveBigWin},
    };
    app.onEndOfFrame([&app, tour] {
        if (tour->next >= tour->stops.size()) return;
        Stop& stop = tour->stops[tour->next];
        if (tour->shootAt < 0.0) {
            if (tour->next == 1 && app.currentScreen() != "MainMenu") return;  // the start screen's own 0.1 s
            if (!stop.screen.empty() && app.currentScreen() != stop.screen) {
                if (!app.screenChangePending()) app.openScreen(stop.screen);
                return;
            }
            if (stop.prepare) stop.prepare(app);
            tour->shootAt = app.time() + stop.settle;
            if (stop.settle > 0.0) return;  // else this very frame is the picture
        }
        if (app.time() < tour->shootAt) return;
        const platform::SizeI size = app.screenSize();
        const platform::Picture picture = app.backend().capture({0, 0, size.w, size.h});
        const std::string path = tour->folder + "/screen_" + stop.name + "_" + std::to_string(size.w) + "x" +
                                 std::to_string(size.h) + ".png";
        std::string error;
        if (platform::sdl::writePng(picture, path, &error))
            platform::toolkitLog("Saved " + path);
        else
            platform::toolkitLog("Could not save " + path + ": " + error);
        tour->shootAt = -1.0;
        if (stop.after) stop.after(app);
        if (++tour->next >= tour->stops.size()) app.quit();
    });
}

}  // namespace app
