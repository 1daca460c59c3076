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
#include "play/play_view.h"

namespace play {

class Manager;
class PlayHost;

class gManager : public platform::Component {
public:
    explicit gManager(PlayView view) : view_(view) {}

    // --- the data model -------------------------------------------------------------------------
    Manager* m = nullptr;
    std::array<std::int32_t, 15> characters{};  // icon of each cell of the last spin, by position
    std::array<std::int32_t, 15> winners{};     // 1 where the cell is on a winning line
    std::array<std::int32_t, 12>* bonusValues = &ownBonusValues_;  // the engine's array after a spin
    PlayHost* gm = nullptr;
    std::vector<platform::Image*> WinSpr;  // winning cells in the order they were revealed
    std::vector<std::string> spLarge;
    std::vector<std::string> spNormal;
    bool playFlash = false;
    bool isBonus = false;
    bool awardingSena = false;
    bool awardingJackpot = false;
    bool awardingBonus = false;
    std::int32_t paidAmount = 0;
    std::int32_t fastForward = 0;  // 0 no presentation, 1 presenting, 2 skip requested
    float lineDisplay = 0.f;
    bool lineDisplayDisableBool = false;
    bool alreadyAskReview = false;
    static constexpr std::int32_t BIG_WIN = 20;
    std::int32_t ad = 0;
    static constexpr std::uint32_t CREDITS_TO_SHOW_REWARD_INTER = 1200;
    bool alreadyAskForCredit = false;

    const PlayView& view() const { return view_; }

    // --- the screen's life -----------------------------------------------------------------------
    void start() override;
    void update() override;  // the keyboard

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
    void OnMaxBetClick();
    void OnBackClick();
    void OnPrizeSceneClick();

    // --- the credit prompts (play/credit_prompts.cpp) ------------------------------------------------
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
    // The fanfare for the size of the last spin's line prize (bound to nothing).
    void playPrizeSound();
    // Plays the machine out for the statistics instead of a spin, when the engine is built with
    // its simulator switch on (play/simulator_run.cpp).
    platform::Sequence simulator();

private:
    platform::Sequence Begin();
    platform::Sequence DisableLines();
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
    void setControlsLive(bool live);
    void setPaid(std::int64_t paid);
    void setPrize(std::int64_t prize);
    // The six numbers and the mask of a card, into the card's pictures and its label.
    void showSenaCard(const std::array<std::uint8_t, 6>& card, std::uint16_t mask);
    void showCats(int lit);
    engine::Slot& slot();
    void log(const std::string& line);

    PlayView view_;
    std::array<std::int32_t, 12> ownBonusValues_{};
    engine::SpinRecord spin_;  // what the spin being presented was played with
    std::uint32_t shownCredit_ = 0;
    std::int64_t shownPaid_ = 0;
    std::int64_t shownPrize_ = 0;
    bool paidShown_ = true;  // paidText is empty between the start of a spin and its first count
    bool bigWinShown_ = false;
    platform::SequenceId flashing_;
    std::array<platform::Vec2, 15> cellPlaces_{};  // where each cell rests
};

}  // namespace play
