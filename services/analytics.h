// What the player does, reported to the analytics service: three groups of event operations,
// each sending at most one event with one string parameter, and nothing at all until the
// service has said it is ready. The groups belong to an Analytics object (the game manager holds
// one for the run) and go with it; the static entry points reach the one alive now.
//
//     Analytics owner;
//     Analytics::Initialize([] { Analytics::General->AddAppInit(); });
//     Analytics::Games->AddSpinCount("Vorla_Mokel");
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace phone {
class AnalyticsService;
}

namespace services {

class AnalyticsGeneral {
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
};

class AnalyticsMoreCredits {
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
};

class AnalyticsGames {
public:
    bool lastGameRewardedAcceptedClicked = false;

    void AddSpinCount(const std::string& gameName);
    void AddBonusCount(const std::string& gameName, const std::string& bonusName);
    void AddJackpotCount(const std::string& gameName, int jack_id);
    void AddGameRewardedAsk(const std::string& gameName, const std::string& bonusName);
    void AddGameRewardedAccepted(const std::string& gameName, const std::string& bonusName, bool clicked);
    void AddGameRewardedGot(const std::string& gameName, const std::string& bonusName, bool clicked);
    bool getLastGameRewardedAcceptedClicked() const { return lastGameRewardedAcceptedClicked; }
};

class Analytics {
public:
    // Called once, when the service is ready, on the worker thread of its readiness check.
    using OnAnalyticsInitialized = std::function<void()>;

    // The owner's groups once Initialize has run; nullptr before, and once the owner has gone.
    static AnalyticsMoreCredits* MoreCredit;
    static AnalyticsGeneral* General;
    static AnalyticsGames* Games;
    // Set on the readiness check's worker thread, read by the frame loop.
    static std::atomic<bool> initialized;

    Analytics();
    // Lets a readiness check still running answer first, then takes the groups away.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Creates the owner's three groups and starts the service's readiness check; answers 0 at
    // once, or -1 with a log line when no owner is alive.
    static std::int32_t Initialize(OnAnalyticsInitialized onInit);

    // Sends one event when ready (the groups' common path).
    static void Send(const char* eventName, const char* parameterName, const std::string& value);

private:
    static Analytics* current_;
    phone::AnalyticsService* service_ = nullptr;  // the one the readiness check runs on
    std::unique_ptr<AnalyticsMoreCredits> moreCredit_;
    std::unique_ptr<AnalyticsGeneral> general_;
    std::unique_ptr<AnalyticsGames> games_;
};

}  // namespace services
