// The credit prompts of the play screen: the not-enough-credits screen's answers, the result of
// the review request, and the offers made at the end of every presentation.
#include <string>

#include "platform/loop/app.h"
#include "play/g_manager.h"
#include "play/play_host.h"
#include "services/analytics.h"

namespace play {

void gManager::OnMoreCreditsYesClick() {
    if (gm) gm->play(sounds::Cue::ButtonClick);
    stopAutoSpin(AutoSpinStop::LeftScreen);
    if (view_.notEnoughCredits) view_.notEnoughCredits->hide();
    app().openScreen("Store");
}

void gManager::OnMoreCreditsNoClick() {
    if (gm) gm->play(sounds::Cue::ButtonClick);
    if (view_.notEnoughCredits) view_.notEnoughCredits->hide();
}

void gManager::CallInAppReview(int returnCall) { log(std::to_string(returnCall)); }

void gManager::OnAcceptRewardedInterstitialClick() {
    if (gm) gm->OnAcceptRewardedInterstitialClick();
}

void gManager::OnCancelRewardedInterstitialClick() {
    if (gm) gm->OnCancelRewardedInterstitialClick();
}

void gManager::EndOfSpinOffers() {
    bool offer = false;
    if (slot().data.credit <= CREDITS_TO_SHOW_REWARD_INTER && !alreadyAskForCredit_ && view_.adRewardedInter) {
        services::Analytics::MoreCredit().AddInterstitialRewardedAsk();
        alreadyAskForCredit_ = true;
        offer = true;
    }
    if (ad_ % 30 == 15 && gm) gm->RequestInterstitial();
    const bool interstitial = ad_ != 0 && ad_ % 30 == 0 && view_.adInter;
    ad_ = ad_ + 1;
    if (gm && (offer || interstitial)) {
        // Auto-spin never answers a prompt for the player.
        stopAutoSpin(AutoSpinStop::Prompt);
        startSequence(ShowPrompts(offer, interstitial));
    }
}

platform::Sequence gManager::ShowPrompts(bool offer, bool interstitial) {
    // A prompt of an earlier presentation may still be counting: never two on screen at once.
    PlayHost* host = gm;  // the app's manager: it outlives every screen
    auto earlierOneGone = [host] { return !host->promptShowing(); };
    // Looked at every 0.1 s, as the prompts' countdowns tick.
    co_await platform::waitUntil(earlierOneGone, platform::WaitOptions{.checkEvery = 0.1});
    if (offer) {
        // The ads manager keeps the callback after this screen may have ended: it reaches this
        // controller only through the screen's handle.
        auto callBack = gm->rewardThroughScreen(object().handle(), [this](bool rewarded) {
            RewardedInterstitialCallback(rewarded);
        });
        co_await gm->showAdRewardedInter(std::move(callBack));
        // The interstitial does not follow a rewarded ad that is on screen now.
        if (gm->offerShowedAd()) co_return;
    }
    if (interstitial) co_await gm->showAdInter();
}

void gManager::RewardedInterstitialCallback(bool rewarded) {
    if (!rewarded) return;
    services::Analytics::MoreCredit().AddInterstitialRewardedGot();
    // Saved at once: a watched ad is never lost to a crash before the next spin. A save that
    // failed is logged by the engine, and the credit goes with the next save; a credit refused
    // (an engine not started) shows nothing.
    if (slot().AddRewardCredit() == -1) return;
    if (fastForward_ != FastForward::Idle) {
        // A presentation is counting into the plate: the reward joins what is shown, and the
        // presentation's end shows the engine's credit.
        setShownCredit(shownCredit_ + engine::Slot::REWARD_CREDIT);
    } else {
        UpdateTexts();
    }
    if (ad_ > 16) ad_ = 16;
    alreadyAskForCredit_ = false;
}

}  // namespace play
