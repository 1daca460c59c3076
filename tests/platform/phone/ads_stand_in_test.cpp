#include "platform/phone/ads_stand_in.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "platform/host/logs.h"
#include "platform/phone/ads.h"
#include "platform/phone/phone_log.h"

namespace {

namespace ads = phone::ads;

class AdsStandInTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the driver declared below goes before the
    // service.
    std::optional<ads::AdsStandIn> service;  // made before the app and gone after it, as in the game
    platform::HeadlessDriver d;
    // A new service with these settings in place of the one before.
    void configure(ads::AdsSettings s) {
        // A fixed seed replaces the one in the settings passed in, so each configured service
        // starts from the same one and the fill-rate counts do not depend on a fresh seed.
        s.seed = 11;
        // emplace destroys the service held before it builds the new one, so two of them never
        // overlap here.
        service.emplace(s);
    }
};

TEST_F(AdsStandInTest, WithoutAServiceALoadFailsAndAnAnswerOnItsWayWhenItGoesIsDropped) {
    platform::host::MemoryLog log;
    phone::LogTarget target(log);
    std::optional<ads::AdError> error;
    ads::InterstitialAd orphan("unit");
    orphan.onAdFailedToLoad.connect([&](ads::AdError e) { error = e; });
    orphan.loadAd({});
    d.frames(2);
    ASSERT_TRUE(error.has_value()) << "a load without a service still answers";
    EXPECT_EQ(error->code, ads::kInternalError);
    EXPECT_TRUE(log.contains("Ads: no ads service is running, a load refused"));
    // Zero means the subscription was not taken; with a service running, the same call below must
    // give something else.
    EXPECT_EQ(ads::AppStateEventNotifier::subscribe([](ads::AppState) {}), 0);
    EXPECT_FALSE(ads::fullScreenShowing());

    // A load answered after its service went is heard by nobody, and counted by nobody.
    configure({});
    int moves = 0;
    EXPECT_NE(ads::AppStateEventNotifier::subscribe([&](ads::AppState) { ++moves; }), 0);
    bool loaded = false;
    ads::RewardedAd ad("unit");
    ad.onAdLoaded.connect([&] { loaded = true; });
    ad.loadAd({});
    EXPECT_EQ(ads::loadCounters().started, 1);
    // The service goes while the load is still on its way, which the started count of 1 has just
    // confirmed.
    service.reset();
    // A default load has answered within the same 1.1 seconds in the test of showing ads below, so
    // silence here comes from the service being gone and not from too short a wait.
    d.seconds(1.1);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ads::loadCounters().started, 0) << "no service, nothing counted";

    // The next service starts from nothing: its own counts, no subscribers of the one before.
    configure({});
    EXPECT_EQ(ads::loadCounters().started, 0);
    // The subscription counting moves was made with the first service; if it had been carried over
    // to this one, moves would become 1.
    ads::AppStateEventNotifier::notify(ads::AppState::Background);
    d.frames(1);
    EXPECT_EQ(moves, 0);
}

TEST_F(AdsStandInTest, ALoadAnswersAfterItsLatencyWithTheForcedErrorCode) {
    // Each code gets a new service and a new ad, so no answer of one round can be taken for that
    // of the next.
    for (int code : {ads::kInternalError, ads::kInvalidRequest, ads::kNetworkError, ads::kNoFill}) {
        ads::AdsSettings s;
        s.latency = 2.0;
        s.forcedError = code;
        configure(s);
        ads::InterstitialAd ad("unit");
        std::optional<ads::AdError> error;
        ad.onAdFailedToLoad.connect([&](ads::AdError e) { error = e; });
        ad.loadAd({});
        // The two waits stand on either side of the latency of 2.0: nothing may be heard at 1.9
        // seconds, and the answer must be there at 2.1.
        d.seconds(1.9);
        EXPECT_FALSE(error.has_value());
        d.seconds(0.2);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, code);
        EXPECT_EQ(error->message, ads::errorMessage(code));
        EXPECT_FALSE(ad.isLoaded());
    }
}

TEST_F(AdsStandInTest, AnEmptyUnitIsAnInvalidRequest) {
    configure({});
    std::optional<ads::AdError> error;
    // Kept apart from the error, so that a callback that never came and a callback without an
    // error fail at different lines.
    bool answered = false;
    ads::AppOpenAd::load("", {}, ads::ScreenOrientation::Portrait,
                         [&](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> e) {
                             answered = true;
                             EXPECT_EQ(ad, nullptr);
                             error = e;
                         });
    d.seconds(1.1);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, ads::kInvalidRequest);
}

TEST_F(AdsStandInTest, TheFillRateIsTheShareOfLoadsThatGetAnAd) {
    ads::AdsSettings s;
    s.fillRate = 0.25;
    s.latency = 0.1;
    configure(s);
    // The callbacks write to these by reference, so they must outlive every load; the wait after
    // the loop lets all of them answer before the test returns.
    int filled = 0, failed = 0;
    for (int i = 0; i < 400; ++i) {
        ads::RewardedInterstitialAd::load("unit", {}, [&](auto ad, std::optional<ads::AdError> e) {
            if (ad) ++filled;
            if (e) {
                EXPECT_EQ(e->code, ads::kNoFill);
                ++failed;
            }
        });
    }
    d.seconds(0.2);
    // A load answered with neither an ad nor an error would be missing from the sum, and one
    // answered with both would count twice.
    EXPECT_EQ(filled + failed, 400);
    // With 400 loads at 0.25 the standard deviation is about 8.7, so the bounds lie more than four
    // of them from 100: wide enough for an ordinary seed, yet narrow enough to notice a rate of
    // 0.1 or 0.4.
    EXPECT_GT(filled, 60);  // 100 expected
    EXPECT_LT(filled, 140);
}

