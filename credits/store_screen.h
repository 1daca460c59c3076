// The credits store screen: the free credit every 7200 seconds with its live countdown, a
// rewarded video of the screen's own for 4000 credits, and the fixed credit gifts. The credit
// packs on the same screen belong to the Store component beside it.
#pragma once

#include <build_config.h>

#include <cstdint>
#include <memory>
#include <string>

#include "credits/credits_host.h"
#include "credits/retry_backoff.h"
#include "platform/scene/component.h"
#include "platform/ui/label.h"
#include "platform/phone/ads.h"
#include "platform/scene/sequence.h"

namespace credits {

class StoreScreen : public platform::Component {
public:
    static constexpr std::uint32_t DAILY_CREDIT = 2000;
    static constexpr const char* videoRewardUnitId = build_config::STORE_VIDEO_REWARD_UNIT_ID;
    // The daily-credit label's texts in the labels' three languages; the wait goes between
    // the two parts of the countdown.
    static constexpr const char* kDailyReady =
        "CLAIM 2000\nCREDITS NOW|RESGATAR 2000\nCRÉDITOS AGORA|RECLAMA 2000\nCRÉDITOS AHORA";
    static constexpr const char* kDailyWaitBefore = "WAIT |AGUARDE |ESPERA ";
    static constexpr const char* kDailyWaitAfter = "\nFOR MORE CREDITS|\nPARA MAIS CRÉDITOS|\nPARA MÁS CRÉDITOS";

    CreditsHost* gm = nullptr;
    platform::Label* dailyRewardPlate = nullptr;  // set by the layout
    platform::Label* CreditPlate = nullptr;       // set by the layout
    std::shared_ptr<phone::ads::RewardedAd> rewardedAd;

    ~StoreScreen() override;

    void start() override;
    void OnBackButtonClick();
    void OnDailyRewardClick();
    void OnWatchVideo();
    void Givecredit1_Reward() { giveCredit(50000); }
    void Givecredit2_Reward() { giveCredit(100000); }
    void Givecredit3_Reward() { giveCredit(150000); }
    void Givecredit4_Reward() { giveCredit(300000); }
    void Givecredit5_Reward() { giveCredit(500000); }
    void HandleUserEarnedReward(const phone::ads::Reward& reward);
    void HandleAdFailedToShow(const phone::ads::AdError& error);
    // A video closed before its end, or one that did not load: the watch-video control needs the
    // next one (the failed load after the back-off's pause, as long as the screen is open).
    void HandleAdClosed();
    void HandleAdFailedToLoad(const phone::ads::AdError& error);

    // "45segs", "12m5s", "1h59m59s": a remaining wait, without leading zeros.
    static std::string setToString(std::uint32_t s);
    // Keeps the daily-credit label up to date, once a second, until the credit is due.
    platform::Sequence DailyReward();
    void RequestRewardBasedVideo();

private:
    // The ad being replaced is kept one more round: its own event may be what asked for a new one.
    std::shared_ptr<phone::ads::RewardedAd> previousAd_;
    RetryBackoff loadBackoff_;
    platform::Sequence requestVideoAfter(double seconds);
    void clearHandlers(phone::ads::RewardedAd& ad);
    void giveCredit(std::uint32_t amount);
    void showCredit();
};

}  // namespace credits
