// The bonus games' pictures. A spin forced into each game opens its screen; the game is then
// played as a player plays it, with taps on its controls by name, and the tour waits for what the
// screen shows (a prompt, a control taking taps again, the kettles up) or for the engine's state.
// Each visit is keyed to its game's row of the bonus table (bonus/bonus_games.h), and every game
// of the table must have its visit: a game added there without its way through the tour does not
// compile here.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "bonus/panel_kit.h"
#include "engine/slot.h"
#include "platform/base/toolkit_log.h"
#include "platform/host/device_host.h"
#include "platform/phone/review_flow.h"
#include "platform/scene/sequence.h"
#include "platform/ui/label.h"
#include "play/bonus_play_out.h"
#include "play/g_manager.h"
#include "play/play_host.h"
#include "tools/shot_tour/player.h"
#include "tools/shot_tour/stops.h"

namespace tour {

namespace {

using engine::SlotState;

// A wait of a visit that is not over within this much of the game's time will not be: the tour
// ends there.
constexpr double kWaitSeconds = 30.0;

// How far one game's visit is: the visit marks a moment and waits for its picture.
struct Moments {
    int reached = 0;
    int taken = 0;
    std::string failure;  // set when the visit could not go on
};

// What a game's play is given: the app, the game's panel by name and the moments.
struct Visit {
    platform::App* app = nullptr;
    std::string panel;  // the panel's top-level object, "Bonus1" ...
    std::shared_ptr<Moments> moments;

