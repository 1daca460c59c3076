#include <limits>
#include <random>

#include "platform/app.h"

#include "platform/phone/ads_internal.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/main_thread.h"
#include "platform/phone/phone_log.h"
#include "platform/settings/env_settings.h"

namespace phone::ads {
namespace {

struct Service {
    bool settingsGiven = false;
    AdsSettings settings;
    std::mt19937_64 rng{std::random_device{}()};
    LoadCounters counters;
};
Service& service() {
    static Service s;
    if (!s.settingsGiven) {
        s.settings = AdsSettings::fromEnvironment();
        s.settingsGiven = true;
        if (s.settings.seed) s.rng.seed(s.settings.seed);
    }
    return s;
}

void settingsLog(const std::string& line) { log("Ads stand-in: " + line); }

}  // namespace

AdsSettings AdsSettings::fromEnvironment() {
    namespace env = platform::settings;
    AdsSettings s;
    s.fillRate = env::number("VM_ADS_FILL_RATE", s.fillRate, 0.0, 1.0, settingsLog);
    s.latency = env::number("VM_ADS_LATENCY", s.latency, 0.0, env::kMaxSeconds, settingsLog);
    s.watchSeconds = env::number("VM_ADS_WATCH_SECONDS", s.watchSeconds, 0.0, env::kMaxSeconds, settingsLog);
    if (const auto code = env::integer("VM_ADS_ERROR", -1, kInternalError, kNoFill, settingsLog); code >= 0)
        s.forcedError = int(code);
    s.failPresent = env::flag("VM_ADS_PRESENT_FAIL", s.failPresent, settingsLog);
    s.seed = std::uint64_t(env::integer("VM_ADS_SEED", 0, 0, std::numeric_limits<std::int64_t>::max(), settingsLog));
    return s;
}

void configure(const AdsSettings& settings) {
    Service& s = service();
    s.settings = settings;
    s.rng.seed(settings.seed ? settings.seed : std::random_device{}());
    s.counters = {};
}

const AdsSettings& settings() { return service().settings; }

LoadCounters loadCounters() { return service().counters; }

std::string errorMessage(int code) {
    switch (code) {
        case kInternalError: return "Internal error: something happened inside the ads service.";
        case kInvalidRequest: return "Invalid request: the ad unit id is missing or not valid.";
        case kNetworkError: return "Network error: the ad could not be fetched.";
        case kNoFill: return "No fill: the ad request was successful, but no ad was returned.";
        default: return "Unknown error.";
    }
}

void initialize(std::function<void()> onComplete) {
    service();  // settings are read now
    postToMain([done = std::move(onComplete)] {
        if (done) done();
    });
}

ScreenOrientation currentOrientation() {
    // Decided from the window: taller than wide is portrait.
    const platform::App* app = platform::App::current();
    if (!app) return ScreenOrientation::Landscape;
    const platform::SizeI s = app->screenSize();
    return s.h > s.w ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

namespace detail {

void loadLater(const std::string& unitId, std::function<void(std::optional<AdError>)> done) {
    Service& s = service();
    ++s.counters.started;
    std::optional<AdError> outcome;
    if (unitId.empty()) {
        outcome = AdError{kInvalidRequest, errorMessage(kInvalidRequest)};
    } else if (s.settings.forcedError) {
        outcome = AdError{*s.settings.forcedError, errorMessage(*s.settings.forcedError)};
    } else if (std::uniform_real_distribution<double>(0.0, 1.0)(s.rng) >= s.settings.fillRate) {
        outcome = AdError{kNoFill, errorMessage(kNoFill)};
    }
    const bool posted = postToMain(
        [done = std::move(done), outcome] {
            Service& svc = service();
            if (outcome) ++svc.counters.failed;
            else ++svc.counters.filled;
            done(outcome);
        },
        s.settings.latency);
    if (!posted) --s.counters.started;
}

}  // namespace detail
}  // namespace phone::ads
