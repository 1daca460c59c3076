// Drives the ads service for the whole app: one ad of each kind held at a time, shown when the
// screens ask, and the app-open ad shown when the player comes back to the app. It sits on the
// surviving object "m" beside the game manager.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <build_config.h>
#include "credits/retry_backoff.h"
#include "engine/host.h"
#include "engine/slot.h"
#include "platform/scene/component.h"
#include "platform/phone/ads.h"
#include "platform/scene/sequence.h"

namespace credits {

class AdsManager : public platform::Component {
public:
    // The callback of the rewarded video.
    using RewardCallBack = std::function<void(bool rewared)>;
    // The callback of the rewarded interstitial (the game manager's RewardCallBack has this shape).
    using IntersRewardCallBack = std::function<void(bool rewarded)>;

    struct Units {
        std::string banner = build_config::BANNER_UNIT_ID;
        std::string exitBanner = build_config::EXIT_BANNER_UNIT_ID;
        std::string interstitial = build_config::INTERSTITIAL_UNIT_ID;
        std::string videoReward = build_config::VIDEO_REWARD_UNIT_ID;
        std::string intersRewarded = build_config::INTERS_REWARDED_UNIT_ID;
        std::string appOpen = build_config::APP_OPEN_UNIT_ID;
    };

    static constexpr bool DEBUG_ADS = build_config::DEBUG_ADS;

    // The units of the build's settings, test units when the build asks for test ads.
    AdsManager();
    explicit AdsManager(Units units, bool debugAds = DEBUG_ADS);
    ~AdsManager() override;

    // --- unit settings ---------------------------------------------------------------------------
    std::string bannerUnitId, interstitialUnitId, intersRewardedUnitId, appOpenningUnitId, videoRewardUnitId,
        exitBannerUnitId;

    // --- state ------------------------------------------------------------------------------------
    bool initied = false;
    std::unique_ptr<phone::ads::BannerView> bannerView;
    std::unique_ptr<phone::ads::BannerView> exitBannerView;
    std::unique_ptr<phone::ads::InterstitialAd> interstitial;
    std::unique_ptr<phone::ads::RewardedAd> rewardedAd;
    std::shared_ptr<phone::ads::RewardedInterstitialAd> interstitialRewarded;
    std::shared_ptr<phone::ads::AppOpenAd> appOpenAd;
    std::chrono::system_clock::time_point appOpenAdExpires{};
    std::chrono::system_clock::time_point lastInterstitiaTime{};
    std::int32_t handsPlayedSinceInterstitial = 0;
    std::int32_t handsNeedToInterstitial = 29;
    engine::Slot* slot = nullptr;
    IntersRewardCallBack onIntersRewarded;
    RewardCallBack onVideoRewarded;
    bool bannerShown = true;
    bool firstForeground = true;
    std::int64_t waitForegroundTime = 0;

    // --- operations ---------------------------------------------------------------------------------
    void Init();
    void setTestAds(bool debug);
    void SetSlot(engine::Slot* s) { slot = s; }
    void ShowBanner();
    void HideBanner();
    void ShowExitBanner();
    void HideExitBanner();
    void RequestInterstitial();
    void PrepareInterstitial() { RequestInterstitial(); }
    bool HasInterstitial() const;
    bool ShowInterstitial();
    float LastInterstitialTime() const;
    std::int32_t GetHandsNeedToInterstitial() const { return handsNeedToInterstitial; }
    void RequestIntersRewarded();
    bool HasInterstitialRewarded();
    void ShowInterstitialRewarded(IntersRewardCallBack callBack);
    void RequestReward();
    bool HasVideoReward() const;
    std::int32_t ShowVideoReward(RewardCallBack callback);
    std::int32_t RequestAppOpenAd();
    bool HasAppOpenAd();
    std::int32_t ShowAppOpenAd();

    // --- what the ads service calls back ------------------------------------------------------------
    void HandleInterstitialClosed();
    void HandleUserEarnedReward(const phone::ads::Reward& reward);
    void HandleRewardedAdClosed();
    void adLoadCallback(std::shared_ptr<phone::ads::RewardedInterstitialAd> ad, std::optional<phone::ads::AdError> error);
    void userEarnedRewardCallback(std::optional<phone::ads::Reward> reward);
    void HandleAppOpenAdLoaded(std::shared_ptr<phone::ads::AppOpenAd> ad, std::optional<phone::ads::AdError> error);
    void OnDismissFullScreenContent();
    void OnFailPresentFullScreenContent(const phone::ads::AdError& error);
    void OnPresentFullScreenContent();
    void OnAppStateChanged(phone::ads::AppState state);

    // The device clock the ad times are read from (the system clock unless set; tests move it).
    void SetClock(engine::Clock* clock) { clock_ = clock; }

    // --- component hooks ---------------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::chrono::system_clock::time_point now() const;
    void RequestBanner();
    void RequestExitBanner();
    void detachAppState();
    // A failed load of the rewarded interstitial or the app-open ad is tried again after the
    // back-off's pause; a retry already waiting is not doubled.
    void retryIntersRewardedLater();
    void retryAppOpenLater();
    platform::Sequence retryIntersRewardedAfter(double seconds);
    platform::Sequence retryAppOpenAfter(double seconds);
    // After a rewarded interstitial has gone from the screen: the next one, unless one is held,
    // loading or waiting for its retry (the reward asks for it itself).
    void intersRewardedGone();

    engine::Clock* clock_ = nullptr;
    bool debugAds_;
    // The app-open handlers connected to the held ad, so a second show does not add a second set.
    int appOpenDismissed_ = 0, appOpenFailed_ = 0, appOpenPresented_ = 0;
    int appStateSubscription_ = 0;
    // The rewarded interstitial on the screen, kept until the next is shown so that its closing
    // is heard (the held one is forgotten as it is shown).
    std::shared_ptr<phone::ads::RewardedInterstitialAd> shownIntersRewarded_;
    bool intersRewardedLoading_ = false, intersRewardedRetrying_ = false;
    bool appOpenLoading_ = false, appOpenRetrying_ = false;
    RetryBackoff intersRewardedBackoff_, appOpenBackoff_;
};

}  // namespace credits
