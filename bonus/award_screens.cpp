#include "bonus/award_screens.h"

#include <string>

#include "bonus/bonus_games.h"
#include "platform/loop/app.h"
#include "platform/audio/audio.h"
#include "platform/scene/canvas.h"
#include "platform/ui/label.h"
#include "platform/scene/scene.h"
#include "platform/base/toolkit_log.h"

namespace bonus {

std::uint32_t awardStep(std::uint32_t prize, std::uint32_t largestStep) {
    if (prize < 30) return prize == 0 ? 0 : 1;
    if (prize <= 1000) return 20;
    return largestStep < prize ? largestStep : prize;
}

namespace {

// What the plate has gained once `counted` of the award's number has been counted: the whole
// paid amount in proportion, so the plate ends at exactly what the engine paid whatever the
// award's unit (64-bit: a jackpot times its count does not fit in 32 bits).
std::uint32_t plateGain(const AwardPrize& prize, std::uint32_t counted) {
    if (prize.shown == 0 || counted >= prize.shown) return prize.credits;
    return static_cast<std::uint32_t>(std::uint64_t{prize.credits} * counted / prize.shown);
}

AwardPrize senaPrize(engine::Slot& slot, engine::DebugLog&) { return {slot.senaPrize, slot.senaPrize}; }

AwardPrize jackpotPrize(engine::Slot& slot, engine::DebugLog& log) {
    const std::uint32_t j1 = slot.payJackpot == 1 ? slot.jackpotWon : 0;
    const std::uint32_t j2 = slot.payJackpot == 2 ? slot.jackpotWon : 0;
    const std::uint32_t paid = j1 + j2;
    const std::uint32_t shown = paid / 100;  // the unit of the reels screen's jackpot meters
    log.line(std::to_string(shown));
    log.line(std::to_string(j1));
    log.line(std::to_string(j2));
    return {shown, paid};
}

}  // namespace

PanelHost* AwardScreen::host() const {
    if (!mm || !hostObject_.get()) return nullptr;
    return mm;
}

void AwardScreen::start() {
    PanelHost* found = PanelHost::find();
    if (!found) {
        // Only a play screen opens an award; without one there is nothing to count into.
        platform::toolkitLog("Award screen " + object().name() + " opened without a play screen; closing it");
        object().destroy();
        return;
    }
    mm = found;
    if (auto* component = dynamic_cast<platform::Component*>(found)) hostObject_ = component->object().handle();
    gm = &found->cues();
    if (auto* canvas = object().get<platform::Canvas>()) canvas->setCamera(&app().mainCamera());
    gm->play(music_);
    CreditPlate = &found->creditPlate();
    UpdateText();
    startSequence(count());
}

void AwardScreen::UpdateText() {
    PanelHost* h = host();
    if (!h || !BonusText) return;
    BonusText->setText(std::to_string(h->panelSlot().data.bonusPrize));
}

platform::Sequence AwardScreen::count() {
    UpdateText();
    co_await platform::wait(0.5);
    PanelHost* h = host();
    if (!h) co_return;
    platform::AudioSource* coins = h->cues().coinSource();
    if (coins) coins->play();

    const AwardPrize prize = takePrize_(h->panelSlot(), h->panelLog());
    if (BonusText) BonusText->setText(std::to_string(prize.shown));
    std::uint32_t left = prize.shown;
    std::uint32_t gained = 0;
    // The plate is moved by what each step adds, not set to a total kept here, so credit that
    // arrives during the count (a watched ad) stays on it.
    if (left == 0 && prize.credits != 0) {
        h->setShownCredit(h->shownCredit() + prize.credits);
        gained = prize.credits;
    }
    while (left != 0) {
        left -= awardStep(left, largestStep_);
        const std::uint32_t nowGained = plateGain(prize, prize.shown - left);
        h->setShownCredit(h->shownCredit() + (nowGained - gained));
        gained = nowGained;
        if (BonusText) BonusText->setText(std::to_string(left));
        co_await platform::wait(0.01);
        h = host();
        if (!h) co_return;
    }

    // The count ends as the reels' count does: the coins fall silent on a ding.
    coins = h->cues().coinSource();
    if (coins) coins->stop();
    h->cues().play(sounds::Cue::CoinsCounted);
    co_await platform::wait(1.0);
    h = host();
    if (!h) co_return;
    h->cues().stopMusic();
    h->EndBonus();
}

SenaScript::SenaScript() : AwardScreen(kSenaLargestStep, &senaPrize, bonusGame("senaBonus").music) {}

void SenaScript::start() {
    AwardScreen::start();
    PanelHost* h = host();
    if (!h) return;
    // The card the spin completed: the engine has already dealt a new one.
    const auto& card = h->panelSlot().lastSpin.senaCard;
    for (std::size_t i = 0; i < card.size(); ++i) {
        if (auto* ball = object().find("Frame/Card/Ball" + std::to_string(i + 1) + "/Number"))
            if (auto* number = ball->get<platform::Label>()) number->setText(std::to_string(card[i]));
    }
}

JackpotScript::JackpotScript()
    : AwardScreen(kJackpotLargestStep, &jackpotPrize, bonusGame("JackpotBonus").music) {}

}  // namespace bonus
