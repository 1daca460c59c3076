// The play screen's pictures. The tour reaches the screen through its controller on "Manager"
// (play::gManager, with the typed view of its layout), the engine and the manager's prompts
// through play::PlayHost, and presses spin where a player would.
#include <bit>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "bonus/bonus_games.h"
#include "engine/slot.h"
#include "platform/base/toolkit_log.h"
#include "play/auto_spin_panel.h"
#include "play/bonus_play_out.h"
#include "play/g_manager.h"
#include "play/manager.h"
#include "play/play_host.h"
#include "tools/shot_tour/player.h"
#include "tools/shot_tour/stops.h"

namespace tour {

namespace {

play::gManager* playScreen(platform::App& app) {
    auto* manager = app.scene().find("Manager");
    return manager ? manager->get<play::gManager>() : nullptr;
}

void spin(platform::App& app) {
    if (playScreen(app) && maySpin()) (void)tapSpin(app);
}

// Spins without presenting until a spin that `wanted` accepts (within a bound), then presents
// that spin as the spin control would.
void presentA(platform::App& app, const std::function<bool(const engine::Slot&)>& wanted) {
    play::gManager* g = playScreen(app);
    play::PlayHost* host = play::PlayHost::find();
    if (!g || !host || !g->manager() || g->presenting() || !maySpin()) return;
    engine::Slot& slot = host->playSlot();
    for (int i = 0; i < 30000; ++i) {
        if (slot.data.credit < slot.getBetPrice()) slot.addCredit(100000);
        if (g->manager()->performOneSpin() != 0) return;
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
    if (play::PlayHost* host = play::PlayHost::find(); host && host->playSlot().getState() == engine::SlotState::BET)
        host->playSlot().data.lines = 5;
    presentA(app, [](const engine::Slot& s) { return plainSpin(s) && s.data.slotPrize >= 20 * s.lastSpin.price; });
}

// A won line is shown on its own, with its caption.
bool wonLineShown(platform::App& app) {
    auto* g = playScreen(app);
    return g && g->view().lineWinPlate && g->view().lineWinPlate->shownSelf();
}

// A press of spin during a presentation: the rest of it happens at once.
void skipPresentation(platform::App& app) {
    if (auto* g = playScreen(app); g && g->presenting()) (void)tapSpin(app);
}

// The play screen is at rest: no presentation is running.
bool atRest(platform::App& app) {
    auto* g = playScreen(app);
    return !g || !g->presenting();
}

// A spin is being presented.
bool presenting(platform::App& app) { return !atRest(app); }

void leaveBigWin(platform::App& app) {
    if (auto* big = app.scene().find("Manager/shareBigWinScreen")) big->hide();
}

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

// The auto-spin panel, opened and closed with taps as a player would.
void openAutoSpin(platform::App& app) {
    if (auto* g = playScreen(app)) (void)tap(app, g->view().autoSpin->object());
}
void closeAutoSpin(platform::App& app) {
    platform::GameObject* manager = app.scene().find("Manager");
    platform::GameObject* close = manager ? manager->findDeep("AutoSpinPanel") : nullptr;
    if (close) close = close->find("SafeArea/Panel/Close");
    if (close) (void)tap(app, *close);
}
bool autoSpinOpen(platform::App& app) {
    auto* g = playScreen(app);
    return g && g->view().autoSpinPanel && g->view().autoSpinPanel->isOpen();
}

// The offer and the countdown run as on a spin's end; they are answered or stopped after the
// picture so that no ad covers the next one.
void startOffer(platform::App& app) {
    auto* host = play::PlayHost::find();
    auto* g = quietPlayScreen(app);
    if (host && g) g->object().startSequence(host->showAdRewardedInter([](bool) {}));
}
void declineOffer(platform::App&) {
    if (auto* host = play::PlayHost::find()) host->OnCancelRewardedInterstitialClick();
}
void startCountdown(platform::App& app, platform::SequenceId& countdown) {
    auto* host = play::PlayHost::find();
    auto* g = quietPlayScreen(app);
    if (host && g) countdown = g->object().startSequence(host->showAdInter());
}
void stopCountdown(platform::App& app, platform::SequenceId countdown) {
    if (auto* g = playScreen(app)) {
        g->object().stopSequence(countdown);
        g->view().adInter->hide();
    }
}

// An award opened over the reels as a spin that paid it would open it; the engine is given the
// prize for the picture only and has it taken back afterwards.
void openAward(platform::App& app, bool jackpot) {
    auto* host = play::PlayHost::find();
    auto* g = quietPlayScreen(app);
    if (!host || !g || !g->manager()) return;
    engine::Slot& slot = host->playSlot();
    if (jackpot) {
        slot.payJackpot = 1;
        slot.jackpotWon = slot.getJackpot1();
        g->manager()->openPanel(bonus::bonusGame("JackpotBonus"));
    } else {
        slot.senaPrize = slot.getSenaValue();
        slot.lastSpin.senaCard = slot.getSenaNumbers();
        g->manager()->openPanel(bonus::bonusGame("senaBonus"));
    }
}
void closeAward(platform::App& app) {
    auto* host = play::PlayHost::find();
    auto* g = playScreen(app);
    if (!host || !g || !g->manager()) return;
    g->manager()->EndBonus();
    engine::Slot& slot = host->playSlot();
    slot.payJackpot = 0;
    slot.jackpotWon = 0;
    slot.senaPrize = 0;
    g->UpdateTexts();
}

}  // namespace

bool maySpin() {
    const char* allowed = std::getenv("VM_SHOT_TOUR_SPINS");
    if (allowed && std::string(allowed) == "1") return true;
    platform::toolkitLog("The play screen's spin pictures and the bonus games are taken with VM_SHOT_TOUR_SPINS=1 "
                         "(real spins, on the saved state the tour keeps in memory); skipped");
    return false;
}

bool tapSpin(platform::App& app) {
    platform::GameObject* manager = app.scene().find("Manager");
    platform::GameObject* spin = manager ? manager->findDeep("SpinButton") : nullptr;
    if (!spin) {
        platform::toolkitLog("Screenshot tour: the play screen has no spin button");
        return false;
    }
    return tap(app, *spin);
}

void addPlayScreenStops(std::vector<Stop>& stops, bool spins) {
    auto countdown = std::make_shared<platform::SequenceId>();
    stops.push_back({"gameplay", "Gameplay", nullptr, 1.0});
    stops.push_back({"autospin", "", openAutoSpin, 0.3, closeAutoSpin, autoSpinOpen});
    if (spins) {
        stops.push_back({"gameplay_spinning", "", spin, 0.55, skipPresentation, presenting});
        // The same spin twice: every winning cell flashing, then its first won line on its own.
        stops.push_back({"gameplay_lines", "", presentWinningLines, 1.6, nullptr, nullptr, atRest});
        stops.push_back({"gameplay_linewin", "", nullptr, 0.3, skipPresentation, wonLineShown});
        stops.push_back({"gameplay_bigwin", "", presentBigWin, 3.5, leaveBigWin, nullptr, atRest});
    }
    stops.push_back({"gameplay_notenough", "", showNotEnoughCredits, 0.5, hideNotEnoughCredits});
    stops.push_back({"gameplay_offer", "", startOffer, 1.5, declineOffer});
    stops.push_back({"gameplay_countdown", "", [countdown](platform::App& a) { startCountdown(a, *countdown); }, 2.0,
                     [countdown](platform::App& a) { stopCountdown(a, *countdown); }});
    stops.push_back({"gameplay_sena", "", [](platform::App& a) { openAward(a, false); }, 1.2, closeAward});
    stops.push_back({"gameplay_jackpot", "", [](platform::App& a) { openAward(a, true); }, 0.65, closeAward});
}

}  // namespace tour
