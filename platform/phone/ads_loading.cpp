/*
 * Runs the simulated ads service: it keeps the settings, random generator and counters in one
 * shared state and answers loads from them. A load's outcome is settled when it starts, then
 * delivered through the main-thread queue after the configured latency. Posted answers hold the
 * state weakly, so they lapse when the service goes. The free functions find the current service
 * at each call and have a fallback for when there is none.
 */
#include <limits>
#include <random>

#include "platform/loop/app.h"

#include "platform/phone/ads_internal.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/main_thread.h"
#include "platform/phone/phone_log.h"
#include "platform/settings/env_settings.h"

namespace phone::ads {
namespace {

void settingsLog(const std::string& line) { log("Ads stand-in: " + line); }

// A seed of 0 means none was given, so a random one is drawn.
std::uint64_t seedOrRandom(std::uint64_t seed) { return seed ? seed : std::random_device{}(); }

}  // namespace

AdsStandIn::AdsStandIn(AdsSettings settings) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    state_->rng.seed(seedOrRandom(state_->settings.seed));
}

const AdsSettings& AdsStandIn::settings() const { return state_->settings; }

// A seed of 0 lets the present sequence of draws run on. Loads already on their way keep the
// outcome and latency they started with.
void AdsStandIn::setSettings(const AdsSettings& settings) {
    state_->settings = settings;
    if (settings.seed) state_->rng.seed(settings.seed);
}

namespace detail {
// The pointer does not own the state; use it at once and keep a weak_ptr for later work, as
// loadLater() does.
AdsStandIn::State* service(const char* what) {
    if (AdsStandIn* s = AdsStandIn::current()) return s->state().get();
    log(std::string("Ads: no ads service is running, ") + what + " refused");
    return nullptr;
}
}  // namespace detail

AdsSettings AdsSettings::fromEnvironment() {
    namespace env = platform::settings;
    AdsSettings s;
    s.fillRate = env::number("VM_ADS_FILL_RATE", s.fillRate, 0.0, 1.0, settingsLog);
    s.latency = env::number("VM_ADS_LATENCY", s.latency, 0.0, env::kMaxSeconds, settingsLog);
    s.watchSeconds = env::number("VM_ADS_WATCH_SECONDS", s.watchSeconds, 0.0, env::kMaxSeconds, settingsLog);
    // -1 stands for "not set", because 0 is itself an error code that can be forced.
    if (const auto code = env::integer("VM_ADS_ERROR", -1, kInternalError, kNoFill, settingsLog); code >= 0)
        s.forcedError = int(code);
    s.failPresent = env::flag("VM_ADS_PRESENT_FAIL", s.failPresent, settingsLog);
    // The upper limit is that of a signed 64-bit integer, so the conversion to unsigned keeps the
    // value.
    s.seed = std::uint64_t(env::integer("VM_ADS_SEED", 0, 0, std::numeric_limits<std::int64_t>::max(), settingsLog));
    return s;
}

LoadCounters loadCounters() {
    const AdsStandIn* s = AdsStandIn::current();
    return s ? s->state()->counters : LoadCounters{};
}

std::string errorMessage(int code) {
    switch (code) {
        case kInternalError: return "Internal error: something happened inside the ads service.";
        case kInvalidRequest: return "Invalid request: the ad unit id is missing or not valid.";
        case kNetworkError: return "Network error: the ad could not be fetched.";
        case kNoFill: return "No fill: the ad request was successful, but no ad was returned.";
        default: return "Unknown error.";
    }
}

// Without a service `onComplete` is not called at all; otherwise it runs later, never inside this
// call.
void initialize(std::function<void()> onComplete) {
    if (!detail::service("starting the service")) return;
    postToMain([done = std::move(onComplete)] {
        if (done) done();
    });
}

// A square window, or no running app, counts as landscape.
ScreenOrientation currentOrientation() {
    // Decided from the window: taller than wide is portrait.
    const platform::App* app = platform::App::current();
    if (!app) return ScreenOrientation::Landscape;
    const platform::SizeI s = app->screenSize();
    return s.h > s.w ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

namespace detail {

// The checks run in order: an empty unit id wins over a forced error, and a forced error over the
// fill rate. Only the last takes a random number, so the first two do not shift a seeded sequence.
void loadLater(const std::string& unitId, std::function<void(std::optional<AdError>)> done) {
    AdsStandIn::State* s = service("a load");
    if (!s) {
        // As the real service answers a load it cannot make: later, with an internal error.
        postToMain([done = std::move(done)] {
            done(AdError{kInternalError, "Internal error: the ads service is not running."});
        });
        return;
    }
    ++s->counters.started;
    std::optional<AdError> outcome;
    if (unitId.empty()) {
        outcome = AdError{kInvalidRequest, errorMessage(kInvalidRequest)};
    } else if (s->settings.forcedError) {
        outcome = AdError{*s->settings.forcedError, errorMessage(*s->settings.forcedError)};
    } else if (std::uniform_real_distribution<double>(0.0, 1.0)(s->rng) >= s->settings.fillRate) {
        // The draw lies from 0 up to but not including 1: a fill rate of 1 fills each load, 0
        // fills none, and at 0.25 a draw of 0.3 ends here.
        outcome = AdError{kNoFill, errorMessage(kNoFill)};
    }
    std::weak_ptr<AdsStandIn::State> weak = AdsStandIn::current()->state();
    const bool posted = postToMain(
        [done = std::move(done), outcome, weak] {
            auto svc = weak.lock();
            if (!svc) return;  // the service went while the load was on its way
            if (outcome) ++svc->counters.failed;
            else ++svc->counters.filled;
            done(outcome);
        },
        s->settings.latency);
    // Nothing was queued, so `done` will not be called and the load is taken out of the count
    // again.
    if (!posted) --s->counters.started;
}

}  // namespace detail
}  // namespace phone::ads
