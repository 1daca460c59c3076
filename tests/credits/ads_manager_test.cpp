#include "credits/ads_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <optional>
#include <thread>

#include "platform/scene/canvas.h"
#include "platform/host/device_host.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/phone_log.h"
#include "tests/credits/credits_fixture.h"

namespace {

using credits::AdsManager;

namespace ads = phone::ads;
constexpr const char* kClose = "PhoneOverlay/AdFullScreen/Top/AdClose";
constexpr const char* kCountdown = "PhoneOverlay/AdFullScreen/Top/AdCountdown";

class AdsManagerTest : public ::testing::Test {
protected:
    platform::host::MemoryHost host;
    phone::LogTarget logTarget{host.log()};
    // The service outlives the app, as in the game.
    std::optional<ads::AdsStandIn> service;
    platform::HeadlessDriver d;
    engine::Slot slot{host.host()};
    credits_test::ManualClock clock;
    AdsManager* manager = nullptr;

    void SetUp() override {
        setenv("LC_ALL", "en_US.UTF-8", 1);  // the ads' own texts are in the device's language
        host.log().setEnabled(true);
        slot.init();
    }

    void start(ads::AdsSettings settings = {}, bool debugAds = false) {
        settings.seed = 7;
        service.emplace(settings);
        auto& m = d.scene().create("m");
        m.keepAcrossScreens();
        manager = &m.add<AdsManager>(AdsManager::Units{"u-banner", "u-exit", "u-inters", "u-video", "u-ir", "u-open"},
                                     debugAds);
        manager->SetClock(&clock);
        manager->SetSlot(&slot);
        ads::watchWindowFocus(d.app());  // as main does: the window's focus is the app's state
        d.frames(1);  // first shown: Init
    }
    // Frame time and the device clock move together.
    void seconds(double s) {
        clock.advance(s);
        d.seconds(s);
    }
    bool logged(const std::string& line) {
        for (const auto& l : host.log().lines())
            if (l == line) return true;
        return false;
    }
    int count(const std::string& line) {
        int n = 0;
        for (const auto& l : host.log().lines()) n += l == line;
        return n;
    }
    // The window loses the player's focus and gets it back.
    void returnToApp() {
        d.backend().queueFocus(false);
        d.frames(1);
        d.backend().queueFocus(true);
        d.frames(3);  // the move reaches the manager, and the ad's answers reach it, a frame later each
    }
};

TEST_F(AdsManagerTest, ARewardedVideoGrantsOnlyWhenWatchedToItsEndOnceOnTheMainThread) {
    start();
    seconds(1.1);
    ASSERT_TRUE(manager->HasVideoReward());
    int calls = 0;
    std::thread::id calledOn;
    auto callback = [&](bool rewarded) {
        EXPECT_TRUE(rewarded);
        ++calls;
        calledOn = std::this_thread::get_id();
    };

    manager->ShowVideoReward(callback);
    d.frames(1);
    ASSERT_TRUE(ads::fullScreenShowing());
    EXPECT_TRUE(d.shown(kClose));  // a rewarded ad may be left at any time
    seconds(2.0);
    ASSERT_TRUE(d.tap(kClose));
    seconds(0.5);
    EXPECT_FALSE(ads::fullScreenShowing());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(slot.getCredit(), 6000u);

    seconds(1.1);  // the closed video was replaced
    ASSERT_TRUE(manager->HasVideoReward());
    manager->ShowVideoReward(callback);
    seconds(5.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(slot.getCredit(), 10000u);
    EXPECT_EQ(d.text(kCountdown), "Reward received");
    ASSERT_TRUE(d.tap(kClose));
    seconds(1.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(slot.getCredit(), 10000u);
}

TEST_F(AdsManagerTest, ARewardWithoutAnEngineGrantsNothing) {
    start();
    manager->SetSlot(nullptr);
    seconds(1.1);
    int calls = 0;
    manager->ShowVideoReward([&](bool) { ++calls; });
    seconds(5.1);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerTest, BannersShowAtTheBottomAndHideWithTheirLogLines) {
    auto& m = d.scene().create("early");
    auto& early = m.add<AdsManager>(AdsManager::Units{}, false);
    early.ShowBanner();  // before Init: still "shown" from construction, so nothing happens
    EXPECT_FALSE(early.initied);

    start();
    EXPECT_TRUE(logged("Hide"));
    EXPECT_TRUE(logged("Hide Exit Banner"));
    seconds(1.1);
    EXPECT_FALSE(manager->bannerView->isShowing());
    manager->ShowBanner();
    manager->ShowBanner();
    d.frames(1);
    EXPECT_TRUE(manager->bannerView->isShowing());
    EXPECT_TRUE(d.shown("PhoneOverlay/AdBanner"));
    auto* banner = d.find("PhoneOverlay/AdBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->rectOrNull()->anchorMin.y, 0.f);  // bottom edge, full width
    EXPECT_EQ(banner->rectSize().x, platform::rootRectSize(d.app().screenSize()).x);
    EXPECT_EQ(banner->rectSize().y, 135.f);  // 67.5 dp: 15 % of a screen 450 dp tall

    const int hides = count("Hide");
    manager->HideBanner();
    manager->HideBanner();
    EXPECT_EQ(count("Hide"), hides + 2);
    d.frames(1);
    EXPECT_FALSE(d.shown("PhoneOverlay/AdBanner"));

    manager->ShowExitBanner();
    d.frames(1);
    auto* box = d.find("PhoneOverlay/AdMediumRectangle");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    EXPECT_EQ(box->rectSize().x, 600.f);  // 300 x 250 dp
    EXPECT_EQ(box->rectSize().y, 500.f);
    manager->HideExitBanner();
    d.frames(1);
    EXPECT_FALSE(box->isShown());
}

TEST_F(AdsManagerTest, AnInterstitialIsShownOnceAndReloadedWhenClosed) {
    start();
    seconds(1.1);
    ASSERT_TRUE(manager->HasInterstitial());
    seconds(30);
    EXPECT_NEAR(manager->LastInterstitialTime(), 31.1f, 0.01f);
    EXPECT_TRUE(manager->ShowInterstitial());
    EXPECT_FLOAT_EQ(manager->LastInterstitialTime(), 0.f);
    d.frames(1);
    EXPECT_FALSE(manager->HasInterstitial());
    EXPECT_FALSE(d.shown(kClose));  // it can be closed once it has run
    seconds(5.1);
    ASSERT_TRUE(d.shown(kClose));
    d.tap(kClose);
    d.frames(2);
    EXPECT_TRUE(logged("reload"));
    seconds(1.1);
    EXPECT_TRUE(manager->HasInterstitial());
}

TEST_F(AdsManagerTest, ShowInterstitialWithNothingLoadedRequestsOneAndShowsNothing) {
    ads::AdsSettings s;
    s.forcedError = ads::kNetworkError;
    start(s);
    seconds(1.1);
    const int started = ads::loadCounters().started;
    EXPECT_FALSE(manager->ShowInterstitial());
    EXPECT_EQ(ads::loadCounters().started, started + 1);
    d.frames(1);
    EXPECT_FALSE(ads::fullScreenShowing());
}

// A failed load of the rewarded interstitial or the app-open ad is logged and tried again after
// 30 s, then 60 s, 120 s, 240 s at most; a load that succeeds starts the pauses over.
TEST_F(AdsManagerTest, FailedLoadsLogTheServicesErrorAndAreTriedAgainWithABackOff) {
    ads::AdsSettings s;
    s.fillRate = 0.0;  // every request answers "no fill"
    start(s);
    seconds(1.1);
    EXPECT_TRUE(logged("IRERROR:" + ads::errorMessage(ads::kNoFill)));
    EXPECT_TRUE(logged("Failed to load the ad. (reason: " + ads::errorMessage(ads::kNoFill) + ")"));
    EXPECT_FALSE(manager->HasInterstitialRewarded());
    EXPECT_TRUE(logged("HasInterstitialRewardedFalse"));
    // The two retried kinds, counted by their own lines.
    auto failures = [&] { return std::make_pair(count("IRERROR:" + ads::errorMessage(ads::kNoFill)),
                                                count("Loading the app open ad.")); };
    EXPECT_EQ(failures(), std::make_pair(1, 1));
    seconds(28.5);  // 29.6 s after the failure
    EXPECT_EQ(failures(), std::make_pair(1, 1)) << "not at once, and not before the pause";
    seconds(2.5);  // 30 s after (and the load's second): both asked again, and both fail again
    EXPECT_EQ(failures(), std::make_pair(2, 2));
    seconds(58.0);
    EXPECT_EQ(failures(), std::make_pair(2, 2)) << "the second pause is twice as long";
    seconds(3.0);
    EXPECT_EQ(failures(), std::make_pair(3, 3));
    seconds(120.0 + 240.0 + 240.0 + 4.0);  // 120, 240, then the cap (with each load's second)
    EXPECT_EQ(failures(), std::make_pair(6, 6));

    // Ads come again: the next retry fills both, and nothing more is asked for.
    ads::AdsSettings filling = service->settings();
    filling.fillRate = 1.0;
    service->setSettings(filling);
    seconds(242.0);
    EXPECT_TRUE(manager->HasInterstitialRewarded());
    EXPECT_TRUE(manager->HasAppOpenAd());
    const int started = ads::loadCounters().started;
    seconds(600.0);
    EXPECT_EQ(ads::loadCounters().started, started);
}

TEST_F(AdsManagerTest, TheRewardedInterstitialIsRequestedAgainWhenItHasGoneRewardedOrNot) {
    start();
    seconds(1.1);
    EXPECT_TRUE(logged("IRERROR NULL"));
    ASSERT_TRUE(manager->HasInterstitialRewarded());
    EXPECT_TRUE(logged("HasInterstitialRewardedTrue"));
    manager->handsPlayedSinceInterstitial = 20;
    int rewards = 0;
    manager->ShowInterstitialRewarded([&](bool rewarded) { rewards += rewarded; });
    EXPECT_EQ(manager->handsPlayedSinceInterstitial, 14);
    EXPECT_FALSE(manager->interstitialRewarded);
    seconds(5.1);
    EXPECT_EQ(rewards, 1);
    d.tap(kClose);
    seconds(1.1);
    EXPECT_TRUE(manager->HasInterstitialRewarded());  // the reward asked for the next one
    const int afterReward = ads::loadCounters().started;

    // Closed before its reward: no reward, but the next one is loaded all the same.
    manager->ShowInterstitialRewarded([&](bool rewarded) { rewards += rewarded; });
    seconds(1.0);
    d.tap(kClose);
    seconds(3.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(manager->HasInterstitialRewarded());
    EXPECT_EQ(ads::loadCounters().started, afterReward + 1) << "one load for one close";

    // Watched to its end and closed: one load, from the reward, none from the close.
    manager->ShowInterstitialRewarded([&](bool rewarded) { rewards += rewarded; });
    seconds(5.1);
    d.tap(kClose);
    seconds(3.0);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(ads::loadCounters().started, afterReward + 2);
}

// The app's start is the run's first move to the foreground: no app-open ad then, nor on a
// return within 10 s of it; the first return after that shows the held ad.
TEST_F(AdsManagerTest, TheAppOpenAdWaitsTenSecondsAfterTheStartOrAReturnAndIsRenewedAfterFourHours) {
    start();
    d.frames(2);
    EXPECT_FALSE(manager->firstForeground) << "the start counted as the first move to the foreground";
    seconds(1.1);
    ASSERT_TRUE(manager->HasAppOpenAd());
    EXPECT_FALSE(ads::fullScreenShowing());
    const auto lines = host.log().lines().size();
    EXPECT_EQ(manager->RequestAppOpenAd(), 1);
    EXPECT_EQ(host.log().lines().size(), lines);  // held: nothing done, nothing logged

    d.backend().queueFocus(true);  // focus gained without having been lost: no return
    d.frames(2);
    EXPECT_EQ(host.log().lines().size(), lines);
    returnToApp();  // 1.1 s after the start
    EXPECT_TRUE(logged("Voltou No Time"));
    EXPECT_FALSE(ads::fullScreenShowing());
    seconds(9);
    returnToApp();  // 10.1 s after the start
    EXPECT_TRUE(ads::fullScreenShowing());
    EXPECT_TRUE(logged("Displayed app open ad"));
    ASSERT_TRUE(d.tap(kClose));  // "continue to the app" is there at once
    d.frames(2);
    EXPECT_TRUE(logged("Closed app open ad"));
    EXPECT_EQ(count("Loading the app open ad."), 2);
    seconds(1.1);
    ASSERT_TRUE(manager->HasAppOpenAd());
    seconds(8);
    returnToApp();  // 9 s after the last ad
    EXPECT_EQ(count("Voltou No Time"), 2);
    EXPECT_FALSE(ads::fullScreenShowing());

    clock.advance(4 * 3600.0);  // the held ad is now too old
    returnToApp();
    EXPECT_FALSE(ads::fullScreenShowing());
    EXPECT_TRUE(logged("Voltou No Has"));
    EXPECT_FALSE(manager->appOpenAd);
    EXPECT_EQ(count("Loading the app open ad."), 3) << "a fresh one is asked for";
    seconds(1.1);
    EXPECT_TRUE(manager->HasAppOpenAd());
}

TEST_F(AdsManagerTest, AnAppOpenAdThatFailsToPresentIsForgottenAndRequestedAgain) {
    start();
    seconds(1.1);
    ads::AdsSettings failing = service->settings();
    failing.failPresent = true;
    service->setSettings(failing);
    EXPECT_EQ(manager->ShowAppOpenAd(), 0);
    d.frames(2);
    EXPECT_TRUE(logged("Failed to present the ad (reason: Internal error: the ad could not be presented.)"));
    EXPECT_FALSE(manager->appOpenAd);
    EXPECT_EQ(manager->ShowAppOpenAd(), -1);
    EXPECT_EQ(count("Loading the app open ad."), 2);
}

TEST_F(AdsManagerTest, AnAppOpenAdShownAgainWhileOnTheScreenHandlesEachEventOnce) {
    start();
    seconds(1.1);
    ASSERT_EQ(manager->ShowAppOpenAd(), 0);
    ASSERT_EQ(manager->ShowAppOpenAd(), 0);  // still held while it is on the screen
    d.frames(2);
    EXPECT_EQ(count("Displayed app open ad"), 1);
    EXPECT_EQ(count("Failed to present the ad (reason: The ad has already been shown.)"), 1);
    EXPECT_EQ(count("Loading the app open ad."), 2);
}

TEST_F(AdsManagerTest, TestModeSwapsInTheServicesTestUnitsButKeepsTheExitBanner) {
    start({}, true);
    EXPECT_TRUE(logged("### TEST ADS ACTIVE ###"));
    EXPECT_EQ(manager->bannerUnitId, ads::test_units::kBanner);
    EXPECT_EQ(manager->interstitialUnitId, ads::test_units::kInterstitial);
    EXPECT_EQ(manager->videoRewardUnitId, ads::test_units::kRewarded);
    EXPECT_EQ(manager->intersRewardedUnitId, ads::test_units::kRewardedInterstitial);
    EXPECT_EQ(manager->appOpenningUnitId, ads::test_units::kAppOpen);
    EXPECT_EQ(manager->exitBannerUnitId, "u-exit");
    manager->Init();  // once per run
    EXPECT_EQ(count("### TEST ADS ACTIVE ###"), 1);
}

}  // namespace
