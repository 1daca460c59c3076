#include "services/analytics.h"

#include "platform/phone/analytics_service.h"
#include "platform/phone/phone_log.h"

namespace services {

AnalyticsMoreCredits* Analytics::MoreCredit = nullptr;
AnalyticsGeneral* Analytics::General = nullptr;
AnalyticsGames* Analytics::Games = nullptr;
std::atomic<bool> Analytics::initialized{false};
Analytics* Analytics::current_ = nullptr;

namespace {
constexpr const char* kAppEvent = "app_event";
constexpr const char* kMoreCredits = "more_credits";
constexpr const char* kEventName = "event_name";
constexpr const char* kInters = "inters_credit";
}  // namespace

Analytics::Analytics() { current_ = this; }

Analytics::~Analytics() {
    const bool published = general_ && General == general_.get();
    if (published) {
        // The check's callback may use the groups: it answers, on its worker, before they go.
        // A service that has gone already waited for its check as it went.
        if (phone::AnalyticsService* service = phone::AnalyticsService::current(); service && service == service_) {
            service->releaseDependencyCheck();
            service->waitForDependencyCheck();
        }
        initialized.store(false);
        MoreCredit = nullptr;
        General = nullptr;
        Games = nullptr;
    }
    if (current_ == this) current_ = nullptr;
}

std::int32_t Analytics::Initialize(OnAnalyticsInitialized onInit) {
    if (!current_) {
        phone::log("Analytics: not started, nothing owns it");
        return -1;
    }
    phone::AnalyticsService* found = phone::AnalyticsService::current();
    if (!found) {
        phone::log("Analytics: the phone's analytics service is not running");
        return -1;
    }
    phone::AnalyticsService& service = *found;
    // An earlier check may still be answering on its worker: let it finish before its groups go.
    service.waitForDependencyCheck();
    Analytics& owner = *current_;
    owner.service_ = &service;
    owner.moreCredit_ = std::make_unique<AnalyticsMoreCredits>();
    owner.general_ = std::make_unique<AnalyticsGeneral>();
    owner.games_ = std::make_unique<AnalyticsGames>();
    MoreCredit = owner.moreCredit_.get();
    General = owner.general_.get();
    Games = owner.games_.get();
    service.checkAndFixDependencies([&service, onInit = std::move(onInit)](phone::DependencyStatus status) {
        if (status != phone::DependencyStatus::Available) {
            phone::log(std::string("Could not resolve all analytics dependencies: ") +
                       phone::dependencyStatusName(status));
            return;
        }
        service.setCollectionEnabled(true);
        service.setCrashReportingFatal(true);
        initialized.store(true);
        if (onInit) onInit();
    });
    return 0;
}

void Analytics::Send(const char* eventName, const char* parameterName, const std::string& value) {
    if (!initialized.load()) return;
    if (phone::AnalyticsService* service = phone::AnalyticsService::current()) {
        service->logEvent(eventName, parameterName, value);
    }
}

// --- general ------------------------------------------------------------------------------------
void AnalyticsGeneral::AddAppInit() { Analytics::Send(kAppEvent, kEventName, "app_init"); }
void AnalyticsGeneral::AddMoreGamesClick() { Analytics::Send(kAppEvent, kEventName, "more_games"); }
void AnalyticsGeneral::AddSocialNetworkClick(const std::string& socialNetwork) {
    if (!Analytics::initialized.load()) return;
    Analytics::Send(kAppEvent, kEventName, "social_" + socialNetwork);
}
void AnalyticsGeneral::AddShareAppTried() { Analytics::Send(kAppEvent, kEventName, "share_app"); }
void AnalyticsGeneral::AddShareAppFail() { Analytics::Send(kAppEvent, kEventName, "share_app_fail"); }
void AnalyticsGeneral::AddSharePrizeTried(const std::string& gameName, const std::string& prizeName) {
    if (!Analytics::initialized.load()) return;
    Analytics::Send(kAppEvent, kEventName, "share_" + gameName + "_" + prizeName);
}
void AnalyticsGeneral::AddSharePrizeFail() { Analytics::Send(kAppEvent, kEventName, "share_prize_fail"); }
void AnalyticsGeneral::AddInAppRatingTried() { Analytics::Send(kAppEvent, kEventName, "rating_try"); }
void AnalyticsGeneral::AddInAppRatingTriedError() { Analytics::Send(kAppEvent, kEventName, "rating_error"); }

// --- more credits ---------------------------------------------------------------------------------
void AnalyticsMoreCredits::AddMoreCreditScreen() { Analytics::Send(kMoreCredits, kEventName, "screen"); }
void AnalyticsMoreCredits::AddDailyFree() { Analytics::Send(kMoreCredits, kEventName, "daily_free"); }
void AnalyticsMoreCredits::AddVideoRewaredClick() { Analytics::Send(kMoreCredits, kEventName, "video_reward_click"); }
void AnalyticsMoreCredits::AddVideoRewaredGot() { Analytics::Send(kMoreCredits, kEventName, "video_reward_got"); }
void AnalyticsMoreCredits::AddVideoRewaredFail() { Analytics::Send(kMoreCredits, kEventName, "video_reward_fail"); }
void AnalyticsMoreCredits::AddInterstitialRewardedAsk() {
    Analytics::Send(kMoreCredits, kEventName, "inters_credit_ask");
}
void AnalyticsMoreCredits::AddInterstitialRewardedAccepted(bool clicked) {
    // While not ready nothing is remembered either.
    if (!Analytics::initialized.load()) return;
    Analytics::Send(kMoreCredits, kEventName, std::string(kInters) + (clicked ? "_click" : "_timer"));
    lastInterstitialRewardedAcceptedClicked = clicked;
}
void AnalyticsMoreCredits::AddInterstitialRewardedGot() {
    if (!Analytics::initialized.load()) return;
    Analytics::Send(kMoreCredits, kEventName,
                    std::string(kInters) + (lastInterstitialRewardedAcceptedClicked ? "_click_got" : "_timer_got"));
}

// --- games ------------------------------------------------------------------------------------------
void AnalyticsGames::AddSpinCount(const std::string& gameName) {
    Analytics::Send("spin_count", "game_name", gameName);
}
void AnalyticsGames::AddBonusCount(const std::string& gameName, const std::string& bonusName) {
    if (!Analytics::initialized.load()) return;
    Analytics::Send("bonus_count", "bonus_name", gameName + "_" + bonusName);
}
void AnalyticsGames::AddJackpotCount(const std::string& gameName, int jack_id) {
    AddBonusCount(gameName, "J" + std::to_string(jack_id));
}
void AnalyticsGames::AddGameRewardedAsk(const std::string& gameName, const std::string& bonusName) {
    if (!Analytics::initialized.load()) return;
    Analytics::Send("game_rewarded", "reward_event", gameName + "_" + bonusName + "_ask");
}
void AnalyticsGames::AddGameRewardedAccepted(const std::string& gameName, const std::string& bonusName,
                                             bool clicked) {
    if (!Analytics::initialized.load()) return;
    Analytics::Send("game_rewarded", "reward_event", gameName + "_" + bonusName + (clicked ? "_click" : "_timer"));
    lastGameRewardedAcceptedClicked = clicked;
}
void AnalyticsGames::AddGameRewardedGot(const std::string& gameName, const std::string& bonusName, bool clicked) {
    if (!Analytics::initialized.load()) return;
    Analytics::Send("game_rewarded", "reward_event",
                    gameName + "_" + bonusName + (clicked ? "_click_got" : "_timer_got"));
}

}  // namespace services
