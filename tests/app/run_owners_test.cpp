// The glue's instances belong to the run that made them: once its app has gone nothing of it is
// left for the next run to find, so a fixture needs no list of resets between runs.
#include <optional>

#include "app_fixture.h"
#include "platform/phone/phone_log.h"
#include "credits/store.h"
#include "platform/phone/phone_services.h"
#include "services/analytics.h"
#include "services/in_app_review.h"
#include "services/social_share.h"

namespace apptest {
namespace {

class RunOwners : public AppRun {
protected:
    // A run that has used every service: the review answered, analytics ready, the store set up.
    void useEveryService() {
        bootToMenu();
        waitForAppInit();
        ASSERT_TRUE(services::Analytics::initialized());
        std::optional<int> review;
        services::InAppReview::Show([&](int code) { review = code; });
        ASSERT_TRUE(runFor(2.0, [&] { return d().shown("PhoneOverlay/ReviewCard/Card/ReviewStar5"); }));
        ASSERT_TRUE(d().tap("PhoneOverlay/ReviewCard/Card/ReviewStar5"));
        ASSERT_TRUE(runFor(1.0, [&] { return review.has_value(); }));
        ASSERT_EQ(review, 0);
        ASSERT_TRUE(services::InAppReview::AlreadyAsked());
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Store"));
        ASSERT_TRUE(runFor(2.0, [] { return credits::Store::IsInitialized(); }));
    }
};

TEST_F(RunOwners, WithTheAppGoneTheStaticEntryPointsRefuseAndTheNextRunStartsFresh) {
    useEveryService();
    ASSERT_FALSE(HasFatalFailure());
    shutdown();

    // Nothing of the ended run is reachable, and every entry point says no instead of crashing.
    std::optional<phone::LogTarget> between{std::in_place, log_};
    EXPECT_EQ(services::InAppReview::current(), nullptr);
    EXPECT_FALSE(services::InAppReview::AlreadyAsked());
    std::optional<int> review;
    services::InAppReview::Show([&](int code) { review = code; });
    EXPECT_EQ(review, -2);
    EXPECT_EQ(services::Analytics::current(), nullptr);
    services::Analytics::General().AddAppInit();
    services::Analytics::Games().AddSpinCount("Vorla_Mokel");
    services::Analytics::MoreCredit().AddInterstitialRewardedAccepted(true);
    EXPECT_FALSE(services::Analytics::MoreCredit().lastInterstitialRewardedAcceptedClicked);
    EXPECT_FALSE(services::Analytics::initialized());
    EXPECT_EQ(services::Analytics::Initialize(nullptr), -1);
    EXPECT_EQ(credits::StoreSession::current(), nullptr);
    EXPECT_FALSE(credits::Store::IsInitialized());
    EXPECT_EQ(services::SocialShare::GetSocialShareInstance(), nullptr);
    services::SocialShare::ShareApp(std::make_unique<platform::Picture>(), std::nullopt);
    EXPECT_TRUE(logged("Not Initialized"));
    EXPECT_TRUE(logged("Analytics: not started, nothing owns it"));
    EXPECT_TRUE(logged("ShareApp: no app is running, nothing shared"));

    // The phone's services went with the run: their entry points refuse, each with a log line.
    EXPECT_EQ(phone::AnalyticsService::current(), nullptr);
    EXPECT_EQ(phone::ads::AdsStandIn::current(), nullptr);
    EXPECT_EQ(phone::purchasing::StoreStandIn::current(), nullptr);
    EXPECT_EQ(phone::review::ReviewStandIn::current(), nullptr);
    EXPECT_EQ(phone::share::ShareStandIn::current(), nullptr);
    phone::ads::InterstitialAd ad("unit");
    ad.loadAd({});
    EXPECT_TRUE(logged("Ads: no ads service is running, a load refused"));
    EXPECT_FALSE(phone::ads::fullScreenShowing());
    phone::review::ReviewManager().requestReviewFlow({});
    EXPECT_TRUE(logged("Review: no store is running, a review request refused"));
    phone::purchasing::initialize(nullptr, phone::purchasing::ConfigurationBuilder::instance(
                                               phone::purchasing::StandardPurchasingModule::instance()));
    EXPECT_TRUE(logged("Store: no store is running, purchasing is unavailable"));
    EXPECT_TRUE(phone::share::sharedRequests().empty());
    between.reset();

    // A second run in the same process, with no reset in between, sees only its own instances.
    bootToMenu();
    ASSERT_NE(services::InAppReview::current(), nullptr);
    EXPECT_FALSE(services::InAppReview::AlreadyAsked()) << "the review of the first run stopped the second";
    ASSERT_NE(services::Analytics::current(), nullptr);
    EXPECT_FALSE(services::Analytics::initialized()) << "analytics was ready before its check answered";
    ASSERT_NE(credits::StoreSession::current(), nullptr);
    EXPECT_FALSE(credits::Store::IsInitialized()) << "the first run's store controller was kept";
    waitForAppInit();
    EXPECT_TRUE(services::Analytics::initialized());
    EXPECT_EQ(phone::review::lastRating(), 0) << "the first run's rating was kept";
}

}  // namespace
}  // namespace apptest
