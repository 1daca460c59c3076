/*
 * Runs the analytics groups against a real phone service that appends each accepted event as a
 * JSON line to a file in a temporary folder, then reads that file back and compares it with the
 * expected list. The service's readiness check stays pending until a test releases it, so a test
 * can act before, during and after it. An `Analytics` object must exist for the static groups to
 * send anything, and they reach it without being handed it. Hence the usual order: install,
 * `Initialize`, `becomeReady`, send, compare.
 */
#include "services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/host/logs.h"
#include "platform/phone/analytics_service.h"
#include "platform/phone/phone_log.h"
#include "tests/support/temp_folder.h"

namespace {

using services::Analytics;

// One line of the events file. The defaulted equality lets whole vectors be compared, so a
// missing, extra or reordered event fails a test.
struct Event {
    std::string name, parameter, value;
    friend bool operator==(const Event&, const Event&) = default;
};
// GoogleTest prints a mismatch through this, for example `spin_count/game_name=Vorla_Mokel`
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.name << "/" << e.parameter << "=" << e.value;
}

class AnalyticsTest : public ::testing::Test {
protected:
    testsupport::TempFolder dir{"vm-analytics"};
    platform::host::MemoryLog log;
    // Holds on to `log`, so it is declared after it and destroyed before it.
    phone::LogTarget logTarget{log};
    std::optional<phone::AnalyticsService> service;
    // What the game manager holds for a run; it goes before the service it used.
    std::optional<Analytics> owner;

    // Runs before the members are destroyed and fixes the order: the owner goes while its service
    // still exists.
    void TearDown() override {
        owner.reset();
        service.reset();
    }

    // A service whose readiness check answers `status` only when released.
    void install(phone::DependencyStatus status = phone::DependencyStatus::Available) {
        phone::AnalyticsSettings s;
        s.status = status;
        // Negative: the check waits for `releaseDependencyCheck` instead of finishing after a
        // time.
        s.checkSeconds = -1;
        s.eventsFile = dir / "events.jsonl";
        s.crashFolder = dir.path();
        // `emplace` below destroys a service already held, so the owner that used it has to go
        // first.
        owner.reset();
        service.emplace(s);
        owner.emplace();
    }
    // The release must come first, since the wait would otherwise have no answer to wait for. Once
    // this returns, tests read what the callback wrote without further locking.
    void becomeReady() {
        service->releaseDependencyCheck();
        service->waitForDependencyCheck();
    }
    // Reads the file afresh on each call. If no file exists yet, the first `getline` fails and the
    // list is empty, which is what the "nothing was sent" checks rely on.
    std::vector<Event> events() const {
        std::vector<Event> out;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            // Each value is converted to a string, and a JSON number would throw here: 120 minutes
            // must be stored as "120".
            out.push_back({j["name"], j["parameter"], j["value"]});
        }
        return out;
    }
    // The game manager's readiness callback.
    static void onInitAnalytics() { Analytics::General().AddAppInit(); }
};

TEST_F(AnalyticsTest, NothingIsWrittenBeforeReadinessAndAppInitIsTheFirstLineOfTheRun) {
    install();
    // 0 means the check was started, not that the service is ready; `initialized()` is still false
    // below.
    EXPECT_EQ(Analytics::Initialize(onInitAnalytics), 0);
    // Still checking: a spin and a store visit are lost, not kept for later.
    Analytics::Games().AddSpinCount("Vorla_Mokel");
    Analytics::MoreCredit().AddMoreCreditScreen();
    EXPECT_FALSE(Analytics::initialized());
    EXPECT_TRUE(events().empty());

    becomeReady();
    ASSERT_TRUE(Analytics::initialized());
    // The same spin as the one lost above. The expected list holds a single `spin_count`, so a
    // queued early one would show up as a second.
    Analytics::Games().AddSpinCount("Vorla_Mokel");
    Analytics::Games().AddBonusCount("Vorla Mokel", "Roleta");
    Analytics::General().AddPlayTimeNotice(120);
    const std::vector<Event> expected = {
        {"app_event", "event_name", "app_init"},
        {"spin_count", "game_name", "Vorla_Mokel"},
        {"bonus_count", "bonus_name", "Vorla Mokel_Roleta"},
        {"play_time_notice", "minutes_played", "120"},
    };
    EXPECT_EQ(events(), expected);
}

