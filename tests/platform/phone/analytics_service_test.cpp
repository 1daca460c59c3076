/*
 * Checks that the analytics service writes accepted events as JSON lines, keeps one earlier run
 * aside, and answers its dependency check from another thread. The fixture gives every test a new
 * folder, and all services made from settings() within a test share the same events file there,
 * which is how a second run is played. Collection has to be switched on before an event is taken.
 * Results are read back from the files themselves and not from the service's memory.
 */
#include "platform/phone/analytics_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/host/logs.h"
#include "platform/phone/phone_log.h"
#include "tests/support/temp_folder.h"

namespace {

// A file that cannot be opened gives an empty list, so callers check the size before indexing. A
// line that is not whole JSON makes parse throw, which fails the test.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    testsupport::TempFolder dir{"vm-analytics"};
    // Returns a fresh copy each time, so a test can change a field without touching the settings
    // of another service.
    phone::AnalyticsSettings settings() {
        phone::AnalyticsSettings s;
        s.eventsFile = dir / "events.jsonl";
        s.crashFolder = dir.path();
        s.checkSeconds = 0;
        return s;
    }
};

TEST_F(AnalyticsServiceTest, RecordsOneJsonLinePerAcceptedEvent) {
    phone::AnalyticsService service(settings());
    service.setCollectionEnabled(true);
    EXPECT_TRUE(service.logEvent("spin_count", "game_name", "Vorla_Mokel"));
    EXPECT_TRUE(service.logEvent("bonus_count", "bonus_name", "Vorla Mokel_Caldeirão"));
    // Read while the service is still alive, so each line must have reached the file by the time
    // logEvent returned, not only at shutdown.
    const auto lines = readLines(service.eventsFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "spin_count");
    EXPECT_EQ(lines[0]["parameter"], "game_name");
    EXPECT_EQ(lines[0]["value"], "Vorla_Mokel");
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    EXPECT_EQ(lines[1]["value"], "Vorla Mokel_Caldeirão");
}

// A dangling link planted in place of the events file must not make the service create or
// append to a file elsewhere.
TEST_F(AnalyticsServiceTest, ALinkInPlaceOfTheEventsFileIsNotFollowed) {
    testsupport::TempFolder elsewhere("vm-elsewhere");
    // The link's target does not exist, so opening the path in the ordinary way for writing would
    // create it. The link has to be in place before the service is made.
    std::filesystem::create_symlink(elsewhere / "planted.jsonl", dir / "events.jsonl");
    phone::AnalyticsService service(settings());
    service.setCollectionEnabled(true);
    EXPECT_FALSE(service.logEvent("spin_count", "game_name", "Vorla_Mokel"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "planted.jsonl"));
}

TEST_F(AnalyticsServiceTest, DropsInvalidEventsAndEverythingWhileCollectionIsOff) {
    phone::AnalyticsService service(settings());
    // The same event is accepted further down once collection is on, so only the switch can be the
    // reason for this refusal.
    EXPECT_FALSE(service.logEvent("app_event", "event_name", "app_init"));  // collection still off
    service.setCollectionEnabled(true);
    EXPECT_FALSE(service.logEvent("spin count", "game_name", "x"));
    EXPECT_FALSE(service.logEvent("spin_count", "9name", "x"));
    // One character over the limit of 100 for a value.
    EXPECT_FALSE(service.logEvent("spin_count", "game_name", std::string(101, 'v')));
    EXPECT_TRUE(service.logEvent("app_event", "event_name", "app_init"));
    const auto lines = readLines(service.eventsFile());
    // Only the accepted event may leave a line; the four refused ones leave no trace in the file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["value"], "app_init");
}

