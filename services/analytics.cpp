/*
 * Sends what the player does to the phone's analytics service, each event as a name with one text
 * parameter. An event method hands its text to its group, the group to its owner, and the owner to
 * the service, provided the readiness flag is set; until then events are dropped, not queued. An
 * Analytics object has to exist before Initialize(), which starts the dependency check whose
 * callback sets that flag on a worker thread. Two of the groups also remember how the last
 * rewarded offer was accepted.
 */
#include "services/analytics.h"

#include "platform/phone/analytics_service.h"
#include "platform/phone/phone_log.h"

namespace services {

namespace {
constexpr const char* kAppEvent = "app_event";
constexpr const char* kMoreCredits = "more_credits";
constexpr const char* kEventName = "event_name";
constexpr const char* kInters = "inters_credit";
}  // namespace

// constinit makes the compiler build these three before any code runs, so an entry point called
// during static start-up already has a group to answer with. Their null owner is what makes
// ready() false and send() do nothing.
constinit AnalyticsMoreCredits Analytics::inertMoreCredit_{nullptr};
constinit AnalyticsGeneral Analytics::inertGeneral_{nullptr};
constinit AnalyticsGames Analytics::inertGames_{nullptr};

Analytics::Analytics() { becomeCurrent(); }

// The owner stays current until the check has answered, so a callback that calls General() still
// reaches this object's groups. With stopBeingCurrent() ahead of the wait it would get the inert
// ones, and its event would be lost.
Analytics::~Analytics() {
    // The check's callback may use the groups: it answers, on its worker, before they go.
    // A service that has gone already waited for its check as it went.
    if (service_) {
        // service_ may point to a service that has gone, so it is only compared here; the calls go
        // through the pointer that current() has just returned.
        if (phone::AnalyticsService* service = phone::AnalyticsService::current(); service && service == service_) {
            service->releaseDependencyCheck();
            service->waitForDependencyCheck();
        }
    }
    stopBeingCurrent();
}

// The reference points into the owner alive at the time of the call, so fetch it anew for each use
// instead of keeping it past that owner's life.
AnalyticsMoreCredits& Analytics::MoreCredit() {
    Analytics* owner = current();
    return owner ? owner->moreCredit_ : inertMoreCredit_;
}

AnalyticsGeneral& Analytics::General() {
    Analytics* owner = current();
    return owner ? owner->general_ : inertGeneral_;
}

AnalyticsGames& Analytics::Games() {
    Analytics* owner = current();
    return owner ? owner->games_ : inertGames_;
}

bool Analytics::initialized() {
    const Analytics* owner = current();
    return owner && owner->initialized_->load();
}

// A result of 0 means only that the check was started; readiness comes later, through onInit. With
// -1, for want of an owner or of a running service, onInit is dropped without being called.
std::int32_t Analytics::Initialize(OnAnalyticsInitialized onInit) {
    Analytics* current = Analytics::current();
    if (!current) {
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
    Analytics& owner = *current;
    owner.service_ = &service;
    // The groups are assigned in place, so references handed out earlier stay valid, but the
    // remembered clicks go back to false.
    owner.moreCredit_ = AnalyticsMoreCredits(&owner);
    owner.general_ = AnalyticsGeneral(&owner);
    owner.games_ = AnalyticsGames(&owner);
    // The owner waits for this check before it goes (see ~Analytics).
    // The callback holds the owner's readiness flag, never the owner; the service waits for its
    // own check before it goes.
    service.checkAndFixDependencies([ready = owner.initialized_, &service, onInit = std::move(onInit)](
                                        phone::DependencyStatus status) {
        // On this path the flag is not set and onInit is not called, so the log line is the only
        // sign of the failure.
        if (status != phone::DependencyStatus::Available) {
            phone::log(std::string("Could not resolve all analytics dependencies: ") +
                       phone::dependencyStatusName(status));
            return;
        }
        // The order matters: collection is switched on before the flag lets events through, and
        // the flag is set before onInit runs. An event sent from onInit, such as AddAppInit(),
        // would otherwise be dropped by send().
        service.setCollectionEnabled(true);
        service.setCrashReportingFatal(true);
        ready->store(true);
        if (onInit) onInit();
    });
    return 0;
}

void Analytics::send(const char* eventName, const char* parameterName, const std::string& value) const {
    if (!initialized_->load()) return;
    // The service is looked up for each event instead of going through service_, so once no
    // service is current the event is simply dropped.
    if (phone::AnalyticsService* service = phone::AnalyticsService::current()) {
        service->logEvent(eventName, parameterName, value);
    }
}

// This asks the group's own owner, not the one current now, so a group and the object it belongs
// to always agree.
bool AnalyticsGroup::ready() const { return owner_ && owner_->initialized_->load(); }

void AnalyticsGroup::send(const char* eventName, const char* parameterName, const std::string& value) const {
    if (owner_) owner_->send(eventName, parameterName, value);
}

// --- general ------------------------------------------------------------------------------------
void AnalyticsGeneral::AddAppInit() { send(kAppEvent, kEventName, "app_init"); }
void AnalyticsGeneral::AddMoreGamesClick() { send(kAppEvent, kEventName, "more_games"); }
void AnalyticsGeneral::AddSocialNetworkClick(const std::string& socialNetwork) {
    // Testing here spares joining the text for an event that would be dropped; send() tests the
    // flag again in any case.
    if (!ready()) return;
    send(kAppEvent, kEventName, "social_" + socialNetwork);
}
void AnalyticsGeneral::AddShareAppTried() { send(kAppEvent, kEventName, "share_app"); }
void AnalyticsGeneral::AddShareAppFail() { send(kAppEvent, kEventName, "share_app_fail"); }
void AnalyticsGeneral::AddSharePrizeTried(const std::string& gameName, const std::string& prizeName) {
    if (!ready()) return;
    send(kAppEvent, kEventName, "share_" + gameName + "_" + prizeName);
}
void AnalyticsGeneral::AddPlayTimeNotice(int minutesPlayed) {
    send("play_time_notice", "minutes_played", std::to_string(minutesPlayed));
}
void AnalyticsGeneral::AddSharePrizeFail() { send(kAppEvent, kEventName, "share_prize_fail"); }
void AnalyticsGeneral::AddInAppRatingTried() { send(kAppEvent, kEventName, "rating_try"); }
void AnalyticsGeneral::AddInAppRatingTriedError() { send(kAppEvent, kEventName, "rating_error"); }

// --- more credits ---------------------------------------------------------------------------------
void AnalyticsMoreCredits::AddMoreCreditScreen() { send(kMoreCredits, kEventName, "screen"); }
void AnalyticsMoreCredits::AddDailyFree() { send(kMoreCredits, kEventName, "daily_free"); }
void AnalyticsMoreCredits::AddVideoRewaredClick() { send(kMoreCredits, kEventName, "video_reward_click"); }
void AnalyticsMoreCredits::AddVideoRewaredGot() { send(kMoreCredits, kEventName, "video_reward_got"); }
void AnalyticsMoreCredits::AddVideoRewaredFail() { send(kMoreCredits, kEventName, "video_reward_fail"); }
void AnalyticsMoreCredits::AddInterstitialRewardedAsk() { send(kMoreCredits, kEventName, "inters_credit_ask"); }
void AnalyticsMoreCredits::AddInterstitialRewardedAccepted(bool clicked) {
    // While not ready nothing is remembered either.
    if (!ready()) return;
    // The way of accepting becomes part of the name: a click sends "inters_credit_click", an offer
    // taken up without one "inters_credit_timer".
    send(kMoreCredits, kEventName, std::string(kInters) + (clicked ? "_click" : "_timer"));
    // AddInterstitialRewardedGot() reads this, so the acceptance has to be reported before the
    // reward. With no acceptance reported, the reward counts as "_timer_got".
    lastInterstitialRewardedAcceptedClicked = clicked;
}
void AnalyticsMoreCredits::AddInterstitialRewardedGot() {
    if (!ready()) return;
    send(kMoreCredits, kEventName,
         std::string(kInters) + (lastInterstitialRewardedAcceptedClicked ? "_click_got" : "_timer_got"));
}

// --- games ------------------------------------------------------------------------------------------
void AnalyticsGames::AddSpinCount(const std::string& gameName) { send("spin_count", "game_name", gameName); }
void AnalyticsGames::AddBonusCount(const std::string& gameName, const std::string& bonusName) {
    if (!ready()) return;
    send("bonus_count", "bonus_name", gameName + "_" + bonusName);
}
// A jackpot is counted as a bonus: jack_id 2 in game "Vorla_Mokel" goes out as "Vorla_Mokel_J2"
// under "bonus_count", with the readiness test left to AddBonusCount().
void AnalyticsGames::AddJackpotCount(const std::string& gameName, int jack_id) {
    AddBonusCount(gameName, "J" + std::to_string(jack_id));
}
void AnalyticsGames::AddGameRewardedAsk(const std::string& gameName, const std::string& bonusName) {
    if (!ready()) return;
    send("game_rewarded", "reward_event", gameName + "_" + bonusName + "_ask");
}
void AnalyticsGames::AddGameRewardedAccepted(const std::string& gameName, const std::string& bonusName,
                                             bool clicked) {
    if (!ready()) return;
    send("game_rewarded", "reward_event", gameName + "_" + bonusName + (clicked ? "_click" : "_timer"));
    lastGameRewardedAcceptedClicked = clicked;
}
// Unlike the reward in the credits group, this one takes `clicked` from the caller. The value
// remembered on acceptance is not read here; getLastGameRewardedAcceptedClicked() hands it out.
void AnalyticsGames::AddGameRewardedGot(const std::string& gameName, const std::string& bonusName, bool clicked) {
    if (!ready()) return;
    send("game_rewarded", "reward_event", gameName + "_" + bonusName + (clicked ? "_click_got" : "_timer_got"));
}

}  // namespace services