TEST_F(AnalyticsTest, TheReadinessCallbackRunsOnTheCheckersThread) {
    install();
    std::thread::id calledOn;
    Analytics::Initialize([&] {
        calledOn = std::this_thread::get_id();
        onInitAnalytics();
    });
    becomeReady();
    // A default id belongs to no thread. Without this line the next one would also pass if the
    // callback had never run.
    EXPECT_NE(calledOn, std::thread::id());
    EXPECT_NE(calledOn, std::this_thread::get_id());
}

TEST_F(AnalyticsTest, AnUnavailableServiceLogsOnceAndNeverSends) {
    install(phone::DependencyStatus::UnavailableUpdateRequired);
    bool called = false;
    // The callback is for success only: the check does answer here, yet `called` stays false.
    Analytics::Initialize([&] { called = true; });
    becomeReady();
    Analytics::Games().AddSpinCount("Vorla_Mokel");
    Analytics::General().AddAppInit();
    EXPECT_FALSE(called);
    EXPECT_FALSE(Analytics::initialized());
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(log.contains("Could not resolve all analytics dependencies: UnavailableUpdateRequired"));
}

TEST_F(AnalyticsTest, EveryOperationSendsItsEventAndValue) {
    install();
    // With no callback, readiness itself writes no line, so the first `app_init` comes from the
    // call below.
    Analytics::Initialize(nullptr);
    becomeReady();
    auto& g = Analytics::General();
    auto& mc = Analytics::MoreCredit();
    auto& games = Analytics::Games();
    g.AddAppInit();
    g.AddMoreGamesClick();
    g.AddSocialNetworkClick("facebook");
    g.AddShareAppTried();
    g.AddShareAppFail();
    g.AddSharePrizeTried("Vorla_Mokel", "BigWin");
    g.AddSharePrizeFail();
    g.AddInAppRatingTried();
    g.AddInAppRatingTriedError();
    mc.AddMoreCreditScreen();
    mc.AddDailyFree();
    mc.AddVideoRewaredClick();
    mc.AddVideoRewaredGot();
    mc.AddVideoRewaredFail();
    mc.AddInterstitialRewardedAsk();
    games.AddSpinCount("Vorla_Mokel");
    games.AddBonusCount("Vorla Mokel", "Poção");
    games.AddBonusCount("Vorla Mokel", "Bônus Vorla Mokel");
    // Jackpots share the `bonus_count` event; the number goes behind a J, so 2 gives "Vorla
    // Mokel_J2".
    games.AddJackpotCount("Vorla Mokel", 2);
    games.AddGameRewardedAsk("Vorla Mokel", "Roleta");
    games.AddGameRewardedAccepted("Vorla Mokel", "Roleta", true);
    // The ending follows this call's own argument, not the acceptance before it: false gives
    // "timer_got" although the offer was accepted with true.
    games.AddGameRewardedGot("Vorla Mokel", "Roleta", false);
    const std::vector<Event> expected = {
        {"app_event", "event_name", "app_init"},
        {"app_event", "event_name", "more_games"},
        {"app_event", "event_name", "social_facebook"},
        {"app_event", "event_name", "share_app"},
        {"app_event", "event_name", "share_app_fail"},
        {"app_event", "event_name", "share_Vorla_Mokel_BigWin"},
        {"app_event", "event_name", "share_prize_fail"},
        {"app_event", "event_name", "rating_try"},
        {"app_event", "event_name", "rating_error"},
        {"more_credits", "event_name", "screen"},
        {"more_credits", "event_name", "daily_free"},
        {"more_credits", "event_name", "video_reward_click"},
        {"more_credits", "event_name", "video_reward_got"},
        {"more_credits", "event_name", "video_reward_fail"},
        {"more_credits", "event_name", "inters_credit_ask"},
        {"spin_count", "game_name", "Vorla_Mokel"},
        {"bonus_count", "bonus_name", "Vorla Mokel_Poção"},
        {"bonus_count", "bonus_name", "Vorla Mokel_Bônus Vorla Mokel"},
        {"bonus_count", "bonus_name", "Vorla Mokel_J2"},
        {"game_rewarded", "reward_event", "Vorla Mokel_Roleta_ask"},
        {"game_rewarded", "reward_event", "Vorla Mokel_Roleta_click"},
        {"game_rewarded", "reward_event", "Vorla Mokel_Roleta_timer_got"},
    };
    EXPECT_EQ(events(), expected);
    // Still true after the call with false above: only the acceptance is remembered.
    EXPECT_TRUE(games.getLastGameRewardedAcceptedClicked());
}

