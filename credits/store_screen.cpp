/*
 * Runs the free side of the store screen: the daily grant with its countdown, and the rewarded
 * video. Credit goes into the slot reached through the host, and the plate is then redrawn from
 * that slot. One video is held at a time; a reward, an early close or a failed show asks for the
 * next at once, a failed load only after a pause. The host must be looked up before the rest of
 * start(), since the countdown ends immediately without it.
 */
#include "credits/store_screen.h"

#include "platform/base/float_text.h"

#include "platform/loop/app.h"
#include "services/analytics.h"

namespace credits {

StoreScreen::~StoreScreen() {
    // The ad may still answer after the screen has gone: its handlers must not reach us then.
    for (auto* ad : {rewardedAd.get(), previousAd_.get()})
        if (ad) clearHandlers(*ad);
}

// Each event connected in RequestRewardBasedVideo must be cleared here too, because those handlers
// capture this screen.
void StoreScreen::clearHandlers(phone::ads::RewardedAd& ad) {
    ad.onUserEarnedReward.clear();
    ad.onAdFailedToShow.clear();
    ad.onAdClosed.clear();
    ad.onAdFailedToLoad.clear();
    ad.onAdLoaded.clear();
}

// Turns seconds into a short text without zero padding: 59 gives "59segs", 60 gives "1m0s", and
// 3725 gives "1h2m5s" (1 hour, 125 left over, so 2 minutes and 5 seconds).
std::string StoreScreen::setToString(std::uint32_t s) {
    const std::uint32_t h = s / 3600;
    const std::uint32_t r = s % 3600;
    const std::uint32_t m = r / 60;
    const std::uint32_t sec = r % 60;
    if (s < 60) return std::to_string(sec) + "segs";
    if (s < 3600) return std::to_string(m) + "m" + std::to_string(sec) + "s";
    return std::to_string(h) + "h" + std::to_string(m) + "m" + std::to_string(sec) + "s";
}

void StoreScreen::start() {
    gm = CreditsHost::find();
    showCredit();
    RequestRewardBasedVideo();
    startSequence(DailyReward());
    if (gm) gm->HideBanner();
}

void StoreScreen::showCredit() {
    if (gm && CreditPlate) CreditPlate->setText(std::to_string(gm->creditsSlot().data.credit));
}

void StoreScreen::OnBackButtonClick() {
    if (gm) gm->play(sounds::Cue::ButtonClick);
    app().openScreen("MainMenu");
}

void StoreScreen::OnDailyRewardClick() {
    if (!gm) return;
    // A wait other than 0 means the grant is not due yet, so the press does nothing.
    if (gm->creditsSlot().nextDailyCredit() != 0) return;
    // Analytics, sound and countdown follow only a result of 0, so a refused grant is neither
    // counted nor celebrated.
    if (gm->creditsSlot().addDailyCredit(DAILY_CREDIT) != 0) return;
    services::Analytics::MoreCredit().AddDailyFree();
    gm->play(sounds::Cue::DailyRewardCollect);
    showCredit();
    // The countdown ended when the wait reached 0; it has to be started again for the new one.
    startSequence(DailyReward());
}

// Reads the wait afresh from the slot each second instead of counting down itself, so the text
// cannot drift from the slot. It finishes once the grant is ready.
platform::Sequence StoreScreen::DailyReward() {
    while (true) {
        if (!gm) co_return;
        const std::uint32_t wait = gm->creditsSlot().nextDailyCredit();
        if (wait == 0) {
            if (dailyRewardPlate) dailyRewardPlate->setText(gm->inPlayerLanguage(kDailyReady));
            co_return;
        }
        if (dailyRewardPlate)
            dailyRewardPlate->setText(gm->inPlayerLanguage(kDailyWaitBefore) + setToString(wait) +
                                      gm->inPlayerLanguage(kDailyWaitAfter));
        co_await platform::wait(1.0);
    }
}

void StoreScreen::RequestRewardBasedVideo() {
    if (rewardedAd) clearHandlers(*rewardedAd);
    // This is often called from a handler of the old ad itself. Keeping that ad in previousAd_
    // stops it from being destroyed mid-call; the following request lets it go.
    previousAd_ = std::move(rewardedAd);
    rewardedAd = std::make_shared<phone::ads::RewardedAd>(videoRewardUnitId);
    // The handlers come on the main thread; the screen clears them before it goes.
    rewardedAd->onUserEarnedReward.connect([this](phone::ads::Reward reward) { HandleUserEarnedReward(reward); });
    rewardedAd->onAdFailedToShow.connect([this](phone::ads::AdError error) { HandleAdFailedToShow(error); });
    rewardedAd->onAdClosed.connect([this] { HandleAdClosed(); });
    rewardedAd->onAdFailedToLoad.connect([this](phone::ads::AdError error) { HandleAdFailedToLoad(error); });
    rewardedAd->onAdLoaded.connect([this] { loadBackoff_.reset(); });
    // Loading comes last so that the handlers are already connected when the answer arrives.
    rewardedAd->loadAd(phone::ads::AdRequest{});
}

void StoreScreen::OnWatchVideo() {
    // The press is counted even when no video is loaded and nothing is shown.
    services::Analytics::MoreCredit().AddVideoRewaredClick();
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void StoreScreen::HandleUserEarnedReward(const phone::ads::Reward& reward) {
    if (gm) {
        // The shortest text that reads back as the same double: a stream's six digits would log
        // 1234567 as 1.23457e+06.
        gm->creditsLog().line("HandleRewardedAdRewarded event received for " + platform::shortestText(reward.amount) +
                              " " + reward.type);
    }
    services::Analytics::MoreCredit().AddVideoRewaredGot();
    if (gm) {
        gm->creditsSlot().AddRewardCredit();  // 4000, whatever the ad says it is worth; saved at once
        showCredit();
    }
    // Must stay after the crediting: it clears this ad's handlers, so the ad's later close does
    // not request another video.
    RequestRewardBasedVideo();
}

void StoreScreen::HandleAdFailedToShow(const phone::ads::AdError&) {
    services::Analytics::MoreCredit().AddVideoRewaredFail();
    RequestRewardBasedVideo();
}

void StoreScreen::HandleAdClosed() {
    // Watched to its end, the reward has asked for the next video already (and let go of this
    // one's handlers): only a video closed early gets here.
    RequestRewardBasedVideo();
}

void StoreScreen::HandleAdFailedToLoad(const phone::ads::AdError& error) {
    // With RetryBackoff's steps, failures in a row wait 30, 60, 120 and then 240 s; a successful
    // load resets this.
    const double pause = loadBackoff_.next();
    if (gm) gm->creditsLog().line("Store video did not load (" + error.message + "); trying again in " +
                                  std::to_string(int(pause)) + " s");
    startSequence(requestVideoAfter(pause));
}

platform::Sequence StoreScreen::requestVideoAfter(double seconds) {
    co_await platform::wait(seconds);
    RequestRewardBasedVideo();
}

// Without a host nothing is credited; otherwise the plate shows the slot's new total, not the
// amount.
void StoreScreen::giveCredit(std::uint32_t amount) {
    if (!gm) return;
    gm->creditsSlot().addCredit(amount);
    showCredit();
}

}  // namespace credits