// The first service must be gone before the second is made, as with two runs of the game. Starting
// the second moves the old file to events.previous.jsonl, so each file ends up with one line.
TEST_F(AnalyticsServiceTest, EachRunStartsItsOwnEventsFile) {
    {
        phone::AnalyticsService first(settings());
        first.setCollectionEnabled(true);
        first.logEvent("app_event", "event_name", "first_run");
    }
    phone::AnalyticsService second(settings());
    second.setCollectionEnabled(true);
    second.logEvent("app_event", "event_name", "second_run");
    const auto lines = readLines(second.eventsFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["value"], "second_run");
    const auto previous = readLines(dir / "events.previous.jsonl");
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_EQ(previous[0]["value"], "first_run");
}

// A folder with something in it cannot be replaced by renaming a file over it, so setting the old
// events aside fails. The second run must then append: one line from each run, the older first,
// and a message in the log.
TEST_F(AnalyticsServiceTest, EventsThatCannotBeSetAsideAreKeptAndTheNewRunAddsToThem) {
    {
        phone::AnalyticsService first(settings());
        first.setCollectionEnabled(true);
        first.logEvent("app_event", "event_name", "first_run");
    }
    // Something that cannot be replaced stands where the previous run's events would go.
    std::filesystem::create_directories(dir / "events.previous.jsonl" / "kept");
    platform::host::MemoryLog log;
    phone::LogTarget target(log);
    phone::AnalyticsService second(settings());
    second.setCollectionEnabled(true);
    second.logEvent("app_event", "event_name", "second_run");
    const auto lines = readLines(second.eventsFile());
    ASSERT_EQ(lines.size(), 2u) << "the first run's events were thrown away";
    EXPECT_EQ(lines[0]["value"], "first_run");
    EXPECT_EQ(lines[1]["value"], "second_run");
    EXPECT_TRUE(log.contains("Analytics: could not set the previous events aside"));
}

// Services nest like a stack: when the inner one goes, current() returns to the outer one and not
// to null.
TEST_F(AnalyticsServiceTest, TheLatestServiceIsCurrentUntilItGoes) {
    EXPECT_EQ(phone::AnalyticsService::current(), nullptr);
    phone::AnalyticsService outer(settings());
    EXPECT_EQ(phone::AnalyticsService::current(), &outer);
    {
        phone::AnalyticsService inner(settings());
        EXPECT_EQ(phone::AnalyticsService::current(), &inner);
    }
    EXPECT_EQ(phone::AnalyticsService::current(), &outer);
}

TEST_F(AnalyticsServiceTest, DependencyCheckAnswersItsStatusOnAWorkerThread) {
    for (auto status : {phone::DependencyStatus::Available, phone::DependencyStatus::UnavailableMissing}) {
        auto s = settings();
        s.status = status;
        // Replaces the fixture's 0, so the check cannot answer before the test has looked.
        s.checkSeconds = -1;  // held until released
        phone::AnalyticsService service(s);
        // Set by the worker and read by the test thread, hence atomic. It is stored last in the
        // callback, so once it reads true the plain variables got and answeredOn are complete too.
        std::atomic<bool> answered{false};
        phone::DependencyStatus got{};
        std::thread::id answeredOn;
        service.checkAndFixDependencies([&](phone::DependencyStatus st) {
            got = st;
            answeredOn = std::this_thread::get_id();
            answered = true;
        });
        EXPECT_FALSE(answered.load());
        // Release comes before the wait: the check is held, so waiting first would have nothing to
        // end it.
        service.releaseDependencyCheck();
        service.waitForDependencyCheck();
        ASSERT_TRUE(answered.load());
        EXPECT_EQ(got, status);
        EXPECT_NE(answeredOn, std::this_thread::get_id());
    }
}

TEST(DependencyStatusNames, RoundTrip) {
    for (auto st : {phone::DependencyStatus::Available, phone::DependencyStatus::UnavailableUpdating,
                    phone::DependencyStatus::UnavailableOther}) {
        EXPECT_EQ(phone::parseDependencyStatus(phone::dependencyStatusName(st)), st);
    }
    // A name has to match whole; the stray question mark gives no value instead of a nearest
    // guess.
    EXPECT_FALSE(phone::parseDependencyStatus("available?").has_value());
}

}  // namespace
