/*
 * Builds a simple tappable panel and steers it from its first message to its close.
 * buildPlaceholderPanel() lays out the objects and attaches the component; start() writes the
 * opening message and update() turns taps into steps. A game still open spends the first tap on
 * playOut(); an award, or a game already back in BET, closes on the first.
 */
#include "play/placeholder_panel.h"

#include <string>

#include "assets/art_names.h"
#include "assets/palette.h"
#include "bonus/panel_host.h"
#include "engine/slot_state.h"
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/image.h"

namespace play {

using platform::GameObject;
using engine::SlotState;

namespace {

const char* titleOf(PlaceholderKind kind) {
    switch (kind) {
        case PlaceholderKind::Bonus1: return "Bonus game 1: the suns";
        case PlaceholderKind::Bonus2: return "Bonus game 2: the kettles";
        case PlaceholderKind::Bonus4: return "Bonus game 4: the jaguar";
        case PlaceholderKind::Bonus5: return "Bonus game 5: the wheel";
        case PlaceholderKind::Bonus6: return "Bonus game 6: the die";
        case PlaceholderKind::Jackpot: return "Jackpot!";
        case PlaceholderKind::Sena: return "Sena!";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new kind lacks a title.
    return "";
}

bool isAward(PlaceholderKind kind) { return kind == PlaceholderKind::Jackpot || kind == PlaceholderKind::Sena; }

GameObject& text(GameObject& parent, const std::string& name, const std::string& value, platform::Vec2 pos,
                 platform::Vec2 size, float fontSize, platform::Color color) {
    GameObject& o = parent.addUiChild(name, size);
    o.setAnchoredPosition(pos);
    auto& l = o.add<platform::Label>(value, fontSize);
    l.setColor(color);
    l.setFont("fonts/body-bold.ttf");
    return o;
}

}  // namespace

GameObject& buildPlaceholderPanel(GameObject& root, PlaceholderKind kind) {
    root.add<platform::Canvas>(platform::CanvasMode::Camera).setSortingOrder(50);
    // Covers the parent and blocks presses, so taps do not reach the play screen's controls
    // underneath.
    GameObject& veil = root.addUiChild("Veil");
    veil.stretchToParent();
    veil.add<platform::Image>("", palette::dim).setBlocksPresses(true);
    GameObject& panel = root.addUiChild("Panel", {900.f, 600.f});
    panel.add<platform::Image>(art::kDialogPanel).setBlocksPresses(true);
    text(panel, "Title", titleOf(kind), {0.f, 170.f}, {800.f, 110.f}, 62.f, palette::textAccent);
    text(panel, "Notice", "Placeholder: this screen is still to be built", {0.f, 70.f}, {800.f, 60.f}, 32.f,
         palette::textLight);
    GameObject& message = text(panel, "Text", "", {0.f, -90.f}, {780.f, 200.f}, 40.f, palette::textMoney);
    // Added last because it needs the message label, which it points to but does not own.
    root.add<PlaceholderPanel>(kind, message.get<platform::Label>());
    return root;
}

void PlaceholderPanel::start() {
    bonus::PanelHost* host = bonus::PanelHost::find();
    // With no host the message stays empty, and the first tap only marks the panel ended.
    if (!host) return;
    host->panelLog().line(std::string("Placeholder panel for \"") + titleOf(kind_) +
                          "\": it plays the game out when tapped and ends on the next tap");
    engine::Slot& slot = host->panelSlot();
    if (kind_ == PlaceholderKind::Sena || kind_ == PlaceholderKind::Jackpot) {
        const std::uint32_t amount = kind_ == PlaceholderKind::Sena ? slot.senaPrize : slot.jackpotWon;
        // The award is already in the engine's credit: the plate shows it at once.
        host->setShownCredit(host->shownCredit() + amount);
        text_->setText("You won " + std::to_string(amount) + " credits. Tap to go on.");
        // Nothing is left to play, so the next tap closes the panel.
        played_ = true;
    } else {
        text_->setText("Tap to play the game out.");
    }
}

bool PlaceholderPanel::gameOpen() const {
    bonus::PanelHost* host = bonus::PanelHost::find();
    return host && host->panelSlot().getState() != SlotState::BET;
}

void playBonusOut(engine::Slot& slot) {
    // As many picks as the game takes; a refused pick does not loop for ever.
    for (int guard = 0; guard < 32 && slot.getState() != SlotState::BET; ++guard) {
        // The state is read again on each pass, so a pick that moves the engine into another bonus
        // is followed there.
        switch (slot.getState()) {
            case SlotState::BONUS1:
                // Picks the first of the twelve positions whose value is still 0: with 5, 8, 0 at
                // the start, that is position 2. If none is 0, the pass makes no pick.
                for (std::uint32_t pos = 0; pos < 12; ++pos)
                    if (slot.data.bonusValues[pos] == 0) {
                        slot.bonus1Pick(pos);
                        break;
                    }
                break;
            case SlotState::BONUS2: slot.bonus2Pick(0); break;
            case SlotState::BONUS3: slot.bonus3Pick(0); break;
            case SlotState::BONUS4: slot.bonus4Pick(); break;
            case SlotState::BONUS5: slot.bonus5Pick(); break;
            case SlotState::BONUS6: slot.bonus6Pick(); break;
            case SlotState::BET: break;
        }
    }
}

void PlaceholderPanel::playOut() {
    bonus::PanelHost* host = bonus::PanelHost::find();
    if (!host) return;
    engine::Slot& slot = host->panelSlot();
    playBonusOut(slot);
    // Read after the play-out, once the picks have gone through the engine.
    text_->setText("The game paid " + std::to_string(slot.data.bonusPrize) + " credits. Tap to go on.");
    played_ = true;
}

void PlaceholderPanel::update() {
    if (ended_ || !app().pointerDown()) return;
    if (!played_ && !isAward(kind_) && gameOpen()) {
        playOut();
        // Leaves the closing to a later tap, so the player can read what the game paid.
        return;
    }
    // Set before EndBonus(), so later updates cannot end the bonus twice while this object still
    // exists.
    ended_ = true;
    if (bonus::PanelHost* host = bonus::PanelHost::find()) host->EndBonus();
}

}  // namespace play
