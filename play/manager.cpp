/*
 * Runs one engine spin and passes its result to the screen, then opens and closes the bonus panel
 * that may follow. A spin goes through performOneSpin, which has printSlot push the 15 cells into
 * the controller. A panel is opened by openPanel, tracked through the currentBonus handle and
 * taken down by EndBonus, which then tells the controller to go on. Nearly all of it relies on the
 * pointers that bind fills in.
 */
#include "play/manager.h"

#include <string>

#include "engine/slot_state.h"
#include "platform/loop/app.h"
#include "platform/scene/scene.h"
#include "play/g_manager.h"
#include "play/play_host.h"

namespace play {

// Fills only pointers that are still null, so repeated calls are harmless and a later one can find
// what an earlier one missed. The host comes before the slot because the slot is taken from it.
void Manager::bind() {
    if (!gm) gm = object().get<gManager>();
    if (!gmm) gmm = PlayHost::find();
    if (!slot && gmm) slot = &gmm->playSlot();
}

void Manager::log(const std::string& line) {
    if (gmm) gmm->playLog().line(line);
}

std::int32_t Manager::performOneSpin() {
    bind();
    if (!slot) return -1;
    const std::int32_t r = slot->play();
    if (r == -3) return -3;
    if (r != 0) return -1;
    const engine::SlotData& d = slot->data;
    const bool logging = gmm && gmm->playLog().enabled();
    if (logging) {
        log(std::to_string(d.bonusValues[0]) + "zzzz" + std::to_string(d.bonusValues[1]));
        log(engine::slotStateName(d.state));
        log("=================================================");
        log("HANDS " + std::to_string(slot->hands) + " LINES " + std::to_string(d.lines) + " BET " +
            std::to_string(d.bet));
        log("STATE: " + std::to_string(static_cast<std::int32_t>(d.state)) + " CREDIT " + std::to_string(d.credit));
    }
    // Runs even with logging off, because it also fills the controller's cells.
    printSlot();
    if (logging) {
        // The won amount is logged only when payJackpot is 1 or 2; otherwise the line shows 0.
        const std::uint32_t jack = slot->payJackpot == 1 || slot->payJackpot == 2 ? slot->jackpotWon : 0;
        log("PRIZE: " + std::to_string(d.slotPrize) + " BONUS " + std::to_string(d.bonusPrize) + " JACK " +
            std::to_string(jack) + " SENA " + std::to_string(slot->senaPrize) + " SENAVALUE " +
            std::to_string(slot->getSenaValue()));
        log("using prize");
    }
    return 0;
}

void Manager::printSlot() {
    if (!slot) return;
    const engine::SlotData& d = slot->data;
    for (int row = 0; row < 3; ++row) {
        std::string text = "( ";
        for (int reel = 0; reel < 5; ++reel) {
            // The engine stores the grid by reel, the display by row: row 1, reel 2 is cell 7,
            // read from d.slot[2][1] and marked winning by bit 7 of the mask.
            const int p = row * 5 + reel;
            const int icon = d.slot[reel][row];
            const bool winning = (slot->iconPrizeMask >> p) & 1u;
            if (gm) gm->setCell(p, icon, winning);
            text += winning ? "[" + std::to_string(icon) + "]" : " " + std::to_string(icon) + " ";
        }
        if (row < 2) log(text + " )");
        else log(text + " ) LineMask " + std::to_string(slot->linePrizeMask));
    }
    log("Icon Mask " + std::to_string(slot->iconPrizeMask));
}

PanelBuilders::PanelBuilders() {
    for (const bonus::BonusGame& game : bonus::kBonusGames) builders_[std::size_t(bonus::indexOf(game))] = game.build;
}

bool PanelBuilders::replace(std::string_view panel, PanelBuilder build) {
    const bonus::BonusGame* game = bonus::findBonusGame(panel);
    if (!game) return false;
    builders_[std::size_t(bonus::indexOf(*game))] = std::move(build);
    return true;
}

bool Manager::openPanel(const bonus::BonusGame& game) {
    const PanelBuilder& build = panels[game];
    const std::string name = game.panel;
    if (!build) {
        log("No panel template " + name + "; the spin goes on without it");
        return false;
    }
    // A fresh instance at the scene's origin, on top of the open screen.
    const platform::Template instance(name, [&build](platform::GameObject& root) { build(root); });
    currentBonus = instance.instantiate(app().scene()).handle();
    return true;
}

bool Manager::panelOpen() const {
    const platform::GameObject* panel = currentBonus.get();
    // A panel already marked for destruction counts as closed, even while its handle still
    // resolves.
    return panel && !panel->destroyPending();
}

bool Manager::endedThisFrame() const { return endedFrame_ == app().frameCount(); }

// This and the two accessors below dereference their pointers unchecked, so bind must have found
// the host and controller first.
engine::DebugLog& Manager::panelLog() { return gmm->playLog(); }
sounds::CuePlayer& Manager::cues() { return *gmm; }

platform::Label& Manager::creditPlate() { return *gm->view().credit; }
std::uint32_t Manager::shownCredit() const { return gm ? gm->shownCredit() : 0; }
void Manager::setShownCredit(std::uint32_t credit) {
    if (gm) gm->setShownCredit(credit);
}

std::int32_t Manager::panelRandomRange(std::int32_t min, std::int32_t max) {
    return gmm ? gmm->panelRandom().range(min, max) : min;
}

void Manager::EndBonus() {
    if (auto* panel = currentBonus.get()) panel->destroy();
    if (BetObjects) BetObjects->show();
    // Recorded before panelEnded, so whatever that call runs already sees endedThisFrame as true.
    endedFrame_ = app().frameCount();
    if (gm) gm->panelEnded();
}

}  // namespace play
