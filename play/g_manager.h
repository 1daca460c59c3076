// The play screen's controller: keeps every display in step with the engine, takes the controls
// (spin, lines +, bet +, max bet, back, prize list, and Space, Enter and Escape on a keyboard) and
// presents each spin the engine has settled, step by step, in the timed sequence `hi`.
//
// The controller never changes an outcome: it asks the engine to spin and to change lines and
// bet, and shows what the engine then holds. A spin is presented with the lines, bet and price it
// was played with, and every count keeps its number here and writes the label.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/slot.h"
#include "platform/scene/component.h"
#include "platform/scene/sequence.h"
#include "play/auto_spin.h"
#include "play/play_view.h"
#include "play/spin_pace.h"

namespace play {

class Manager;
class PlayHost;

// Where the presentation of a spin stands.
enum class FastForward {
    Idle,           // no presentation: a press of spin makes a spin
    Presenting,     // a press of spin asks for a skip
    SkipRequested,  // the waits that may be skipped end at once, until the phase uses it up
};

class gManager : public platform::Component {
public:
    explicit gManager(PlayView view) : view_(view) {}

    static constexpr std::int32_t BIG_WIN = 20;  // spin prices a payment must reach to be a big win
    static constexpr std::uint32_t CREDITS_TO_SHOW_REWARD_INTER = 1200;

    const PlayView& view() const { return view_; }
    // The bonus switcher beside this controller (nullptr until the screen has started).
    Manager* manager() const { return m; }

    // --- what Manager hands over after a spin ----------------------------------------------------
    // The icon of cell p (0..14, row by row) and whether it is on a winning line.
    void setCell(int p, std::int32_t icon, bool winning);
    bool cellWinning(int p) const { return winners[std::size_t(p)] != 0; }
    // The open award or bonus panel has ended (Manager::EndBonus): the presentation goes on.
    void panelEnded();

    // --- where the presentation stands -----------------------------------------------------------
    FastForward fastForward() const { return fastForward_; }
    bool presenting() const { return fastForward_ != FastForward::Idle; }
    // A bonus panel is open and the presentation waits for its end.
    bool awardingBonus() const { return awardingBonus_; }
    // What the last presentation paid, for UpdateTexts.
    std::int32_t paidAmount() const { return paidAmount_; }

    // --- the offers' state of this visit ---------------------------------------------------------
    // Presentations ended this visit, which the interstitial schedule counts; a test may place it.
    std::int32_t ad() const { return ad_; }
    void setAd(std::int32_t presentations) { ad_ = presentations; }
    // The low-credit offer was made this visit (and no reward has been earned since).
    bool alreadyAskForCredit() const { return alreadyAskForCredit_; }

    // --- the screen's life -----------------------------------------------------------------------
    void start() override;
    void update() override;  // the keyboard, the app going to the background, the time played

    // --- displays --------------------------------------------------------------------------------
    void UpdateTexts();
    void UpdateSenaText(bool use);
    void ShowStartingIcons();
    void ShowBadLuckValues();
    void ResetBadLuck();
    void UpdateBadLuck(bool play);
    void UpdateLeafs();

    // --- controls --------------------------------------------------------------------------------
    void OnBetClick();
    // Presents the spin that Manager has just made: blanks the cells and starts `hi`.
    void presentSpin();
    void IncreaseBetLines();
    void IncreaseBetValue();
    // One line, one credit of bet less; at 1 they stay.
    void DecreaseBetLines();
    void DecreaseBetValue();
    void OnMaxBetClick();
    void OnBackClick();
    void OnPrizeSceneClick();
    void OnHistoryClick();

    // --- auto-spin and quick spin --------------------------------------------------------------
    // Opens the auto-spin panel (only between spins).
    void OnAutoSpinClick();
    // The panel's start: a run of spins, the first at once.
    void startAutoSpin(const AutoSpinChoice& choice);
    const AutoSpin& autoSpin() const { return autoSpin_; }
    // The quick-spin switch, kept in the player's preferences.
    void ToggleQuickSpin();
    bool quickSpin() const;

    // --- the notice of the time played ---------------------------------------------------------
    void OnReminderContinueClick();
    // Ends the visit: to the main menu.
    void OnReminderBreakClick();

    // --- the credit prompts (play/credit_prompts.cpp) --------------------------------------------
    void OnMoreCreditsYesClick();
    void OnMoreCreditsNoClick();
    void CallInAppReview(int returnCall);
    void OnAcceptRewardedInterstitialClick();
    void OnCancelRewardedInterstitialClick();
    // The reward of a watched rewarded interstitial (the ads manager calls it through the game
    // manager while this screen is open).
    void RewardedInterstitialCallback(bool rewarded);
    // The last step of every presentation: the offers and the interstitial schedule.
    void EndOfSpinOffers();

    // The credit the plate shows, kept as a number; setting it writes the plate. Award panels
    // count into it through the panel host.
    std::uint32_t shownCredit() const { return shownCredit_; }
    void setShownCredit(std::uint32_t credit);

    // The presentation of the spin just made; its first step runs at once.
    platform::Sequence hi();
    platform::Sequence PlayFlashing();
    // Counts the credit plate down by one spin price (bound to nothing, kept for animations).
    platform::Sequence ChargeCredit();
    // The fanfare for the size of the last spin's line prize, played when its count has ended.
    void playPrizeSound();
    // Plays the machine out for the statistics instead of a spin, when the engine is built with
    // its simulator switch on (play/simulator_run.cpp).
    platform::Sequence simulator();

private:
    platform::Sequence Begin();
    // The phases of `hi`, in their order (play/g_manager.cpp says what each shows).
    void ClearForSpin();
    platform::Sequence ShowPriceTaken();
    platform::Sequence StopReels();
    platform::Sequence ShowSlotPrize();
    platform::Sequence AwardSenaAndJackpot();
    void AskForReviewAfterBonus();
    platform::Sequence AskForReviewAtRest();
    platform::Sequence PaySpin();
    platform::Sequence ShowBigWin();