TEST_F(AdsStandInTest, AnAdIsShownOnceAndOnlyOneFullScreenAdAtATime) {
    configure({});
    ads::InterstitialAd first("a"), second("b");
    first.loadAd({});
    second.loadAd({});
    d.seconds(1.1);
    ASSERT_TRUE(first.isLoaded());
    first.show();
    d.frames(1);
    EXPECT_TRUE(ads::fullScreenShowing());
    // Showing uses the ad up, so another show would need a new load.
    EXPECT_FALSE(first.isLoaded());
    second.show();  // refused while the first is on the screen
    // A refused show must not use up the ad: the second one stays loaded.
    EXPECT_TRUE(second.isLoaded());
    int closed = 0;
    first.onAdClosed.connect([&] { ++closed; });
    EXPECT_TRUE(ads::closeFullScreen());
    d.frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads::fullScreenShowing());
}

TEST_F(AdsStandInTest, AnAdDroppedWhileLoadingHearsNothing) {
    configure({});
    int loaded = 0;
    {
        // Held by pointer in a block of its own, so the ad is destroyed after its load starts and
        // before any time passes. The counter lives outside and can still be read.
        auto ad = std::make_unique<ads::RewardedAd>("unit");
        ad->onAdLoaded.connect([&] { ++loaded; });
        ad->loadAd({});
    }
    d.seconds(1.1);
    EXPECT_EQ(loaded, 0);
}

}  // namespace

namespace {

// Sets the given variables for the life of the object, and clears them after.
struct ScopedEnv {
    std::vector<std::string> names;
    explicit ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const auto& [name, value] : vars) {
            // The last argument makes setenv replace a value that is already there, so the test
            // sees its own text whatever the shell had set.
            setenv(name, value, 1);
            names.emplace_back(name);
        }
    }
    ~ScopedEnv() {
        // Clearing at the end of each block keeps one block's variables out of the next, which
        // would otherwise read the seed \"12x\" again.
        for (const auto& n : names) unsetenv(n.c_str());
    }
};

}  // namespace

TEST(AdsSettingsTest, ValuesThatAreNotValidInTheirRangeAreRefusedByNameAndTheDefaultsKept) {
    platform::host::MemoryLog log;
    phone::LogTarget target(log);
    // Compared with default-built settings and not with literal numbers, so most of these checks
    // still hold when a default changes.
    const ads::AdsSettings defaults;
    {
        ScopedEnv env({{"VM_ADS_FILL_RATE", "nan"},
                       {"VM_ADS_LATENCY", "1abc"},
                       {"VM_ADS_WATCH_SECONDS", "inf"},
                       {"VM_ADS_ERROR", "abc"},
                       {"VM_ADS_PRESENT_FAIL", "sometimes"},
                       {"VM_ADS_SEED", "12x"}});
        const ads::AdsSettings s = ads::AdsSettings::fromEnvironment();
        EXPECT_EQ(s.fillRate, defaults.fillRate);
        EXPECT_EQ(s.latency, defaults.latency);
        EXPECT_EQ(s.watchSeconds, defaults.watchSeconds) << "an endless ad would never show its close button";
        EXPECT_FALSE(s.forcedError.has_value()) << "\"abc\" is not error 0";
        EXPECT_FALSE(s.failPresent);
        EXPECT_EQ(s.seed, 0u);
        for (const char* name : {"VM_ADS_FILL_RATE", "VM_ADS_LATENCY", "VM_ADS_WATCH_SECONDS", "VM_ADS_ERROR",
                                 "VM_ADS_PRESENT_FAIL", "VM_ADS_SEED"}) {
            int n = 0;
            // Each line adds 0 or 1, so n is the number of log lines naming the variable: a
            // refusal must be reported, and just once.
            for (const auto& line : log.lines()) n += line.find(name) != std::string::npos;
            EXPECT_EQ(n, 1) << name;
        }
    }
    {
        // \"4\" is a whole number but is still refused as an error code, while \"0\" is accepted
        // in the next block.
        ScopedEnv env({{"VM_ADS_PRESENT_FAIL", "false"}, {"VM_ADS_ERROR", "4"}, {"VM_ADS_FILL_RATE", "1.5"}});
        const ads::AdsSettings s = ads::AdsSettings::fromEnvironment();
        EXPECT_FALSE(s.failPresent) << "false turns failure off";
        EXPECT_FALSE(s.forcedError.has_value());
        EXPECT_EQ(s.fillRate, defaults.fillRate) << "out of range is refused, not clamped";
    }
    {
        ScopedEnv env({{"VM_ADS_PRESENT_FAIL", "1"}, {"VM_ADS_ERROR", "0"}, {"VM_ADS_WATCH_SECONDS", "2.5"},
                       {"VM_ADS_SEED", "42"}});
        const ads::AdsSettings s = ads::AdsSettings::fromEnvironment();
        EXPECT_TRUE(s.failPresent);
        // An empty optional never equals 0, so this also proves that a code was set; zero is a
        // real code and not the sign for none.
        EXPECT_EQ(s.forcedError, 0);
        EXPECT_EQ(s.watchSeconds, 2.5);
        EXPECT_EQ(s.seed, 42u);
    }
}