    std::string at(const std::string& path) const { return panel + "/" + path; }
    engine::Slot& slot() const { return play::PlayHost::find()->playSlot(); }
    bool failed() const { return !moments->failure.empty(); }
    void fail(const std::string& why) const {
        if (!failed()) moments->failure = "bonus visit " + panel + ": " + why;
    }
    // A tap by name below the panel; a tap that did not land ends the visit.
    bool tap(const std::string& path) const {
        if (tour::tap(*app, at(path))) return true;
        fail("the tap on " + path + " did not land");
        return false;
    }
};

// Waits until `done`, at most kWaitSeconds; on a timeout the visit fails, saying what it waited
// for. The waits below name their condition before they hand it on.
platform::Sequence until(Visit v, std::function<bool()> done, std::string what) {
    if (v.failed()) co_return;
    const platform::WaitResult waited = co_await platform::waitUntil(done, kWaitSeconds);
    if (waited == platform::WaitResult::TimedOut) v.fail("waited " + std::to_string(int(kWaitSeconds)) + " s for " + what);
}

// Marks the next moment of the game and waits until it is pictured.
platform::Sequence moment(Visit v) {
    const int m = ++v.moments->reached;
    std::shared_ptr<Moments> moments = v.moments;
    const std::function<bool()> pictured = [moments, m] { return moments->taken >= m; };
    co_await until(v, pictured, "the picture of moment " + std::to_string(m));
}

// --- the reels between two games ---------------------------------------------------------------------

platform::GameObject* reviewNotNow(platform::App& app) {
    platform::GameObject* layer = app.scene().find("PhoneOverlay");
    platform::GameObject* notNow = layer ? layer->findDeep(phone::review::kNotNowButton) : nullptr;
    return notNow && notNow->isShown() ? notNow : nullptr;
}
platform::GameObject* bigWinShown(platform::App& app) {
    platform::GameObject* manager = app.scene().find("Manager");
    platform::GameObject* big = manager ? manager->findDeep("shareBigWinScreen") : nullptr;
    return big && big->shownSelf() ? big : nullptr;
}
bool reelsAtRest(platform::App& app) {
    platform::GameObject* manager = app.scene().find("Manager");
    auto* g = manager ? manager->get<play::gManager>() : nullptr;
    return !g || !g->presenting();
}

// Until the reels are idle, answering the review card and leaving the big-win screen as they come,
// as a player would; each answer is given a frame to take.
platform::Sequence untilReelsIdle(Visit v) {
    platform::App* app = v.app;
    const std::function<bool()> settled = [app] { return reviewNotNow(*app) || reelsAtRest(*app) || bigWinShown(*app); };
    for (;;) {
        co_await until(v, settled, "the reels to come to rest");
        if (v.failed()) co_return;
        if (platform::GameObject* notNow = reviewNotNow(*app)) {
            (void)tap(*app, *notNow);
        } else if (reelsAtRest(*app)) {
            co_return;
        } else if (platform::GameObject* big = bigWinShown(*app)) {
            big->hide();
        }
        co_await platform::nextFrame();
    }
}

platform::Sequence untilPanelOpen(Visit v) {
    const std::function<bool()> open = [v] { return v.app->scene().find(v.panel) != nullptr; };
    co_await until(v, open, "the game's screen to open");
}

// The control at `path` below the panel takes taps (again).
platform::Sequence untilTappable(Visit v, std::string path, std::string what) {
    const std::function<bool()> live = [v, path] { return tappable(*v.app, v.at(path)); };
    co_await until(v, live, what);
}

// The panel's prompt says that a tap goes back to the reels: the game is over.
platform::Sequence untilTapGoesBack(Visit v) {
    const std::function<bool()> over = [v] { return promptSource(*v.app, v.at("Hint")) == bonus::kit::kExitPrompt; };
    co_await until(v, over, "the prompt to go back to the reels");
}

// --- bonus 2 and 3: the kettles -------------------------------------------------------------------

std::string kettle(std::uint32_t k) { return "Panel/Kettle/" + std::to_string(k); }

// Whether every kettle stands up off its prize (`up`), or every one is down over its prize.
bool everyKettle(const Visit& v, bool up) {
    for (std::uint32_t k = 1; k <= 5; ++k)
        if (shown(*v.app, v.at(kettle(k) + "/Picture")) != up) return false;
    return true;
}

platform::Sequence untilEveryKettle(Visit v, bool up) {
    const std::function<bool()> done = [v, up] { return everyKettle(v, up); };
    co_await until(v, done, up ? "every kettle up" : "every kettle down over a prize");
}

// The kettle (1 to 5) whose pick leads on to bonus 3, or with `leadOn` false one whose pick pays
// bonus 2. Each pick is tried on an engine of its own that meets the draws the game's engine will
// meet (Slot::copyOfDraws), so the tour chooses its kettle as a player who could see under them
// would, and the game itself is played exactly as a tap plays it.
std::uint32_t kettleFor(const engine::Slot& slot, bool leadOn) {
    for (std::uint32_t k = 1; k <= 5; ++k) {
        const std::unique_ptr<engine::Random> draws = slot.copyOfDraws();
        if (!draws) {
            platform::toolkitLog("Screenshot tour: the game's draws cannot be tried ahead; kettle 3 is picked");
            return 3;
        }
        platform::host::MemoryHost scratch;
        engine::Slot trial({*draws, scratch.clock(), scratch.prefs(), scratch.log()});
        trial.data = slot.data;
        (void)trial.bonus2Pick(k - 1);
        if ((trial.getState() == SlotState::BONUS3) == leadOn) return k;
    }
    platform::toolkitLog(std::string("Screenshot tour: no kettle ") + (leadOn ? "leads on to bonus 3" : "pays bonus 2"));
    return 3;
}

// Whether the next sun picked pays (the draw does not depend on the sun), tried on an engine of
// its own as kettleFor does: a visit that leaves bonus 1 after one pick needs a game that goes on.
bool nextSunPays(const engine::Slot& slot) {
    const std::unique_ptr<engine::Random> draws = slot.copyOfDraws();
    if (!draws) return true;
    platform::host::MemoryHost scratch;
    engine::Slot trial({*draws, scratch.clock(), scratch.prefs(), scratch.log()});
    trial.data = slot.data;
    (void)trial.bonus1Pick(0);
    return trial.getState() == SlotState::BONUS1;
}
// Whether a kettle of this game leads on to bonus 3.
bool aKettleLeadsOn(const engine::Slot& slot) {
    for (std::uint32_t k = 1; k <= 5; ++k) {
        const std::unique_ptr<engine::Random> draws = slot.copyOfDraws();
        if (!draws) return true;
        platform::host::MemoryHost scratch;
        engine::Slot trial({*draws, scratch.clock(), scratch.prefs(), scratch.log()});
        trial.data = slot.data;
        (void)trial.bonus2Pick(k - 1);
        if (trial.getState() == SlotState::BONUS3) return true;
    }
    return false;
}

// --- each game played as a player plays it, to its end ----------------------------------------------
// The wait after each thing the tour waits for sets the moment pictured, on the game's clock from
// what the screen showed: every tour pictures the same moments.

// Suns until the game ends, pictured after the third.
platform::Sequence playBonus1(Visit v) {
    for (int k = 1; k <= 12 && v.slot().getState() == SlotState::BONUS1; ++k) {
        if (!v.tap("Board/Suns/" + std::to_string(k))) co_return;
        co_await platform::wait(0.3);
        if (k == 3 && v.slot().getState() == SlotState::BONUS1) {
            co_await platform::wait(0.6);
            co_await moment(v);
        }
    }
    if (v.moments->reached == 0) co_await moment(v);  // the game ended before its middle
    co_await platform::wait(1.0);
}

// A pick that pays: the kettle rising, then every prize shown.
platform::Sequence playBonus2(Visit v) {
    if (!v.tap(kettle(kettleFor(v.slot(), false)))) co_return;
    co_await platform::wait(0.6);
    co_await moment(v);
    co_await untilEveryKettle(v, true);
    co_await platform::wait(0.2);  // the kettles on their way up
}

// A pick that leads on: the prizes with the crowned frog, the second round, its pick.
platform::Sequence playBonus3(Visit v) {
    if (!v.tap(kettle(kettleFor(v.slot(), true)))) co_return;
    co_await untilEveryKettle(v, true);
    co_await platform::wait(0.88);  // every prize up and at rest, the crowned frog among them
    co_await moment(v);
    co_await untilEveryKettle(v, false);  // the kettles down over the second round's prizes
    co_await platform::wait(0.6);
    co_await moment(v);
    if (!v.tap(kettle(2))) co_return;
    co_await untilEveryKettle(v, true);
    co_await platform::wait(0.28);  // the kettles on their way up off the second round's prizes
}

// The jaguar's run, pictured on its way.
platform::Sequence playBonus4(Visit v) {
    co_await platform::wait(1.6);
    co_await moment(v);
    co_await untilTapGoesBack(v);
    co_await platform::wait(0.08);  // the jaguar standing at the finish, the prize shown
}

// The wheel set turning, pictured as it turns.
platform::Sequence playBonus5(Visit v) {
    if (!v.tap("btnPanel")) co_return;
    co_await platform::wait(2.4);
    co_await moment(v);
    // The tap panel takes taps again once the wheel rests on its number.
    co_await untilTappable(v, "btnPanel", "the wheel to stop");
    co_await platform::wait(0.3);
}

// The middle die thrown, pictured as it drops and as it lands with the sum.
platform::Sequence playBonus6(Visit v) {
    if (!v.tap("Table/Die2")) co_return;
    co_await platform::wait(0.3);
    co_await moment(v);
    // Landed: the sum under the top plates reads "203 × 3 = 609".
    const std::function<bool()> landed = [v] {
        const platform::GameObject* sum = v.app->scene().find(v.at("SumPlate/SumText"));
        const auto* l = sum ? sum->get<platform::Label>() : nullptr;
        return l && l->text().find('=') != std::string::npos;
    };
    co_await until(v, landed, "the die to land");
    co_await platform::wait(0.25);  // the sum swelling, the light bursting behind the die
    co_await moment(v);
    co_await untilTapGoesBack(v);
    co_await platform::wait(0.06);  // the die at rest on its face, the prize shown
}

// --- the games opened again ---------------------------------------------------------------------------
// The player leaves the reels screen (after the first pick of a game that has picks, else while
// the reels of the spin that opens the game turn) and comes back: the tour opens the play screen
// again, whose game's screen opens again over it. Each is pictured in its middle, showing what the
// engine holds.

// Bonus 1: a sun that pays, before leaving; back, the suns with the one picked turned over.
platform::Sequence firstSun(Visit v) {
    if (!v.tap("Board/Suns/3")) co_return;
    co_await platform::wait(0.9);
}
platform::Sequence reopenedBonus1(Visit v) {
    co_await platform::wait(0.4);
    co_await moment(v);
}

// Bonus 2: the crowned frog, before leaving; back in the second round, its pick, every kettle up
// over the engine's prizes.
platform::Sequence leadOn(Visit v) {
    if (!v.tap(kettle(kettleFor(v.slot(), true)))) co_return;
    co_await untilEveryKettle(v, true);
    co_await platform::wait(0.5);
}
platform::Sequence reopenedBonus2(Visit v) {
    co_await platform::wait(0.4);
    if (!v.tap(kettle(2))) co_return;
    co_await untilEveryKettle(v, true);
    co_await platform::wait(0.88);
    co_await moment(v);
}

// Bonus 4: the run of the number the engine drew, on its way.
platform::Sequence reopenedBonus4(Visit v) {
    co_await platform::wait(2.4);
    co_await moment(v);
}

// Bonus 5: the wheel turned to the engine's sector.
platform::Sequence reopenedBonus5(Visit v) {
    if (!v.tap("btnPanel")) co_return;
    co_await untilTappable(v, "btnPanel", "the wheel to stop");
    co_await platform::wait(0.3);
    co_await moment(v);
}

// Bonus 6: the die thrown, on the engine's face.
platform::Sequence reopenedBonus6(Visit v) {
    if (!v.tap("Table/Die2")) co_return;
    co_await untilTapGoesBack(v);
    co_await moment(v);
}

// --- the visits, keyed to the bonus table ---------------------------------------------------------------

// One round of a bonus game as the tour plays and pictures it.
struct BonusVisit {
    // The game's row: its panel, and the state the spin that opens it is forced into.
    const bonus::BonusGame* game;
    // The round pictured, bonus<round>_<moment>: the game's own, or the round a pick leads on to.
    SlotState round;
    std::array<const char*, 3> moments;  // in order; the ones not used are null
    platform::Sequence (*play)(Visit);   // plays the open game to its end, marking the moments
    // A visit that leaves the reels screen and comes back: what it plays of the game before it
    // leaves (nullptr: it leaves while the reels of the spin turn, before the game's screen opens);
    // `play` then plays the screen opened again.
    bool leaves = false;
    platform::Sequence (*beforeLeaving)(Visit) = nullptr;
    // Whether the game just opened lets `beforeLeaving` leave it open; when it does not, the tour
    // plays it out and spins into the game again.
    bool (*goesOn)(const engine::Slot&) = nullptr;
};

constexpr BonusVisit kVisits[] = {
    {&bonus::bonusGame("Bonus1"), SlotState::BONUS1, {"mid", "end"}, playBonus1},
    {&bonus::bonusGame("Bonus2"), SlotState::BONUS2, {"mid", "end"}, playBonus2},
    {&bonus::bonusGame("Bonus2"), SlotState::BONUS3, {"lead", "mid", "end"}, playBonus3},
    {&bonus::bonusGame("Bonus4"), SlotState::BONUS4, {"mid", "end"}, playBonus4},
    {&bonus::bonusGame("Bonus5"), SlotState::BONUS5, {"mid", "end"}, playBonus5},
    {&bonus::bonusGame("Bonus6"), SlotState::BONUS6, {"mid", "result", "end"}, playBonus6},
    {&bonus::bonusGame("Bonus1"), SlotState::BONUS1, {"reopened"}, reopenedBonus1, true, firstSun, nextSunPays},
    {&bonus::bonusGame("Bonus2"), SlotState::BONUS2, {"reopened"}, reopenedBonus2, true, leadOn, aKettleLeadsOn},
    {&bonus::bonusGame("Bonus4"), SlotState::BONUS4, {"reopened"}, reopenedBonus4, true},
    {&bonus::bonusGame("Bonus5"), SlotState::BONUS5, {"reopened"}, reopenedBonus5, true},
    {&bonus::bonusGame("Bonus6"), SlotState::BONUS6, {"reopened"}, reopenedBonus6, true},
};

consteval bool visited(const bonus::BonusGame& game, SlotState round) {
    for (const BonusVisit& visit : kVisits)
        if (visit.game == &game && visit.round == round) return true;
    return false;
}
// Every game of the table and every round it leads on to (the awards are the play screen's).
consteval bool everyRoundVisited() {
    for (const bonus::BonusGame& game : bonus::kBonusGames) {
        if (game.state == SlotState::BET) continue;
        if (!visited(game, game.state) || (game.next && !visited(game, game.next->state))) return false;
    }
    return true;
}
static_assert(everyRoundVisited(), "a bonus game of bonus/bonus_games.h has no visit in the screenshot tour");

// Leaves the reels screen for the main menu; the tour's stop (on the play screen) opens it again,
// and with it the game still open.
platform::Sequence leaveAndComeBack(Visit v) {
    if (v.failed()) co_return;
    platform::GameObject* before = v.app->scene().find("Manager");
    const platform::ObjectHandle left = before ? before->handle() : platform::ObjectHandle{};
    v.app->openScreen("MainMenu");
    // A new play screen: the one left is gone, and the tour's stop has opened the screen again.
    const std::function<bool()> back = [v, left] {
        const platform::GameObject* now = v.app->scene().find("Manager");
        return !left.get() && now && v.app->currentScreen() == "Gameplay" && !v.app->screenChangePending();
    };
    co_await until(v, back, "the play screen opened again");
}

// Waits for the reels to be idle, forces the next spin into the game, taps spin, plays the game
// through and pictures its end, then ends the panel as the tap that goes back would.
platform::Sequence visitBonus(platform::App* app, const BonusVisit* row, std::shared_ptr<Moments> moments) {
    const Visit v{app, row->game->panel, moments};
    if (!play::PlayHost::find() || !app->scene().find("Manager")) {
        moments->reached = 1000;  // no play screen: nothing to wait for
        co_return;
    }
    for (int spins = 1;; ++spins) {
        co_await untilReelsIdle(v);
        co_await platform::wait(2.0);  // the review card asked for after a bonus comes a little later
        co_await untilReelsIdle(v);
        if (v.failed()) co_return;
        if (row->game->state == SlotState::BONUS6) v.slot().USE_DICE = true;
        v.slot().setDebugState(row->game->state, false);
        if (!tapSpin(*app)) {
            v.fail("the spin that opens the game did not start");
            co_return;
        }
        if (row->leaves && !row->beforeLeaving) {
            co_await platform::wait(0.5);  // the reels turning
            co_await leaveAndComeBack(v);
        }
        co_await untilPanelOpen(v);
        if (v.failed()) co_return;
        co_await platform::wait(0.63);  // the game's screen has come up
        if (!row->goesOn || row->goesOn(v.slot())) break;
        if (spins == 8) {
            v.fail("no game of eight would stay open after its first pick");
            co_return;
        }
        play::playBonusOut(v.slot());
        if (bonus::PanelHost* host = bonus::PanelHost::find()) {
            host->cues().stopMusic();
            host->EndBonus();
        }
    }
    if (row->leaves && row->beforeLeaving) {
        co_await row->beforeLeaving(v);
        co_await leaveAndComeBack(v);
        co_await untilPanelOpen(v);
        if (v.failed()) co_return;
        co_await platform::wait(0.63);
    }
    co_await row->play(v);
    if (v.failed()) co_return;
    if (row->leaves) {
        play::playBonusOut(v.slot());  // the rest of a game opened again is not pictured
    } else {
        co_await moment(v);  // the end
    }
    if (bonus::PanelHost* host = bonus::PanelHost::find()) {
        host->cues().stopMusic();
        host->EndBonus();
    }
}

}  // namespace

void addBonusStops(std::vector<Stop>& stops) {
    for (const BonusVisit& row : kVisits) {
        auto moments = std::make_shared<Moments>();
        const std::string name = "bonus" + std::to_string(int(row.round));
        for (std::size_t i = 0; i < row.moments.size() && row.moments[i]; ++i) {
            const int m = int(i) + 1;
            Stop stop{name + "_" + row.moments[i], "Gameplay", nullptr, 0.0,
                      [moments, m](platform::App&) { moments->taken = m; },
                      [moments, m](platform::App&) { return moments->reached >= m; }};
            stop.failed = [moments] { return moments->failure; };
            if (i == 0) {
                // A visit that leaves the reels screen runs on the object that survives it.
                stop.prepare = [moments, visit = &row](platform::App& app) {
                    if (platform::GameObject* owner = app.scene().find(visit->leaves ? "m" : "Manager"))
                        owner->startSequence(visitBonus(&app, visit, moments));
                };
            }
            stops.push_back(std::move(stop));
        }
    }
}

}  // namespace tour
