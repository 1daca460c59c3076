#include "app/shot_tour.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <bit>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/game_manager.h"
#include "app/menus/menus.h"
#include "bonus/bonus1_script.h"
#include "bonus/bonus2_script.h"
#include "bonus/bonus4_script.h"
#include "bonus/bonus5_script.h"
#include "bonus/bonus6_script.h"
#include "bonus/panel_host.h"
#include "engine/slot_state.h"
#include "platform/loop/app.h"
#include "platform/ui/button.h"
#include "platform/host/device_host.h"
#include "platform/host/prng.h"
#include "platform/phone/review_flow.h"
#include "play/g_manager.h"
#include "play/manager.h"
#include "play/bonus_play_out.h"
#include "platform/scene/scene.h"
#include "platform/scene/sequence.h"
#include "platform/settings/env_settings.h"
#include "platform/base/toolkit_log.h"

namespace app {

namespace {

struct Stop {
    std::string name;     // the file's part: screen_<name>_<w>x<h>.png
    std::string screen;   // the screen to open ("" = stay)
    std::function<void(platform::App&)> prepare;
    double settle;        // seconds for ads and the store to answer before the picture
    std::function<void(platform::App&)> after = nullptr;
    // When set, the picture waits (after prepare) until this answers true, then for `settle`.
    std::function<bool(platform::App&)> ready = nullptr;
    // When set, the stop is not prepared until this answers true (the screen must be at rest).
    std::function<bool(platform::App&)> readyToPrepare = nullptr;
};

struct Tour {
    std::string folder;
    std::vector<Stop> stops;
    std::size_t next = 0;
    double shootAt = -1.0;
    bool waitingForScreen = false;
    bool prepared = false;
    // The window's shapes after each picture (VM_SHOT_TOUR_RESIZE), and how far through them the
    // stop is: at shape `reshaped`, or back at the first size once all are pictured.
    platform::SizeI opened;
    std::vector<platform::SizeI> reshapes;
    std::size_t reshaped = 0;
    bool reshaping = false;
    int framesAtShape = 0;
};

// VM_SHOT_TOUR_RESIZE="1024x768,2400x1080": after each picture the window is resized to each
// shape in turn and pictured again, then given its size back, as a player resizing the window
// in the middle of any screen would.
std::vector<platform::SizeI> reshapesFromEnvironment() {
    std::vector<platform::SizeI> shapes;
    const auto text = platform::settings::raw("VM_SHOT_TOUR_RESIZE");
    if (!text) return shapes;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view one = rest.substr(0, comma);
        const auto v = platform::settings::parseIntegers(one, 'x', 2, 1, 16384);
        if (!v) {
            platform::settings::refused("VM_SHOT_TOUR_RESIZE", *text, "WxH[,WxH...]", platform::toolkitLog);
            return {};
        }
        shapes.push_back({int((*v)[0]), int((*v)[1])});
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return shapes;
}

std::string sizeText(platform::SizeI s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// screen_<name>_<w>x<h>.png, the size being the window's as pictured.
void savePicture(platform::App& app, const Tour& tour, const std::string& name) {
    const platform::SizeI size = app.screenSize();
    const platform::Picture picture = app.backend().capture({0, 0, size.w, size.h});
    const std::string path = tour.folder + "/screen_" + name + "_" + sizeText(size) + ".png";
    std::string error;
    if (app.backend().writePng(picture, path, &error))
        platform::toolkitLog("Saved " + path);
    else
        platform::toolkitLog("Could not save " + path + ": " + error);
}

// One frame of the stop's resizing: pictures the shape the window has taken and asks for the
// next one. Answers true once the window has its first size again.
bool reshapeStep(platform::App& app, Tour& tour, const Stop& stop) {
    const bool back = tour.reshaped >= tour.reshapes.size();
    const platform::SizeI wanted = back ? tour.opened : tour.reshapes[tour.reshaped];
    // Offscreen the window takes its new size at once; a window manager may take a few frames.
    if (app.screenSize() != wanted && ++tour.framesAtShape < 60) return false;
    if (app.screenSize() != wanted)
        platform::toolkitLog("Screenshot tour: the window did not take the size " + sizeText(wanted));
    tour.framesAtShape = 0;
    if (back) return true;
    savePicture(app, tour, stop.name + "_resized");
    ++tour.reshaped;
    app.backend().resizeWindow(tour.reshaped < tour.reshapes.size() ? tour.reshapes[tour.reshaped] : tour.opened);
    return false;
}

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

// The spins of the play screen's pictures are real spins, saved like any other: the tour makes
// them only when asked to with VM_SHOT_TOUR_SPINS=1, meant for a scratch save folder
// (XDG_DATA_HOME pointed at one), never on its own on the player's save.
bool maySpin() {
    const char* allowed = std::getenv("VM_SHOT_TOUR_SPINS");
    if (allowed && std::string(allowed) == "1") return true;
    platform::toolkitLog("The play screen's spin pictures play real spins on the save in use: set VM_SHOT_TOUR_SPINS=1 "
                         "with XDG_DATA_HOME at a scratch folder to take them; skipped");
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
    if (!g || !gm || !g->m || g->fastForward != 0 || !maySpin()) return;
    engine::Slot& slot = gm->slot;
    for (int i = 0; i < 30000; ++i) {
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
    // Twenty spin prices come far sooner at 5 lines than at 25.
    if (GameManager* gm = GameManager::find(); gm && gm->slot.getState() == engine::SlotState::BET) gm->slot.data.lines = 5;
    presentA(app, [](const engine::Slot& s) { return plainSpin(s) && s.data.slotPrize >= 20 * s.lastSpin.price; });
}

// A press of spin during a presentation: the rest of it happens at once.
void skipPresentation(platform::App& app) {
    if (auto* g = playScreen(app); g && g->fastForward != 0) g->OnBetClick();
}

// The play screen is at rest: no presentation is running.
bool atRest(platform::App& app) {
    auto* g = playScreen(app);
    return !g || g->fastForward == 0;
}

void leaveBigWin(platform::App& app) {
    if (auto* big = app.scene().find("Manager/shareBigWinScreen")) big->hide();
}

// --- the bonus games ------------------------------------------------------------------------------
// A spin forced into each game opens its screen; the game is played by its own operations (the
// tour cannot tap) with a picture at each of its moments, then it ends as a tap would.

// The moments of one game: the game's sequence marks a moment and waits for its picture.
struct BonusVisit {
    int reached = 0;
    int taken = 0;
};

// Whether the reels are idle; leaves the big-win screen and the review card on the way, as a
// player would.
bool waitingOver(play::gManager& g, platform::App& app) {
    if (auto* layer = app.scene().find("PhoneOverlay")) {
        if (auto* notNow = layer->findDeep(phone::review::kNotNowButton); notNow && notNow->isShown()) {
            if (auto* b = notNow->get<platform::Button>()) b->press();
            return false;
        }
    }
    if (g.fastForward == 0) return true;
    if (auto* big = app.scene().find("Manager")) {
        if (auto* screen = big->findDeep("shareBigWinScreen"); screen && screen->shownSelf()) screen->hide();
    }
    return false;
}

platform::Sequence pictureMoment(std::shared_ptr<BonusVisit> visit) {
    const int moment = ++visit->reached;
    while (visit->taken < moment) co_await platform::nextFrame();
}

// The kettle (1 to 5) whose pick leads on to bonus 3, or with `leadOn` false one whose pick pays
// bonus 2. Each pick is tried on a copy of the engine that draws from a copy of the game's
// generator: the real pick then meets the same draws, so the tour chooses its kettle as a player
// who could see under them would, and the game itself is played exactly as a press plays it.
std::uint32_t kettleFor(GameManager& gm, bool leadOn) {
    auto* generator = dynamic_cast<platform::host::Prng*>(&gm.playRandom());
    if (!generator) return 3;
    for (std::uint32_t k = 1; k <= 5; ++k) {
        platform::host::MemoryHost scratch(0);
        scratch.random() = *generator;
        engine::Slot copy(scratch.host());
        copy.data = gm.slot.data;
        (void)copy.bonus2Pick(k - 1);
        if ((copy.data.state == engine::SlotState::BONUS3) == leadOn) return k;
    }
    platform::toolkitLog(std::string("Screenshot tour: no kettle ") + (leadOn ? "leads on to bonus 3" : "pays bonus 2"));
    return 3;
}

// Every kettle of the bonus 2 screen is up off the picture it hid.
bool allKettlesOpen(const platform::GameObject& root) {
    for (int k = 1; k <= 5; ++k) {
        const platform::GameObject* picture = root.find("Panel/Kettle/" + std::to_string(k) + "/Picture");
        if (!picture || !picture->shownSelf()) return false;
    }
    return true;
}

// `game` is the number of the bonus game pictured: 3 is the kettles' second round, reached by a
// bonus 2 pick that leads on.
platform::Sequence visitBonus(platform::App* app, int game, std::shared_ptr<BonusVisit> visit) {
    using engine::SlotState;
    static constexpr SlotState kForced[] = {SlotState::BET,    SlotState::BONUS1, SlotState::BONUS2,
                                            SlotState::BONUS2, SlotState::BONUS4, SlotState::BONUS5,
                                            SlotState::BONUS6};
    const SlotState state = kForced[game];
    const std::string panelName = game == 3 ? "Bonus2" : "Bonus" + std::to_string(game);
    platform::GameObject* manager = app->scene().find("Manager");
    platform::GameObject* m = app->scene().find("m");
    auto* g = manager ? manager->get<play::gManager>() : nullptr;
    auto* gm = m ? m->get<GameManager>() : nullptr;
    if (!g || !gm) {
        visit->reached = 1000;  // nothing to wait for
        co_return;
    }
    // A game left open by an earlier run reopens with the play screen: let it settle, then close it.
    for (const char* open : {"Bonus1", "Bonus2", "Bonus4", "Bonus5", "Bonus6"}) {
        if (!app->scene().find(open)) continue;
        co_await platform::wait(1.0);
        play::playBonusOut(gm->slot);
        co_await platform::wait(1.6);
        if (bonus::PanelHost* host = bonus::PanelHost::find()) {
            host->cues().stopMusic();
            host->EndBonus();
        }
    }
    while (!waitingOver(*g, *app)) co_await platform::wait(0.2);
    co_await platform::wait(2.0);  // the review card asked for after a bonus comes a little later
    while (!waitingOver(*g, *app)) co_await platform::wait(0.2);
    if (state == SlotState::BONUS6) gm->slot.USE_DICE = true;
    gm->slot.setDebugState(state, false);
    g->OnBetClick();
    platform::ObjectHandle panel;
    while (!panel) {
        co_await platform::wait(0.1);
        if (auto* p = app->scene().find(panelName)) panel = p->handle();
    }
    co_await platform::wait(0.6);
    auto* root = panel.get();
    if (!root) co_return;
    switch (game) {
        case 1: {
            auto* script = root->get<bonus::Bonus1Script>();
            for (int k = 0; k < 12 && !script->gameover; ++k) {
                script->OnSunClick(k);
                co_await platform::wait(0.3);
                if (k == 2 && !script->gameover) {
                    co_await platform::wait(0.6);
                    co_await pictureMoment(visit);
                }
            }
            if (visit->reached == 0) co_await pictureMoment(visit);  // the game ended before its middle
            co_await platform::wait(1.0);
            break;
        }
        case 2: {  // a pick that pays: the kettle rising, then every prize shown
            auto* script = root->get<bonus::Bonus2Script>();
            script->OnClick_X(kettleFor(*gm, false));
            co_await platform::wait(0.6);
            co_await pictureMoment(visit);
            while (!script->readyToClick) co_await platform::wait(0.1);
            co_await platform::wait(0.2);
            break;
        }
        case 3: {  // a pick that leads on: the prizes with the crowned frog, the second round, its pick
            auto* script = root->get<bonus::Bonus2Script>();
            script->OnClick_X(kettleFor(*gm, true));
            while (!allKettlesOpen(*root)) co_await platform::wait(0.1);
            co_await platform::wait(0.8);
            co_await pictureMoment(visit);
            while (!script->readyToClick) co_await platform::wait(0.1);
            co_await platform::wait(0.6);  // the kettles are down over the new prizes
            co_await pictureMoment(visit);
            script->OnClick_X(2);
            while (!script->readyToClick) co_await platform::wait(0.1);
            co_await platform::wait(0.2);
            break;
        }
        case 4: {
            auto* script = root->get<bonus::Bonus4Script>();
            co_await platform::wait(1.6);
            co_await pictureMoment(visit);
            while (!script->gameover) co_await platform::wait(0.1);
            break;
        }
        case 5: {
            auto* script = root->get<bonus::Bonus5Script>();
            script->onScreenClick();
            co_await platform::wait(2.4);
            co_await pictureMoment(visit);
            while (script->wheelState != bonus::Bonus5Script::WHEEL_STATE::STOPPED) co_await platform::wait(0.1);
            co_await platform::wait(0.3);
            break;
        }
        case 6: {
            auto* script = root->get<bonus::Bonus6Script>();
            script->throwDie(root->find("Table/Die2"));
            co_await platform::wait(0.3);
            co_await pictureMoment(visit);
            while (!script->gameover) co_await platform::wait(0.1);
            break;
        }
        default: break;
    }
    co_await pictureMoment(visit);  // the end
    if (bonus::PanelHost* host = bonus::PanelHost::find()) {
        host->cues().stopMusic();
        host->EndBonus();
    }
}

// The pictures of one game, one for each of its moments in order: bonus<game>_<moment>.
void addBonusStops(std::vector<Stop>& stops, int game, std::vector<std::string> moments) {
    auto visit = std::make_shared<BonusVisit>();
    const std::string name = "bonus" + std::to_string(game);
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const int moment = int(i) + 1;
        Stop stop{name + "_" + moments[i], "Gameplay", nullptr, 0.0,
                  [visit, moment](platform::App&) { visit->taken = moment; },
                  [visit, moment](platform::App&) { return visit->reached >= moment; }};
        if (i == 0) {
            stop.prepare = [visit, game](platform::App& app) {
                if (auto* manager = app.scene().find("Manager"))
                    manager->startSequence(visitBonus(&app, game, visit));
            };
        }
        stops.push_back(std::move(stop));
    }
}

// --- the play screen's prompts and awards, each shown as it is mid-way and then put away ------

// A big win still open from the stops before is closed first, so each picture shows one thing.
play::gManager* quietPlayScreen(platform::App& app) {
    play::gManager* g = playScreen(app);
    if (g) g->view().shareBigWin->hide();
    return g;
}

void showNotEnoughCredits(platform::App& app) {
    if (auto* g = quietPlayScreen(app)) g->view().notEnoughCredits->show();
}
void hideNotEnoughCredits(platform::App& app) {
    if (auto* g = playScreen(app)) g->view().notEnoughCredits->hide();
}

// The offer and the countdown run as on a spin's end; they are answered or stopped after the
// picture so that no ad covers the next one.
void startOffer(platform::App& app) {
    auto* gm = GameManager::find();
    auto* g = quietPlayScreen(app);
    if (gm && g) g->object().startSequence(gm->showAdRewardedInter([](bool) {}));
}
void declineOffer(platform::App&) {
    if (auto* gm = GameManager::find()) gm->OnCancelRewardedInterstitialClick();
}
platform::SequenceId countdown;
void startCountdown(platform::App& app) {
    auto* gm = GameManager::find();
    auto* g = quietPlayScreen(app);
    if (gm && g) countdown = g->object().startSequence(gm->showAdInter());
}
void stopCountdown(platform::App& app) {
    if (auto* g = playScreen(app)) {
        g->object().stopSequence(countdown);
        g->view().adInter->hide();
    }
}

// An award opened over the reels as a spin that paid it would open it; the engine is given the
// prize for the picture only and has it taken back afterwards.
void openAward(platform::App& app, bool jackpot) {
    auto* gm = GameManager::find();
    auto* g = quietPlayScreen(app);
    if (!gm || !g || !g->m) return;
    engine::Slot& slot = gm->slot;
    if (jackpot) {
        slot.payJackpot = 1;
        slot.jackpotWon = slot.getJackpot1();
        g->m->openPanel(bonus::bonusGame("JackpotBonus"));
    } else {
        slot.senaPrize = slot.getSenaValue();
        slot.lastSpin.senaCard = slot.getSenaNumbers();
        g->m->openPanel(bonus::bonusGame("senaBonus"));
    }
}
void closeAward(platform::App& app) {
    auto* gm = GameManager::find();
    auto* g = playScreen(app);
    if (!gm || !g || !g->m) return;
    g->m->EndBonus();
    gm->slot.payJackpot = 0;
    gm->slot.jackpotWon = 0;
    gm->slot.senaPrize = 0;
    g->UpdateTexts();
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
        {"gameplay_notenough", "", showNotEnoughCredits, 0.5, hideNotEnoughCredits},
        {"gameplay_offer", "", startOffer, 1.5, declineOffer},
        {"gameplay_countdown", "", startCountdown, 2.0, stopCountdown},
        {"gameplay_sena", "", [](platform::App& a) { openAward(a, false); }, 1.2, closeAward},
        {"gameplay_jackpot", "", [](platform::App& a) { openAward(a, true); }, 0.65, closeAward},
    };
    // The pictures of spins and games are real spins: only when the tour is told it may make them.
    const bool spins = maySpin();
    if (spins) {
        auto after = tour->stops.begin();
        while (after != tour->stops.end() && after->name != "gameplay") ++after;
        if (after != tour->stops.end()) ++after;
        tour->stops.insert(after, {{"gameplay_spinning", "", spin, 0.55, skipPresentation},
                                   {"gameplay_lines", "", presentWinningLines, 1.6, skipPresentation, nullptr, atRest},
                                   {"gameplay_bigwin", "", presentBigWin, 3.5, leaveBigWin, nullptr, atRest}});
    }
    if (spins) {
        addBonusStops(tour->stops, 1, {"mid", "end"});
        addBonusStops(tour->stops, 2, {"mid", "end"});
        addBonusStops(tour->stops, 3, {"lead", "mid", "end"});
        addBonusStops(tour->stops, 4, {"mid", "end"});
        addBonusStops(tour->stops, 5, {"mid", "end"});
        addBonusStops(tour->stops, 6, {"mid", "end"});
    }
    tour->opened = app.screenSize();
    tour->reshapes = reshapesFromEnvironment();
    if (!tour->reshapes.empty() && !app.backend().resizeWindow(tour->opened)) {
        platform::toolkitLog("Screenshot tour: this window cannot be resized; VM_SHOT_TOUR_RESIZE is ignored");
        tour->reshapes.clear();
    }
    app.onEndOfFrame([&app, tour] {
        if (tour->next >= tour->stops.size()) return;
        Stop& stop = tour->stops[tour->next];
        auto finishStop = [&] {
            tour->shootAt = -1.0;
            tour->prepared = false;
            tour->reshaping = false;
            if (stop.after) stop.after(app);
            if (++tour->next >= tour->stops.size()) app.quit();
        };
        if (tour->reshaping) {
            if (reshapeStep(app, *tour, stop)) finishStop();
            return;
        }
        if (tour->shootAt < 0.0) {
            if (tour->next == 1 && app.currentScreen() != "MainMenu") return;  // the start screen's own 0.1 s
            if (!stop.screen.empty() && app.currentScreen() != stop.screen) {
                if (!app.screenChangePending()) app.openScreen(stop.screen);
                return;
            }
            if (!tour->prepared) {
                if (stop.readyToPrepare && !stop.readyToPrepare(app)) return;
                if (stop.prepare) stop.prepare(app);
                tour->prepared = true;
                // A preparation that plays spins may take a while: its settling starts next frame.
                if (stop.readyToPrepare) return;
            }
            if (stop.ready && !stop.ready(app)) return;
            tour->shootAt = app.time() + stop.settle;
        }
        if (app.time() < tour->shootAt) return;
        savePicture(app, *tour, stop.name);
        if (tour->reshapes.empty()) {
            finishStop();
            return;
        }
        tour->reshaping = true;
        tour->reshaped = 0;
        app.backend().resizeWindow(tour->reshapes.front());
    });
}

}  // namespace app
