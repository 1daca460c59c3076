#include "app_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/cue_loader.h"
#include "app/screens.h"
#include "credits/store.h"
#include "services/analytics.h"
#include "services/in_app_review.h"

namespace apptest {

namespace {
std::filesystem::path uniqueFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two runs at once (a normal and a sanitizer build) out of each other's way.
    std::filesystem::path p = std::filesystem::path(::testing::TempDir()) /
                              ("vm_app_tests-" + std::to_string(::getpid())) /
                              (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
}  // namespace

void AppRun::SetUp() {
    folder_ = uniqueFolder();
    setenv("VM_ASSETS", VM_ASSET_ROOT, 1);
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);

    // The phone's services answer quickly, and keep their files in the test's folder.
    phoneSettings.analytics.checkSeconds = -1.0;  // the check answers when waitForAppInit lets it
    phoneSettings.analytics.eventsFile = folder_ / "analytics_events.jsonl";
    phoneSettings.analytics.crashFolder = folder_;
    phoneSettings.ads.latency = 0.5;
    phoneSettings.ads.watchSeconds = 2.0;
    phoneSettings.ads.seed = 11;
    phoneSettings.store.latency = 0.3;
    phoneSettings.store.ledgerFile = folder_ / "purchases.sqlite";

    prefs_.emplace(folder_, log_);
}

void AppRun::TearDown() { shutdown(); }

void AppRun::shutdown() {
    driver_.reset();
    phone_.reset();  // after the app, whose objects use them to the end
}

phone::PhoneServices& AppRun::phone() {
    EXPECT_TRUE(phone_.has_value()) << "the phone's services come with boot()";
    return *phone_;
}

void AppRun::boot(platform::SizeI screen) {
    shutdown();  // a run still going ends first: its app goes before its phone's services
    phone_.emplace(phoneSettings);
    driver_ = std::make_unique<platform::HeadlessDriver>(platform::HeadlessDriver::Options{screen, 1.0 / 60.0});
    app::CueLoader::setRenderOnDemand(true);
    app::addAppScreens(driver_->app().screens(), engine::Host{*random, clock_, *prefs_, log_}, panelSeed, savesOff);
    driver_->open(app::kStartScreen);
}

void AppRun::restart() {
    shutdown();
    prefs_.reset();  // closed as at the end of a run, then opened from disk
    prefs_.emplace(folder_, log_);
    boot();
}

void AppRun::bootToMenu() {
    boot();
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; })) << "the main menu did not open";
}

void AppRun::waitForCues() {
    auto* loader = d().find("m")->get<app::CueLoader>();
    ASSERT_NE(loader, nullptr);
    loader->renderNow();
    ASSERT_TRUE(loader->done()) << "the cues were not all rendered";
}

app::GameManager& AppRun::gm() {
    auto* m = d().find("m");
    EXPECT_NE(m, nullptr);
    return *m->get<app::GameManager>();
}

bool AppRun::runFor(double s, const std::function<bool()>& done) {
    const int frames = std::max(1, int(s / d().step() + 0.5));
    for (int i = 0; i < frames; ++i) {
        if (done && done()) return true;
        clock_.advance(d().step());
        d().frames(1);
    }
    return done ? done() : true;
}

void AppRun::seconds(double s) { runFor(s); }

std::vector<std::string> AppRun::events() const {
    std::vector<std::string> out;
    std::ifstream in(folder_ / "analytics_events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        out.push_back(j.value("name", std::string("?")) + "=" + j.value("value", std::string()));
    }
    return out;
}

void AppRun::waitForAppInit() {
    // The check answers on its worker thread: let it, wait for it, then for the event it sends.
    phone().analytics().releaseDependencyCheck();
    phone().analytics().waitForDependencyCheck();
    bool sent = false;
    for (int i = 0; i < 200 && !sent; ++i) {
        const auto all = events();
        sent = std::find(all.begin(), all.end(), "app_event=app_init") != all.end();
        if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(sent) << "analytics never became ready";
    runFor(0.05);
}

void AppRun::scriptGrid(const std::array<const char*, 3>& rows) {
    testsupport::scriptGrid(scripted_, gm().slot, testsupport::gridFromRows(rows));
}

bool AppRun::logged(const std::string& fragment) const { return log_.contains(fragment); }

}  // namespace apptest
