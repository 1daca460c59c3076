// The ads stand-in behind ads.h: loads that take frame time and may fail with the service's
// error codes, our own house ads drawn on the phone overlay (banners at the bottom, full-screen
// ads with a countdown and a close control), rewards only for ads watched to their end.
//
// Settings (environment, read by AdsSettings::fromEnvironment; a value that is not valid is
// refused with a log line and the default is used):
//   VM_ADS_FILL_RATE       0..1, share of loads that get an ad (default 1)
//   VM_ADS_LATENCY         seconds of frame time a load takes, up to an hour (default 1)
//   VM_ADS_ERROR           0..3: every load fails with that code (0 internal error, 1 invalid
//                          request, 2 network error, 3 no fill)
//   VM_ADS_WATCH_SECONDS   length of a full-screen ad, up to an hour: rewarded kinds grant their
//                          reward when it has run out, an interstitial can be closed from then on
//                          (default 5)
//   VM_ADS_PRESENT_FAIL    1 (or true): showing a full-screen ad fails to present (internal
//                          error); 0 (or false): it presents (default)
//   VM_ADS_SEED            seed of the fill-rate draws, a whole number (default: random)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/current_instance.h"
#include "platform/phone/ads.h"

namespace platform {
class App;
}

namespace phone::ads {

struct AdsSettings {
    double fillRate = 1.0;
    double latency = 1.0;
    std::optional<int> forcedError;
    double watchSeconds = 5.0;
    bool failPresent = false;
    std::uint64_t seed = 0;
    // Told of each reward a rewarded ad grants, before the app hears of it (for a harness that
    // keeps its own account of what the player was given).
    std::function<void()> onRewardGranted;

    static AdsSettings fromEnvironment();
};

// The ads service of this machine, for as long as this object lives: its settings, its fill-rate
// draws, the loads it has counted, the app-state subscribers and the full-screen ad on the screen.
// The calls of ads.h reach the one alive now (the latest made); without one a load fails with an
// internal error and the rest refuse, each with a log line. An answer still on its way when its
// service goes is dropped.
class AdsStandIn : public platform::CurrentInstance<AdsStandIn> {
public:
    explicit AdsStandIn(AdsSettings settings = AdsSettings::fromEnvironment());

    const AdsSettings& settings() const;
    // The settings from now on, as when the network changes under a running app: the loads
    // counted so far stay, the fill-rate draws are reseeded when a seed is given.
    void setSettings(const AdsSettings& settings);

    struct State;
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};


// The message the service gives with each error code.
std::string errorMessage(int code);

// Names of what the stand-in draws on the overlay, for tests.
inline constexpr const char* kFullScreenPanel = "AdFullScreen";
inline constexpr const char* kCloseButton = "AdClose";
inline constexpr const char* kCountdownLabel = "AdCountdown";
inline constexpr const char* kBannerObject = "AdBanner";
inline constexpr const char* kMediumRectangleObject = "AdMediumRectangle";

// A full-screen ad is on the screen now.
bool fullScreenShowing();
// Closes the full-screen ad as its close control does (tests).
bool closeFullScreen();

// Turns the app's start and the window's focus into app-state moves: the first frame ->
// Foreground (the app has come to the front), focus lost -> Background, focus gained after it was
// lost -> Foreground. Installed once per app.
void watchWindowFocus(platform::App& app);

// Loads started and answered so far by the current service, for tests and the log.
struct LoadCounters {
    int started = 0;
    int filled = 0;
    int failed = 0;
};
LoadCounters loadCounters();

}  // namespace phone::ads