    platform::Sequence DisableLines();
    // The won lines one at a time (play/winning_lines.cpp): the first round is awaited when
    // `wanted`, then they go on taking turns until stopWonLines.
    struct WonLine {
        int k = 0;  // line k + 1
        std::int32_t value = 0;
        std::uint32_t credits = 0;
        std::uint32_t cells = 0;
    };
    void collectWonLines();
    void showWonLine(const WonLine& line);
    void stopWonLines();
    platform::Sequence CycleWonLines();
    platform::Sequence ShowWonLines(bool wanted);
    // The window makes a won line's pictures ready while the line waits for its turn.
    void prepareWonLine(const WonLine& line);
    // The icons the reels stop on (the winning ones also enlarged, for their flash) and the first
    // won line are made ready while the reels turn, not in the frames that show them.
    void prepareSpinPictures();
    // A bonus game the engine is still in when the screen opens (the player left in the middle
    // of one, or the app restarted): its panel opens again and the spin's end runs after it.
    platform::Sequence ResumeBonus();
    // Opens the panel of the engine's bonus state and waits until it has ended.
    platform::Sequence PlayBonusGame(engine::SlotState state);
    // Waits while the awarding flag is set; a panel that is gone without ending is logged and
    // the wait ends.
    platform::Sequence WaitForPanel(bool gManager::*flag, std::string what);
    platform::Sequence Count(std::int64_t amount, bool bigWin);
    // Waits `seconds` when `wanted`, unless spin is pressed (a skip request), which ends it at
    // once, in the frame of the press.
    platform::Sequence SkippableWait(double seconds, bool wanted);
    // The cells of reel c drop a little past their place and come back as the reel stops.
    platform::Sequence SettleReel(int c);
    // The prompts one presentation's end asked for, one at a time (play/credit_prompts.cpp).
    platform::Sequence ShowPrompts(bool offer, bool interstitial);
    void finishPresentation();
    // Makes a spin and presents it (the spin control's and auto-spin's one way in): false when
    // the engine refused it.
    bool makeSpin();
    // The next spin of a run, after a short pause, unless something has stopped the run.
    platform::Sequence NextAutoSpin();
    void stopAutoSpin(AutoSpinStop why);
    // The spin button's face: its caption, or the spins left of a run.
    void showSpinsLeft();
    // Whether a panel, prompt or notice covers the reels now (the keys then press nothing
    // beneath it, as a tap would not).
    bool somethingOver() const;
    void showQuickSpin();
    // The time played: counts the frame, and shows the notice when one is due and nothing else
    // is going on.
    void countTimePlayed();
    void showReminder();
    // A wait of the presentation, at the pace of this spin.
    double paced(double seconds) const { return seconds * pace_.waits; }
    void setControlsLive(bool live);
    // The plates and overlays after lines or bet changed.
    void showLinesChanged();
    void showBetChanged();
    void setPaid(std::int64_t paid);
    void setPrize(std::int64_t prize);
    int cellPosition(const platform::Image* cell) const;  // its place among the 15 cells
    // The six numbers and the mask of a card, into the card's pictures and its label.
    void showSenaCard(const std::array<std::uint8_t, 6>& card, std::uint16_t mask);
    void showCats(int lit);
    engine::Slot& slot();
    void log(const std::string& line);

    PlayView view_;
    Manager* m = nullptr;
    PlayHost* gm = nullptr;

    // The grid of the spin being presented, from Manager.
    std::array<std::int32_t, 15> characters{};  // icon of each cell, by position
    std::array<std::int32_t, 15> winners{};     // 1 where the cell is on a winning line
    engine::SpinRecord spin_;  // what the spin being presented was played with

    // The presentation.
    FastForward fastForward_ = FastForward::Idle;
    bool isBonus = false;  // this spin opened an award or a bonus panel
    bool awardingSena = false;
    bool awardingJackpot = false;
    bool awardingBonus_ = false;
    std::int32_t paidAmount_ = 0;
    bool alreadyAskReview = false;  // the review card is asked for once a visit, after a bonus

    // The winning cells' flashing, in the order the cells were revealed.
    bool playFlash = false;
    std::vector<platform::Image*> WinSpr;
    std::vector<std::string> spLarge;
    std::vector<std::string> spNormal;
    platform::SequenceId flashing_;
    // The cells of the won line being shown, which alone flash while it is (0: every winning cell).
    std::uint32_t flashFocus_ = 0;
    std::vector<WonLine> wonLines_;
    platform::SequenceId lineCycle_;
    bool wonLinesShown_ = false;  // every won line has had its turn

    // The preview of the lines after lines +: seconds left, and whether its sequence runs.
    float lineDisplay = 0.f;
    bool lineDisplayDisableBool = false;

    // Auto-spin, the pace of the spin being presented, and whether the app is in the background.
    AutoSpin autoSpin_;
    AutoSpinChoice lastChoice_;
    SpinPace pace_ = kNormalPace;
    bool inBackground_ = false;

    // The offers.
    std::int32_t ad_ = 0;
    bool alreadyAskForCredit_ = false;

    // The displays, kept as numbers.
    std::uint32_t shownCredit_ = 0;
    std::int64_t shownPaid_ = 0;
    std::int64_t shownPrize_ = 0;
    bool paidShown_ = true;  // paidText is empty between the start of a spin and its first count
    std::array<platform::Vec2, 15> cellPlaces_{};  // where each cell rests
};

}  // namespace play