TEST_F(AnalyticsTest, TheRewardedInterstitialsGotEventFollowsHowTheOfferWasAccepted) {
    install();
    Analytics::Initialize(nullptr);
    // Accepted while not ready: neither sent nor remembered.
    Analytics::MoreCredit().AddInterstitialRewardedAccepted(true);
    becomeReady();
    // Had the early acceptance been remembered, this would write "click_got".
    Analytics::MoreCredit().AddInterstitialRewardedGot();  // remembers "timer", the start value
    Analytics::MoreCredit().AddInterstitialRewardedAccepted(true);
    Analytics::MoreCredit().AddInterstitialRewardedGot();
    Analytics::MoreCredit().AddInterstitialRewardedAccepted(false);
    Analytics::MoreCredit().AddInterstitialRewardedGot();
    const std::vector<Event> expected = {
        {"more_credits", "event_name", "inters_credit_timer_got"},
        {"more_credits", "event_name", "inters_credit_click"},
        {"more_credits", "event_name", "inters_credit_click_got"},
        {"more_credits", "event_name", "inters_credit_timer"},
        {"more_credits", "event_name", "inters_credit_timer_got"},
    };
    EXPECT_EQ(events(), expected);
}

TEST_F(AnalyticsTest, WithItsOwnerGoneTheGroupsSendAndRememberNothing) {
    install();
    Analytics::Initialize(nullptr);
    becomeReady();
    ASSERT_TRUE(Analytics::initialized());
    owner.reset();
    // The service is still collecting: anything the groups sent now would be written.
    ASSERT_TRUE(service->collectionEnabled());
    EXPECT_FALSE(Analytics::initialized());
    Analytics::General().AddAppInit();
    Analytics::Games().AddSpinCount("Vorla_Mokel");
    // True differs from the flag's start value, so the false read below shows that the call stored
    // nothing.
    Analytics::Games().AddGameRewardedAccepted("Vorla Mokel", "Roleta", true);
    Analytics::MoreCredit().AddInterstitialRewardedAccepted(true);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(Analytics::MoreCredit().lastInterstitialRewardedAcceptedClicked);
    EXPECT_FALSE(Analytics::Games().getLastGameRewardedAcceptedClicked());
    // With no owner there is nothing to initialize, and the call reports -1 even though the
    // service is ready.
    EXPECT_EQ(Analytics::Initialize(nullptr), -1);
}

// An owner waits for its check only while its service is the current one; once a newer service is
// current the owner may go first, and the check that answers later must write into nothing freed
// (the sanitizer build sees a write into the gone owner).
TEST_F(AnalyticsTest, ACheckThatAnswersAfterItsOwnerHasGoneWritesIntoNothingFreed) {
    install();
    // Makes room for `early`, which the test can destroy at a moment of its own choosing.
    owner.reset();
    auto early = std::make_unique<Analytics>();
    ASSERT_EQ(Analytics::Initialize(nullptr), 0);
    phone::AnalyticsSettings s;
    s.checkSeconds = -1;
    s.eventsFile = dir / "newer.jsonl";
    s.crashFolder = dir.path();
    // Constructing it makes it the current service, so `early` no longer waits for the older one's
    // check when it is destroyed.
    std::optional<phone::AnalyticsService> newer(std::in_place, s);
    early.reset();
    // Releases the older service's check, the one `early` started, now that `early` is gone.
    becomeReady();
    EXPECT_FALSE(Analytics::initialized());
    newer.reset();
}

TEST_F(AnalyticsTest, AnEventTheServiceRefusesIsDroppedWithALogLine) {
    install();
    Analytics::Initialize(nullptr);
    becomeReady();
    // One character over the limit of 100.
    Analytics::Games().AddSpinCount(std::string(101, 'x'));
    Analytics::Games().AddSpinCount("Vorla_Mokel");
    // The refused event leaves no partial line, and the one after it is still written.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_TRUE(log.contains("Analytics: event 'spin_count' dropped: value longer than 100 characters"));
}

}  // namespace
