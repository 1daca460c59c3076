#include "services/in_app_review.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/headless/driver.h"
#include "platform/host/logs.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/review_flow.h"

namespace {

using services::InAppReview;

constexpr const char* kCard = "PhoneOverlay/ReviewCard/Card/";

class InAppReviewTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::HeadlessDriver> driver = std::make_unique<platform::HeadlessDriver>();
    // Bound to *driver, so driver must stay declared above it.
    platform::HeadlessDriver& d = *driver;
    platform::host::MemoryLog log;
    std::optional<int> result;
    int results = 0;

    phone::LogTarget logTarget{log};
    std::optional<phone::review::ReviewStandIn> store{std::in_place, phone::review::ReviewSettings{}};

    InAppReview::OnAppReviewResult recorder() {
        return [this](int code) {
            result = code;
            ++results;
        };
    }
    int instances() {
        int n = 0;
        auto& root = d.scene().persistentRoot();
        for (int i = 0; i < root.childCount(); ++i) n += root.child(i)->name() == InAppReview::kObjectName;
        return n;
    }
};

TEST_F(InAppReviewTest, ShowBeforeInitializeAnswersMinusTwo) {
    InAppReview::Show(recorder());
    EXPECT_EQ(result, -2);
    EXPECT_TRUE(log.contains("Not Initialized"));
}

TEST_F(InAppReviewTest, InitializeTwiceMakesOneSurvivingInstance) {
    InAppReview::Initialize();
    InAppReview::Initialize();
    EXPECT_EQ(instances(), 1);
    ASSERT_TRUE(InAppReview::current());
    EXPECT_TRUE(InAppReview::current()->object().survivesScreens());
}

struct Answer {
    const char* control;
    int stars;
};

TEST_F(InAppReviewTest, TheRatingCardShowsAndAnAnsweredCardStopsLaterRequests) {
    for (const Answer a : {Answer{"ReviewStar4", 4}, Answer{"ReviewNotNow", 0}}) {
        store.emplace(phone::review::ReviewSettings{});  // a new run
        // Hides the fixture's d, so the taps and lookups below go to this pass's driver.
        platform::HeadlessDriver d;
        result.reset();
        results = 0;
        InAppReview::Initialize();
        InAppReview::Show(recorder());
        ASSERT_TRUE(d.runUntil([&] { return d.shown(std::string(kCard) + a.control); }, 2.0)) << a.control;
        for (int s = 1; s <= 5; ++s) EXPECT_TRUE(d.shown(std::string(kCard) + phone::review::starName(s)));
        EXPECT_FALSE(result.has_value());  // the card waits for the player
        ASSERT_TRUE(d.tap(std::string(kCard) + a.control));
        d.seconds(0.1);
        // Four stars and ReviewNotNow both give code 0; the rating itself is read from
        // lastRating().
        EXPECT_EQ(result, 0);
        EXPECT_EQ(phone::review::lastRating(), a.stars);
        EXPECT_FALSE(d.exists("PhoneOverlay/ReviewCard"));
        EXPECT_TRUE(log.contains("OK"));
        EXPECT_TRUE(InAppReview::AlreadyAsked());

        InAppReview::Show(recorder());
        EXPECT_EQ(result, -1);
        // One call for the answered card and one for the refusal, which came without a frame being
        // run.
        EXPECT_EQ(results, 2);
        EXPECT_TRUE(log.contains("anti Spam"));
    }
}

struct Failure {
    bool failRequest, failLaunch;
    int code;
};

TEST_F(InAppReviewTest, AFailedRequestOrLaunchLeavesTheNextVisitFreeToAskAgain) {
    for (const Failure f : {Failure{true, false, -3}, Failure{false, true, -4}}) {
        phone::review::ReviewSettings s;
        s.failRequest = f.failRequest;
        s.failLaunch = f.failLaunch;
        store.emplace(s);  // a new run
        platform::HeadlessDriver d;
        // Without this the -3 of the first pass would end runUntil at once in the second.
        result.reset();
        InAppReview::Initialize();
        InAppReview::Show(recorder());
        ASSERT_TRUE(d.runUntil([&] { return result.has_value(); }, 2.0));
        EXPECT_EQ(result, f.code);
        EXPECT_FALSE(InAppReview::AlreadyAsked());
        EXPECT_FALSE(d.exists("PhoneOverlay/ReviewCard"));
    }
}

}  // namespace
