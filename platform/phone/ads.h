// The phone's mobile ads service, as the game sees it: banners, interstitials, rewarded videos,
// rewarded interstitials and app-open ads, and a notifier of the app's moves to the foreground
// and the background. Every answer and event is delivered on the main thread between frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace phone::ads {

// The service's error codes, as its load and show errors carry them.
enum ErrorCode : int {
    kInternalError = 0,
    kInvalidRequest = 1,
    kNetworkError = 2,
    kNoFill = 3,
};

struct AdError {
    int code = kInternalError;
    std::string message;
    std::string domain = "local.ads";
};

// A request without targeting.
struct AdRequest {};

struct Reward {
    std::string type;
    double amount = 0.0;
};

enum class ScreenOrientation { Portrait, Landscape };
enum class AppState { Foreground, Background };

// Banner sizes in density-independent pixels (dp); one dp is two layout units on our canvas.
struct AdSize {
    int width = 320;   // dp; for an adaptive size: the width asked for
    int height = 50;   // dp; for an adaptive size: worked out when the banner is placed
    bool adaptive = false;

    static AdSize mediumRectangle() { return {300, 250, false}; }
    // As wide as the screen, as tall as suits that width (50 to 90 dp, at most 15 % of the screen).
    static AdSize fullWidthAdaptive() { return {-1, 0, true}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};
inline constexpr float kLayoutUnitsPerDp = 2.f;

enum class AdPosition { Top, Bottom };

// A list of handlers; each connect answers an id to disconnect with.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    int connect(Handler h) {
        handlers_[++next_] = std::move(h);
        return next_;
    }
    void disconnect(int id) { handlers_.erase(id); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void emit(Args... args) const {
        auto copy = handlers_;  // a handler may connect or disconnect
        for (auto& [id, h] : copy) h(args...);
    }

private:
    std::map<int, Handler> handlers_;
    int next_ = 0;
};

// Starts the service; `onComplete` runs on the main thread once it is ready.
void initialize(std::function<void()> onComplete);

// --- banners --------------------------------------------------------------------------------------
class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    bool isLoaded() const;
    bool isShowing() const;  // loaded, shown, and drawn on the overlay

    Event<> onAdLoaded;
    Event<AdError> onAdFailedToLoad;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// --- interstitial and rewarded video ---------------------------------------------------------------
// What both have: made for a unit, loaded by the handle itself, shown once, and the events of
// loading, opening and closing.
class FullScreenAd {
public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    void destroy();

    Event<> onAdLoaded;
    Event<AdError> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<> onAdClosed;

    struct State;

protected:
    explicit FullScreenAd(std::string unitId);
    ~FullScreenAd();
    std::shared_ptr<State> state_;
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(std::move(unitId)) {}
    void show();
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(std::move(unitId)) {}
    void show();

    Event<AdError> onAdFailedToShow;
    Event<Reward> onUserEarnedReward;  // only once the video has been watched to its end
};

// --- rewarded interstitial and app-open ad -------------------------------------------------------------
// What both have: handed out by a load that answers later, shown once, and the three events of
// full-screen content.
class PresentedAd {
public:
    PresentedAd(const PresentedAd&) = delete;
    PresentedAd& operator=(const PresentedAd&) = delete;

    void destroy();
    bool destroyed() const;

    Event<> onAdDidPresentFullScreenContent;
    Event<AdError> onAdFailedToPresentFullScreenContent;
    Event<> onAdDidDismissFullScreenContent;

    struct State;

protected:
    explicit PresentedAd(std::shared_ptr<State> state);
    ~PresentedAd();
    std::shared_ptr<State> state_;
};

class RewardedInterstitialAd : public PresentedAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    // Answers later with the ad, or with no ad and an error.
    static void load(std::string unitId, const AdRequest& request, LoadCallback callback);

    explicit RewardedInterstitialAd(std::shared_ptr<State> state) : PresentedAd(std::move(state)) {}
    // `onReward` runs only when the ad has been watched to its end.
    void show(std::function<void(Reward)> onReward);
};

class AppOpenAd : public PresentedAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void load(std::string unitId, const AdRequest& request, ScreenOrientation orientation,
                     LoadCallback callback);

    explicit AppOpenAd(std::shared_ptr<State> state) : PresentedAd(std::move(state)) {}
    void show();
};

// --- the app's moves to the foreground and the background ----------------------------------------------
class AppStateEventNotifier {
public:
    using Handler = std::function<void(AppState)>;
    static int subscribe(Handler h);
    static void unsubscribe(int id);
    // Hands a move to every subscriber on the main thread. The window's focus watcher calls it
    // (see watchWindowFocus); tests may call it too.
    static void notify(AppState state);
};

// The orientation of the current screen.
ScreenOrientation currentOrientation();

// The service's published test units, one per kind.
namespace test_units {
inline constexpr const char* kBanner = "local-test/banner";
inline constexpr const char* kInterstitial = "local-test/interstitial";
inline constexpr const char* kRewarded = "local-test/rewarded";
inline constexpr const char* kRewardedInterstitial = "local-test/rewarded-interstitial";
inline constexpr const char* kAppOpen = "local-test/app-open";
}  // namespace test_units

}  // namespace phone::ads
