// What the player does, reported to the analytics service: three groups of event operations,
// each sending at most one event with one string parameter, and nothing at all until the
// service has said it is ready. The groups belong to an Analytics object (the game manager holds
// one for the run) and go with it; the static entry points reach the one alive now, and with
// none alive they answer groups that send and remember nothing, so a caller never checks first.
//
//     Analytics owner;
//     Analytics::Initialize([] { Analytics::General().AddAppInit(); });
//     Analytics::Games().AddSpinCount("Vorla_Mokel");
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/current_instance.h"

namespace phone {
class AnalyticsService;
}

namespace services {

class Analytics;

// The common part of the three groups: the owner whose readiness they test and through which
// they send. A group without an owner is inert.
class AnalyticsGroup {
protected:
    constexpr explicit AnalyticsGroup(const Analytics* owner) : owner_(owner) {}
    bool ready() const;
    void send(const char* eventName, const char* parameterName, const std::string& value) const;

private:
    const Analytics* owner_;
};

class AnalyticsGeneral : public AnalyticsGroup {
public:
    void AddAppInit();
    void AddMoreGamesClick();
    void AddSocialNetworkClick(const std::string& socialNetwork);
    void AddShareAppTried();
    void AddShareAppFail();
    void AddSharePrizeTried(const std::string& gameName, const std::string& prizeName);
    void AddSharePrizeFail();
    void AddInAppRatingTried();
    void AddInAppRatingTriedError();
    // The notice of the time played was shown, after this many minutes of play in the run.
    void AddPlayTimeNotice(int minutesPlayed);

private:
    friend class Analytics;
    constexpr explicit AnalyticsGeneral(const Analytics* owner) : AnalyticsGroup(owner) {}
};

class AnalyticsMoreCredits : public AnalyticsGroup {
public:
    bool lastInterstitialRewardedAcceptedClicked = false;

    void AddMoreCreditScreen();
    void AddDailyFree();
    void AddVideoRewaredClick();
    void AddVideoRewaredGot();
    void AddVideoRewaredFail();
    void AddInterstitialRewardedAsk();
    void AddInterstitialRewardedAccepted(bool clicked);
    void AddInterstitialRewardedGot();

private:
    friend class Analytics;
    constexpr explicit AnalyticsMoreCredits(const Analytics* owner) : AnalyticsGroup(owner) {}
};

class AnalyticsGames : public AnalyticsGroup {
public:
    bool lastGameRewardedAcceptedClicked = false;

    void AddSpinCount(const std::string& gameName);
    void AddBonusCount(const std::string& gameName, const std::string& bonusName);
    void AddJackpotCount(const std::string& gameName, int jack_id);
    void AddGameRewardedAsk(const std::string& gameName, const std::string& bonusName);
    void AddGameRewardedAccepted(const std::string& gameName, const std::string& bonusName, bool clicked);
    void AddGameRewardedGot(const std::string& gameName, const std::string& bonusName, bool clicked);
    bool getLastGameRewardedAcceptedClicked() const { return lastGameRewardedAcceptedClicked; }

private:
    friend class Analytics;
    constexpr explicit AnalyticsGames(const Analytics* owner) : AnalyticsGroup(owner) {}
};

// The owner of the groups for a run. The readiness check's worker reaches it too (the readiness
// callback sends the app-init event there), so the one alive now is kept atomically.
class Analytics : public platform::SharedCurrentInstance<Analytics> {
public:
    // Called once, when the service is ready, on the worker thread of its readiness check.
    using OnAnalyticsInitialized = std::function<void()>;

    Analytics();
    // Lets a readiness check still running answer first, then takes the groups away.
    ~Analytics();

    // The groups of the owner alive now; with no owner, inert groups.
    static AnalyticsMoreCredits& MoreCredit();
    static AnalyticsGeneral& General();
    static AnalyticsGames& Games();
    // Whether the service of the owner alive now has said it is ready; set on the readiness
    // check's worker thread, read by the frame loop.
    static bool initialized();

    // Gives the owner alive now three fresh groups and starts the service's readiness check;
    // answers 0 at once, or -1 with a log line when no owner is alive.
    static std::int32_t Initialize(OnAnalyticsInitialized onInit);

private:
    friend class AnalyticsGroup;
    // Sends one event when ready (the groups' common path).
    void send(const char* eventName, const char* parameterName, const std::string& value) const;

    // Set by the readiness check on its worker. Shared with the check's callback, so a check
    // that answers after this owner has gone (its service was no longer the current one, so the
    // owner did not wait for it) writes into nothing that was freed.
    std::shared_ptr<std::atomic<bool>> initialized_ = std::make_shared<std::atomic<bool>>(false);
    phone::AnalyticsService* service_ = nullptr;  // the one the readiness check runs on
    AnalyticsMoreCredits moreCredit_{this};
    AnalyticsGeneral general_{this};
    AnalyticsGames games_{this};

    // What the entry points answer with no owner alive: groups without an owner, which return
    // before they send or remember anything, so their fields never change.
    static AnalyticsMoreCredits inertMoreCredit_;
    static AnalyticsGeneral inertGeneral_;
    static AnalyticsGames inertGames_;
};

}  // namespace services
