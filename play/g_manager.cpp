#include "play/g_manager.h"

#include <algorithm>
#include <string>

#include "assets/art_names.h"
#include "assets/cues.h"
#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "engine/slot_state.h"
#include "platform/loop/app.h"
#include "platform/audio/audio.h"
#include "play/auto_spin_panel.h"
#include "play/manager.h"
#include "play/play_host.h"
#include "play/play_text.h"
#include "services/analytics.h"
#include "services/in_app_review.h"
#include "widgets/language.h"

namespace play {

using engine::SlotState;
using sounds::Cue;
using platform::wait;

namespace {
// The pause between two spins of an auto-spin run, at the run's pace.
constexpr double kAutoSpinPause = 0.5;
// A frame counts at most this long towards the time played: a stalled or suspended app does not play.
constexpr double kLongestPlayedFrame = 1.0;
}  // namespace

engine::Slot& gManager::slot() { return *m->slot; }

void gManager::log(const std::string& line) {
    if (gm) gm->playLog().line(line);
}

// --- the screen's life ------------------------------------------------------------------------

void gManager::start() {
    gm = PlayHost::find();
    m = object().get<Manager>();
    if (!gm || !m) {
        // Without the app-wide manager there is no engine to show; the screen stays inert.
        setEnabled(false);
        return;
    }
    m->bind();
    for (int p = 0; p < 15; ++p) cellPlaces_[p] = view_.cells[p]->object().rect().anchoredPosition;
    startSequence(Begin());
    gm->HideBanner();
    // A game without the Sena shows no Sena card: one that never changes looks broken.
    if (view_.sena && !slot().USE_SENA) view_.sena->hide();
    UpdateSenaText(false);
    ShowStartingIcons();
    ShowBadLuckValues();
    UpdateLeafs();  // the markers and jackpots as lines and bet decide, from the first frame
    gm->setPromptPanels(view_.adInter, view_.adInterText, view_.adRewardedInter, view_.adRewardedInterText);
    showQuickSpin();
    showSpinsLeft();
    // The engine is still in a bonus game: the player left in the middle of one, or the app was
    // restarted with one open. Its panel opens again, or every spin would be refused.
    if (slot().getState() != SlotState::BET) startSequence(ResumeBonus());
}

void gManager::update() {
    const platform::InputState& in = app().input();
    if (in.focusLost) {
        inBackground_ = true;
        stopAutoSpin(AutoSpinStop::Background);
    }
    if (in.focusGained) inBackground_ = false;
    countTimePlayed();
    // Back is the back controls' (the frame loop presses the topmost: the auto-spin panel's
    // close before the screen's back); Space and Enter press the spin button only where a tap on
    // it would reach it, so not through a prompt or panel lying over it.
    if (in.confirmPressed() && view_.spin && app().tapWouldReach(view_.spin->object()) && !somethingOver())
        OnBetClick();
}

bool gManager::somethingOver() const {
    auto shown = [](const platform::GameObject* o) { return o && o->shownSelf(); };
    return (view_.autoSpinPanel && view_.autoSpinPanel->isOpen()) || shown(view_.notEnoughCredits) ||
           shown(view_.reminder);
}

platform::Sequence gManager::Begin() {
    UpdateBadLuck(false);
    co_await wait(0.2);
    UpdateTexts();
}

// --- what Manager hands over ----------------------------------------------------------------------

void gManager::setCell(int p, std::int32_t icon, bool winning) {
    characters[std::size_t(p)] = icon;
    winners[std::size_t(p)] = winning ? 1 : 0;
}

void gManager::panelEnded() {
    awardingBonus_ = false;
    awardingSena = false;
    awardingJackpot = false;
}

// --- displays -----------------------------------------------------------------------------------

void gManager::setShownCredit(std::uint32_t credit) {
    shownCredit_ = credit;
    if (view_.credit) view_.credit->setText(std::to_string(credit));
}

void gManager::setPaid(std::int64_t paid) {
    shownPaid_ = paid;
    paidShown_ = true;
    if (view_.paid) view_.paid->setText(std::to_string(paid));
}

void gManager::setPrize(std::int64_t prize) {
    shownPrize_ = prize;
    if (view_.prize) view_.prize->setText(std::to_string(prize));
}

void gManager::UpdateTexts() {
    engine::Slot& s = slot();
    setShownCredit(s.data.credit);
    view_.betLines->setText(std::to_string(s.data.lines));
    view_.betMultiplier->setText(std::to_string(s.data.bet));
    view_.betAmount->setText(std::to_string(s.getBetPrice()));
    view_.bet->setText(std::to_string(s.data.bet));
    view_.jack1->setText(jackpotText(s.data.jackpot1));
    view_.jack2->setText(jackpotText(s.data.jackpot2));
    // At rest WIN and PAID both show what the last spin paid.
    setPrize(paidAmount_);
    setPaid(paidAmount_);
}

void gManager::UpdateSenaText(bool use) {
    engine::Slot& s = slot();
    view_.senaPrize->setText(hundredsText(std::uint64_t{s.getSenaValue()}));
    const int n = s.data.lastSena;
    view_.senaBall->setText(std::to_string(n));
    // The ball shows the last number drawn, from the screen's first frame; before the first draw
    // it stays blank.
    const std::string ball = senaBallSprite(n);
    if (view_.senaBallNumber) view_.senaBallNumber->setText(ball.empty() ? "" : std::to_string(n));
    if (!ball.empty() && view_.senaBallImage) view_.senaBallImage->setSprite(ball);
    if (use && n != 0) {
        if (ball.empty()) log("Sena ball " + std::to_string(n) + " has no picture");
        gm->coveredSena().push_back(n);
    }
    // Right after a spin the card is shown as the spin left it: a card that was completed has
    // already been replaced in the engine by a new one.
    if (use) showSenaCard(s.lastSpin.senaCard, s.lastSpin.senaMask);
    else showSenaCard(s.data.sena, s.data.senaMask);
}

void gManager::showSenaCard(const std::array<std::uint8_t, 6>& card, std::uint16_t mask) {
    std::string text;
    for (int i = 0; i < 6; ++i) {
        const int number = card[i];
        const bool drawn = (mask >> i) & 1u;
        const std::string sprite = senaCardSprite(3 * number - (drawn ? 2 : 3));
        platform::Image* image = view_.senaCard[i];
        if (sprite.empty()) {
            log("Sena card number " + std::to_string(number) + " has no picture");
            if (image) image->setEnabled(false);
            if (view_.senaCardNumbers[i]) view_.senaCardNumbers[i]->setText("");
        } else {
            if (image) {
                image->setSprite(sprite);
                image->setEnabled(true);
            }
            if (view_.senaCardNumbers[i]) view_.senaCardNumbers[i]->setText(std::to_string(number));
        }
        text += std::to_string(number) + " ";
    }
    view_.senaValues->setText(text);
}

void gManager::ShowStartingIcons() {
    for (platform::GameObject* reel : view_.backReels)
        if (reel) reel->hide();
    engine::Random& random = gm->playRandom();
    for (int p = 0; p < 15; ++p) {
        const int r = random.range(0, 10);
        view_.cells[p]->setSprite(cellSprite(p, r, false));
    }
    // The first spin turns all the smeared icons past at once: the window makes them ready
    // while the screen waits for it.
    std::vector<std::string> smeared;
    for (int id = 0; id < 10; ++id) smeared.push_back(art::iconSmeared(id));
    view_.cells[0]->prepareSprites(std::move(smeared));
}

void gManager::ShowBadLuckValues() {
    for (int i = 0; i < 3; ++i) {
        const std::int64_t prize = std::int64_t{engine::SlotDefs::BADLUCKPRIZE[i]} * slot().data.bet;
        view_.badLuckPrizes[i]->setText(std::to_string(prize));
    }
}

void gManager::showCats(int lit) {
    for (int k = 0; k < 7; ++k) {
        const bool on = k < lit;
        if (auto* cat = view_.cats[k]) {
            cat->setSprite(on ? art::kBlackCatLit : art::kBlackCat);
            cat->setColor({1.f, 1.f, 1.f, on ? 1.f : 0.5f});
        }
        if (auto* number = view_.catNumbers[k]) number->setColor({1.f, 1.f, 1.f, on ? 1.f : 0.f});
    }
}

void gManager::ResetBadLuck() { showCats(0); }

void gManager::UpdateBadLuck(bool play) {
    engine::Slot& s = slot();
    int n = 0;
    if (play && s.badLuckId != 0) {
        n = s.badLuckId;
    } else {
        // After a spin, the run of the bet it was played with.
        const int bet = play ? spin_.bet : s.data.bet;
        n = bet >= 1 && bet <= 10 ? s.data.badLuckCount[bet - 1] : s.getBadLuckCount();
        if (n == 0) {
            ResetBadLuck();
            return;
        }
    }
    showCats(n);
    if (!play) return;
    if (spin_.lines == 25) gm->play(sounds::catCue(s.badLuckId));
    if (s.badLuckId != 0 && view_.badLuckWin) view_.badLuckWin->show();
}

void gManager::UpdateLeafs() {
    const engine::SlotData& d = slot().data;
    for (int k = 0; k < 25; ++k)
        if (auto* marker = view_.markers[k]) marker->setColor({1.f, 1.f, 1.f, k < d.lines ? 1.f : 0.2f});
    const float jackAlpha = d.lines > 24 && d.bet >= 2 ? 1.f : 0.4f;
    view_.jack1->setAlpha(jackAlpha);
    view_.jack2->setAlpha(jackAlpha);
}

// --- controls -----------------------------------------------------------------------------------

void gManager::OnBetClick() {
    if (!gm || m->endedThisFrame()) return;  // the press went to the panel that just ended
    if (autoSpin_.running()) {
        // A tap during a run ends it; the spin on the reels goes on at its pace.
        stopAutoSpin(AutoSpinStop::Tap);
        return;
    }
    UpdateLeafs();
    engine::Slot& s = slot();
    if (s.simulator) {
        startSequence(simulator());
        return;
    }
    if (fastForward_ != FastForward::Idle) {
        fastForward_ = FastForward::SkipRequested;
        return;
    }
    makeSpin();
}

bool gManager::makeSpin() {
    UpdateBadLuck(false);
    const std::int32_t r = m->performOneSpin();
    log("clickButton " + std::to_string(r));
    if (r != 0) {
        gm->play(Cue::ButtonClick);
        if (r == -3 && view_.notEnoughCredits) view_.notEnoughCredits->show();
        stopAutoSpin(r == -3 ? AutoSpinStop::NotEnoughCredits : AutoSpinStop::Refused);
        return false;
    }
    services::Analytics::Games().AddSpinCount("Vorla_Mokel");
    presentSpin();
    return true;
}

void gManager::presentSpin() {
    spin_ = slot().lastSpin;
    pace_ = quickSpin() ? kQuickPace : kNormalPace;
    for (platform::Image* cell : view_.cells) cell->setEnabled(false);
    startSequence(hi());
    fastForward_ = FastForward::Presenting;
}

void gManager::IncreaseBetLines() {
    if (!gm || m->endedThisFrame()) return;
    UpdateBadLuck(false);
    gm->play(Cue::IncreaseLines);
    engine::Slot& s = slot();
    s.lineUp();
    showLinesChanged();
}

void gManager::DecreaseBetLines() {
    if (!gm || m->endedThisFrame()) return;
    UpdateBadLuck(false);
    gm->play(Cue::IncreaseLines);
    slot().lineDown();
    showLinesChanged();
}

void gManager::showLinesChanged() {
    engine::Slot& s = slot();
    stopWonLines();  // the preview of the played lines takes the overlays
    view_.betLines->setText(std::to_string(s.data.lines));
    view_.betMultiplier->setText(std::to_string(s.data.bet));
    view_.betAmount->setText(std::to_string(s.getBetPrice()));
    for (int k = 0; k < 25; ++k) view_.lines[k]->setShown(k < s.data.lines);
    lineDisplay = 2.0f;
    if (!lineDisplayDisableBool) startSequence(DisableLines());
    UpdateLeafs();
}

platform::Sequence gManager::DisableLines() {
    lineDisplayDisableBool = true;
    while (lineDisplay > 0.f) {
        co_await wait(0.1);
        lineDisplay = lineDisplay - 0.1f;
    }
    for (platform::GameObject* line : view_.lines) line->hide();
    lineDisplayDisableBool = false;
}

void gManager::IncreaseBetValue() {
    if (!gm || m->endedThisFrame()) return;
    gm->play(Cue::IncreaseBet);
    slot().betUp();
    showBetChanged();
}

void gManager::DecreaseBetValue() {
    if (!gm || m->endedThisFrame()) return;
    gm->play(Cue::IncreaseBet);
    slot().betDown();
    showBetChanged();
}

void gManager::showBetChanged() {
    engine::Slot& s = slot();
    view_.betAmount->setText(std::to_string(s.getBetPrice()));
    view_.betMultiplier->setText(std::to_string(s.data.bet));
    view_.bet->setText(std::to_string(s.data.bet));
    UpdateLeafs();
    UpdateBadLuck(false);
    ShowBadLuckValues();
}

void gManager::OnMaxBetClick() {
    if (!gm || m->endedThisFrame()) return;
    gm->play(Cue::ButtonClick);
    engine::Slot& s = slot();
    // Outside BET the engine refuses every change, and the loops would never end.
    if (s.getState() != SlotState::BET) return;
    while (s.data.lines < 25) IncreaseBetLines();
    while (s.data.bet < 10) IncreaseBetValue();
}

void gManager::OnBackClick() {
    if (!gm || m->endedThisFrame()) return;
    stopAutoSpin(AutoSpinStop::LeftScreen);
    gm->play(Cue::ButtonClick);
    app().openScreen("MainMenu");
}

void gManager::OnPrizeSceneClick() {
    if (!gm || m->endedThisFrame()) return;
    stopAutoSpin(AutoSpinStop::LeftScreen);
    gm->play(Cue::ButtonClick);
    app().openScreen("Prize List");
}

void gManager::OnHistoryClick() {
    if (!gm || m->endedThisFrame()) return;
    gm->play(Cue::ButtonClick);
    app().openScreen("History");
}

void gManager::setControlsLive(bool live) {
    // A run of auto-spin plays the lines and bet it started with: they stay dead between its spins.
    const bool changes = live && !autoSpin_.running();
    for (platform::Button* b : {view_.lineChange, view_.betChange, view_.lineDown, view_.betDown, view_.autoSpin})
        if (b) b->setInteractable(changes);
    // Max bet changes lines and bet as much as the other two: it is dead with them.
    view_.maxBet->setInteractable(changes);
    if (live) view_.spin->setInteractable(true);
}

// --- auto-spin and quick spin ------------------------------------------------------------------------

void gManager::OnAutoSpinClick() {
    if (!gm || m->endedThisFrame() || presenting() || autoSpin_.running() || !view_.autoSpinPanel) return;
    gm->play(Cue::ButtonClick);
    view_.autoSpinPanel->open(lastChoice_);
}

void gManager::startAutoSpin(const AutoSpinChoice& choice) {
    if (!gm || presenting() || autoSpin_.running()) return;
    lastChoice_ = choice;
    autoSpin_.start(choice);
    log("Auto-spin: " + (choice.spins == 0 ? std::string("until stopped") : std::to_string(choice.spins) + " spins"));
    setControlsLive(false);
    UpdateLeafs();
    if (makeSpin()) autoSpin_.spinMade();
    showSpinsLeft();
}

platform::Sequence gManager::NextAutoSpin() {
    co_await wait(paced(kAutoSpinPause));
    if (!autoSpin_.running() || presenting()) co_return;
    // Whatever opened over the reels at the end of the last spin waits for the player.
    if (somethingOver() || gm->promptShowing() || view_.shareBigWin->shownSelf()) {
        stopAutoSpin(AutoSpinStop::Prompt);
        co_return;
    }
    UpdateLeafs();
    if (makeSpin()) autoSpin_.spinMade();
    showSpinsLeft();
}

void gManager::stopAutoSpin(AutoSpinStop why) {
    if (!autoSpin_.running()) return;
    autoSpin_.stop(why);
    log(std::string("Auto-spin stopped: ") + autoSpinStopName(why));
    showSpinsLeft();
    if (!presenting()) setControlsLive(true);
}

void gManager::showSpinsLeft() {
    const bool running = autoSpin_.running();
    if (view_.spinCaption) view_.spinCaption->setShown(!running);
    if (view_.spinsLeft) view_.spinsLeft->setShown(running);
    if (running && view_.spinsLeftNumber)
        view_.spinsLeftNumber->setText(autoSpin_.untilStopped() ? "∞" : std::to_string(autoSpin_.spinsLeft()));
}

bool gManager::quickSpin() const { return gm && gm->playPrefs().getInt(kQuickSpinKey, 0) != 0; }

void gManager::ToggleQuickSpin() {
    if (!gm || m->endedThisFrame()) return;
    gm->play(Cue::ButtonClick);
    const bool on = !quickSpin();
    // A switch that did not reach the disk is still on for this run; the log says it.
    if (!gm->playPrefs().setInt(kQuickSpinKey, on ? 1 : 0)) log("The quick-spin switch was not saved");
    showQuickSpin();
}

void gManager::showQuickSpin() {
    if (!view_.quickSpin) return;
    const char* kind = quickSpin() ? "quick_on" : "quick_off";
    view_.quickSpin->object().get<platform::Image>()->setSprite(art::button(kind));
    view_.quickSpin->setSpriteLook(art::button(kind, art::Look::Pressed), art::button(kind, art::Look::Disabled));
}

// --- the notice of the time played ---------------------------------------------------------------------

void gManager::countTimePlayed() {
    if (!gm || inBackground_) return;
    PlaySession& session = gm->playSession();
    session.playedSeconds += std::min(double(app().deltaTime()), kLongestPlayedFrame);
    if (session.reminderEvery <= 0.0 || session.playedSeconds < session.nextReminderAt()) return;
    // It waits for the end of the spin and for whatever else is on the screen.
    if (presenting() || somethingOver() || gm->promptShowing() || !view_.reminder) return;
    showReminder();
}

void gManager::showReminder() {
    PlaySession& session = gm->playSession();
    const int minutes = static_cast<int>(session.nextReminderAt() / 60.0 + 0.5);
    session.remindersShown = static_cast<int>(session.playedSeconds / session.reminderEvery);
    stopAutoSpin(AutoSpinStop::Prompt);
    const widgets::Language language = widgets::languageForDevice(app().device().language());
    const bool wholeHours = minutes >= 60 && minutes % 60 == 0;
    const int number = wholeHours ? minutes / 60 : minutes;
    view_.reminderNumber->setText(std::to_string(number));
    view_.reminderUnit->setText(widgets::translateText(
        wholeHours ? (number == 1 ? "hour|hora|hora" : "hours|horas|horas") : "min|min|min", language));
    view_.reminderText->setText(widgets::translateText(playedTimeText(minutes), language));
    log("Time-played notice after " + std::to_string(minutes) + " minutes");
    services::Analytics::General().AddPlayTimeNotice(minutes);
    view_.reminder->show();
}

void gManager::OnReminderContinueClick() {
    if (!gm) return;
    gm->play(Cue::ButtonClick);
    view_.reminder->hide();
}

void gManager::OnReminderBreakClick() {
    if (!gm) return;
    gm->play(Cue::ButtonClick);
    view_.reminder->hide();
    stopAutoSpin(AutoSpinStop::LeftScreen);
    app().openScreen("MainMenu");
}

// --- the presentation ------------------------------------------------------------------------------

// A spin is presented in phases, each its own step awaited in turn, so the order of the whole
// presentation reads here and each phase is what the player sees between two moments of the
// spin. Awaiting a step costs no frame: its first part runs at once and the next step begins
// in the frame the last one ended. Leaving the screen ends the presentation inside whichever
// step it is in; the engine has settled and saved the spin before the presentation starts.
platform::Sequence gManager::hi() {
    ClearForSpin();
    co_await ShowPriceTaken();
    co_await StopReels();
    co_await ShowSlotPrize();
    co_await AwardSenaAndJackpot();
    const SlotState state = slot().data.state;
    log(std::string("Check for any other bonus: ") + engine::slotStateName(state));
    co_await PlayBonusGame(state);
    log("Paying Bonus Amount");
    co_await PaySpin();
    finishPresentation();
    AskForReviewAfterBonus();
}

// What the last spin left on the screen goes, and the reels start turning.
void gManager::ClearForSpin() {
    stopWonLines();
    for (platform::GameObject* line : view_.lines) line->hide();
    lineDisplay = 0.f;  // a line preview still running ends now, not over the winning lines
    for (platform::GameObject* reel : view_.backReels) reel->show();
    playFlash = false;
    if (flashing_) object().stopSequence(flashing_);  // one flashing loop, never two
    flashing_ = {};
    WinSpr.clear();
    spNormal.clear();
    spLarge.clear();
    paidShown_ = false;
    shownPaid_ = 0;
    view_.paid->setText("");
    setPrize(0);
    gm->play(Cue::SpinPlayer);
    setControlsLive(false);
    prepareSpinPictures();
}

void gManager::prepareSpinPictures() {
    for (int p = 0; p < 15; ++p) {
        std::vector<std::string> icons{cellSprite(p, characters[std::size_t(p)], false)};
        if (winners[std::size_t(p)] != 0) icons.push_back(cellSprite(p, characters[std::size_t(p)], true));
        view_.cells[std::size_t(p)]->prepareSprites(std::move(icons));
    }
    collectWonLines();
    if (!wonLines_.empty()) prepareWonLine(wonLines_.front());
}

// The plate shows the credit with the price taken and before this spin's prizes, 0.2 s into the
// spin and 0.2 s before the first reel stops.
platform::Sequence gManager::ShowPriceTaken() {
    co_await wait(paced(0.2));
    setShownCredit(spin_.creditBeforePrizes);
    co_await wait(paced(0.2));
}

// The reels stop one by one, 0.15 s apart unless spin is pressed; the winning cells are noted
// for the flashing as their reel stops.
platform::Sequence gManager::StopReels() {
    for (int c = 0; c < 5; ++c) {
        for (int row = 0; row < 3; ++row) {
            const int p = row * 5 + c;
            platform::Image* cell = view_.cells[p];
            cell->setSprite(cellSprite(p, characters[p], false));
            cell->setEnabled(true);
            if (winners[p] != 0) {
                WinSpr.push_back(cell);
                spLarge.push_back(cellSprite(p, characters[p], true));
                spNormal.push_back(cellSprite(p, characters[p], false));
            }
        }
        gm->play(sounds::reelStopCue(c));
        view_.backReels[c]->hide();
        startSequence(SettleReel(c));
        co_await SkippableWait(paced(0.15), true);
    }
    fastForward_ = FastForward::Presenting;  // a skip asked for during the reels is used up
}

// The line and column prizes: the winning cells flash, the prize plate and the bad-luck cats
// show what the spin won, the won lines appear. Only a spin with such a prize waits here.
platform::Sequence gManager::ShowSlotPrize() {
    engine::Slot& s = slot();
    const bool hasPrize = s.data.slotPrize != 0;
    playFlash = true;
    flashing_ = startSequence(PlayFlashing());
    co_await SkippableWait(paced(0.1), hasPrize);

    log("Playing Paid Animation");
    UpdateBadLuck(true);
    paidAmount_ = static_cast<std::int32_t>(s.data.slotPrize + s.badLuckPrize);
    if (hasPrize) gm->play(Cue::VictorySound);
    setPrize(paidAmount_);
    co_await SkippableWait(paced(0.1), hasPrize);

    log("Playing Lines");
    UpdateSenaText(true);
    // Every winning cell flashes for a moment, then the won lines take their turns.
    co_await SkippableWait(paced(0.5), hasPrize);
    co_await ShowWonLines(hasPrize);
    co_await SkippableWait(paced(0.1), hasPrize);
}

// The Sena and the jackpot awards, each on its panel until the panel ends. A spin that won both
// announces both, one after the other: the engine has paid both.
platform::Sequence gManager::AwardSenaAndJackpot() {
    engine::Slot& s = slot();
    log("Playing Bonuses");
    const bool jackpotWon = (s.payJackpot == 1 || s.payJackpot == 2) && s.jackpotWon != 0;
    if ((s.senaPrize != 0 || jackpotWon) && autoSpin_.choice().stopOnJackpotOrSena)
        stopAutoSpin(AutoSpinStop::JackpotOrSena);
    if (s.senaPrize != 0) {
        log("Get Sena Prize");
        isBonus = true;
        awardingSena = m->openPanel(bonus::bonusGame("senaBonus"));
        gm->coveredSena().clear();
    } else if (jackpotWon) {
        log("Get Jackpot Prize");
        isBonus = true;
        awardingJackpot = m->openPanel(bonus::bonusGame("JackpotBonus"));
    }
    log("Waiting Sena and Jackpot");
    co_await WaitForPanel(&gManager::awardingSena, "the Sena award");
    if (s.senaPrize != 0 && jackpotWon) {
        log("Get Jackpot Prize");
        awardingJackpot = m->openPanel(bonus::bonusGame("JackpotBonus"));
    }
    co_await WaitForPanel(&gManager::awardingJackpot, "the jackpot award");
    UpdateSenaText(false);
}

// Once a visit, a spin that opened an award or a bonus panel asks for a store review, when the
// screen is at rest: the count and the big win are over and no prompt of the spin's end is up.
void gManager::AskForReviewAfterBonus() {
    if (alreadyAskReview || !isBonus) return;
    alreadyAskReview = true;
    startSequence(AskForReviewAtRest());
}

platform::Sequence gManager::AskForReviewAtRest() {
    // The prompts the spin's end asked for begin in the frames after it.
    co_await platform::nextFrame();
    co_await platform::nextFrame();
    PlayHost* host = gm;
    platform::GameObject* bigWin = view_.shareBigWin;
    platform::GameObject* poor = view_.notEnoughCredits;
    auto atRest = [this, host, bigWin, poor] {
        return fastForward_ == FastForward::Idle && !host->promptShowing() && !bigWin->shownSelf() &&
               !poor->shownSelf();
    };
    co_await platform::waitUntil(atRest, platform::WaitOptions{.checkEvery = 0.1});
    platform::ObjectHandle self = object().handle();
    services::InAppReview::Show([this, self](int code) {
        if (self.get()) CallInAppReview(code);
    });
}

// The whole payment of the spin (line prizes, bonus and bad-luck prize) is counted into the
// credit, or on the big-win screen when it reaches BIG_WIN spin prices.
platform::Sequence gManager::PaySpin() {
    engine::Slot& s = slot();
    fastForward_ = FastForward::Presenting;  // a skip asked for during the panels is used up
    paidAmount_ = static_cast<std::int32_t>(s.data.slotPrize + s.data.bonusPrize + s.badLuckPrize);
    // A spin that paid the bad-luck prize is never a big win, whether or not its animation is
    // still on screen; the big win is judged against the price the spin was played with.
    const bool bigWin =
        s.badLuckPrize == 0 && std::int64_t{paidAmount_} >= std::int64_t{BIG_WIN} * std::int64_t{spin_.price};
    if (bigWin) {
        co_await ShowBigWin();
    } else if (paidAmount_ >= 1) {
        setPrize(paidAmount_);
        co_await wait(paced(0.5));
        co_await Count(paidAmount_, false);
        playPrizeSound();
    }
}

// The big-win screen counts the payment, then stays until its continue control hides it, or for
// 61 looks 0.5 s apart (30.5 s).
platform::Sequence gManager::ShowBigWin() {
    // The big-win screen waits for the player's continue: a run does not go on under it.
    stopAutoSpin(AutoSpinStop::Prompt);
    gm->play(Cue::EnterClick);
    view_.shareBigWin->show();
    co_await wait(0.3);
    co_await Count(paidAmount_, true);
    playPrizeSound();
    platform::GameObject* bigWinScreen = view_.shareBigWin;
    auto closed = [bigWinScreen] { return !bigWinScreen->shownSelf(); };
    const platform::WaitResult left = co_await platform::waitUntil(closed, {.timeout = 30.5, .checkEvery = 0.5});
    if (left == platform::WaitResult::TimedOut) view_.shareBigWin->hide();
}

platform::Sequence gManager::SkippableWait(double seconds, bool wanted) {
    // Frame by frame, so a press of spin ends the wait in the frame of the press.
    if (!wanted) co_return;
    auto skipAsked = [this] { return fastForward_ == FastForward::SkipRequested; };
    co_await platform::waitUntil(skipAsked, seconds);
}

platform::Sequence gManager::SettleReel(int c) {
    static constexpr float kDrop[] = {-16.f, -9.f, 3.f, 2.f, 0.f};  // layout units, one a frame
    for (const float dy : kDrop) {
        for (int row = 0; row < 3; ++row) {
            const int p = row * 5 + c;
            view_.cells[p]->object().setAnchoredPosition({cellPlaces_[p].x, cellPlaces_[p].y + dy});
        }
        co_await platform::nextFrame();
    }
}

platform::Sequence gManager::Count(std::int64_t amount, bool bigWin) {
    platform::AudioSource* coins = gm->coinSource();
    if (coins) coins->play();
    if (!bigWin && !paidShown_) setPaid(0);
    std::int64_t counted = 0;
    if (bigWin) view_.bigWinPaid->setText("0");
    std::int64_t i = 1;
    int sinceWait = 0;
    while (i <= amount) {
        // A press of spin makes the rest of the count happen at once; on the big-win screen its
        // continue control does too. Quick spin makes several steps between two waits.
        const bool skip = fastForward_ == FastForward::SkipRequested || (bigWin && !view_.shareBigWin->shownSelf());
        if (!skip && sinceWait % pace_.countStepsPerWait == 0) co_await wait(0.01);
        ++sinceWait;
        const std::int64_t rem = amount - i;
        const std::int64_t step = rem > 100 ? 100 : rem > 10 ? 10 : 1;
        if (bigWin) {
            counted += step;
            view_.bigWinPaid->setText(std::to_string(counted));
        } else {
            // The credit and PAID grow by the step; WIN keeps the spin's whole win, which PAID
            // reaches at the end of the count.
            setShownCredit(static_cast<std::uint32_t>(shownCredit_ + static_cast<std::uint32_t>(step)));
            setPaid(shownPaid_ + step);
        }
        i += step;
    }
    if (coins) coins->stop();
    gm->play(Cue::CoinsCounted);
}

platform::Sequence gManager::WaitForPanel(bool gManager::*flag, std::string what) {
    // The panel clears the flag through Manager::EndBonus. It is looked at every 0.5 s; the
    // panel is there when the wait starts, so a panel gone is only ever seen at a later look.
    auto endedOrGone = [this, flag] { return !(this->*flag) || !m->panelOpen(); };
    co_await platform::waitUntil(endedOrGone, {.checkEvery = 0.5});
    if (this->*flag) {
        log("The panel of " + what + " is gone without ending; the spin goes on");
        this->*flag = false;
    }
}

platform::Sequence gManager::PlayBonusGame(SlotState state) {
    // A spin never ends in BONUS3; a game reopened in its second round is, and its panel is
    // the bonus 2 panel, which plays on from there (its round counts no event).
    const bonus::BonusGame* game = bonus::bonusGameFor(state);
    if (!game) {
        isBonus = false;
        co_return;
    }
    if (game->event && state == game->state) services::Analytics::Games().AddBonusCount("Vorla Mokel", game->event);
    isBonus = true;
    if (autoSpin_.choice().stopOnBonus) stopAutoSpin(AutoSpinStop::BonusGame);
    if (m->BetObjects) m->BetObjects->hide();
    awardingBonus_ = m->openPanel(*game);
    if (!awardingBonus_ && m->BetObjects) m->BetObjects->show();
    co_await WaitForPanel(&gManager::awardingBonus_, game->panel);
}

platform::Sequence gManager::ResumeBonus() {
    fastForward_ = FastForward::Presenting;
    setControlsLive(false);
    const SlotState state = slot().getState();
    log(std::string("Reopening the panel of ") + engine::slotStateName(state));
    co_await PlayBonusGame(state);
    paidAmount_ = static_cast<std::int32_t>(slot().data.bonusPrize);
    finishPresentation();
}

void gManager::finishPresentation() {
    UpdateTexts();
    fastForward_ = FastForward::Idle;
    setControlsLive(true);
    EndOfSpinOffers();
    if (!autoSpin_.running()) return;
    const AutoSpinSpin spin{paidAmount_, slot().data.credit};
    if (autoSpin_.continueAfter(spin)) {
        startSequence(NextAutoSpin());
    } else {
        log(std::string("Auto-spin stopped: ") + autoSpinStopName(autoSpin_.lastStop()));
        showSpinsLeft();
        setControlsLive(true);
    }
}

int gManager::cellPosition(const platform::Image* cell) const {
    const auto at = std::find(view_.cells.begin(), view_.cells.end(), cell);
    return at == view_.cells.end() ? 0 : int(at - view_.cells.begin());
}

platform::Sequence gManager::PlayFlashing() {
    while (true) {
        if (!playFlash || WinSpr.empty()) {
            co_await wait(0.1);
            co_return;
        }
        for (std::size_t i = 0; i < WinSpr.size() && i < spLarge.size(); ++i) {
            const bool focused = flashFocus_ == 0 || ((flashFocus_ >> cellPosition(WinSpr[i])) & 1u);
            WinSpr[i]->setSprite(focused ? spLarge[i] : spNormal[i]);
        }
        co_await wait(0.5);
        for (std::size_t i = 0; i < WinSpr.size() && i < spNormal.size(); ++i) WinSpr[i]->setSprite(spNormal[i]);
        co_await wait(0.5);
    }
}

platform::Sequence gManager::ChargeCredit() {
    const std::uint32_t f = slot().getBetPrice();
    platform::AudioSource* coins = gm->coinSource();
    if (coins) coins->play();
    std::uint32_t i = 0;
    while (i < f) {
        co_await wait(0.01);
        const std::uint32_t step = f - i > 10 ? 10 : 1;
        setShownCredit(shownCredit_ - step);
        i += step;
    }
    if (coins) coins->stop();
}

// The fanfare of the spin's line prize, graded by its size in bets.
void gManager::playPrizeSound() {
    const engine::SlotData& d = slot().data;
    if (const auto fanfare = sounds::prizeFanfare(d.slotPrize, d.bet)) gm->play(*fanfare);
}

}  // namespace play
