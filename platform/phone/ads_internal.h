// Pieces shared by the ad formats of the stand-in: the state every ad handle keeps, its load,
// its one showing, and the way answers reach the handle's events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/phone/ads.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/main_thread.h"

namespace phone::ads {

namespace detail {
struct Showing;  // the full-screen ad on the screen (ads_full_screen.cpp)
}

// What the service keeps while it lives. Answers posted for later hold it weakly.
struct AdsStandIn::State {
    AdsSettings settings;
    std::mt19937_64 rng;
    LoadCounters counters;
    std::map<int, AppStateEventNotifier::Handler> subscribers;
    std::shared_ptr<detail::Showing> showing;  // at most one full-screen ad at a time
};

}  // namespace phone::ads

namespace phone::ads::detail {

// The state of the service alive now, or nullptr (logged as `what` refused).
AdsStandIn::State* service(const char* what);

// Answers a load later on the main thread: nothing on success, else the error.
void loadLater(const std::string& unitId, std::function<void(std::optional<AdError>)> done);

enum class FullScreenKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

struct Presentation {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string unitId;
    std::function<void()> onPresented;
    std::function<void(Reward)> onReward;  // rewarded kinds
    std::function<void()> onDismissed;
};

// Puts the ad on the overlay. An error when it cannot be shown (another full-screen ad is on,
// presenting is set to fail, or no app runs); nothing is drawn then.
std::optional<AdError> present(Presentation p);

// What a handle of any kind keeps. The handle owns it; answers posted for later hold it weakly
// and find the handle through `owner`, which the handle clears when it goes, so an ad dropped by
// its owner (even while loading) hears nothing more.
template <class Owner>
struct AdState {
    std::string unitId;
    Owner* owner = nullptr;
    bool loaded = false;
    bool used = false;  // a full-screen ad is shown once
    bool destroyed = false;
    int loadGeneration = 0;  // only the latest load of a handle answers

    bool ready() const { return loaded && !used && !destroyed; }
    AdError notReady() const {
        if (destroyed) return {kInternalError, "The ad has been destroyed."};
        if (used) return {kInternalError, "The ad has already been shown."};
        return {kInternalError, "The ad is not ready."};
    }
};

// A call that emits `event` of the state's handle, while there is one.
template <class S, class Owner, class... Args>
std::function<void(Args...)> toOwner(const std::shared_ptr<S>& state, Event<Args...> Owner::*event) {
    std::weak_ptr<S> weak = state;
    return [weak, event](Args... args) {
        if (auto s = weak.lock(); s && s->owner) (static_cast<Owner*>(s->owner)->*event).emit(args...);
    };
}

// The same for an error event, emitted on the next turn of the main thread as the service does.
template <class S, class Owner>
std::function<void(const AdError&)> laterToOwner(const std::shared_ptr<S>& state, Event<AdError> Owner::*event) {
    auto reach = toOwner(state, event);
    return [reach](const AdError& e) { postToMain([reach, e] { reach(e); }); };
}

// A presentation whose presenting and dismissal reach the handle's own events.
template <class S, class Owner>
Presentation presentation(const std::shared_ptr<S>& state, FullScreenKind kind, Event<> Owner::*presented,
                          Event<> Owner::*dismissed) {
    Presentation p;
    p.kind = kind;
    p.onPresented = toOwner(state, presented);
    p.onDismissed = toOwner(state, dismissed);
    return p;
}

// Loads the ad of a handle that loads itself: later its handle hears onAdLoaded or
// onAdFailedToLoad. `loaded` runs on the state first when the ad has come.
template <class S>
void loadFor(const std::shared_ptr<S>& state, std::function<void(S&)> loaded = {}) {
    if (state->destroyed) return;
    const int generation = ++state->loadGeneration;
    std::weak_ptr<S> weak = state;
    loadLater(state->unitId, [weak, generation, loaded = std::move(loaded)](std::optional<AdError> error) {
        auto s = weak.lock();
        if (!s || s->destroyed || generation != s->loadGeneration) return;
        if (error) {
            if (s->owner) s->owner->onAdFailedToLoad.emit(*error);
            return;
        }
        s->loaded = true;
        s->used = false;
        if (loaded) loaded(*s);
        if (s->owner) s->owner->onAdLoaded.emit();
    });
}

// Loads an ad handed out by the load itself: `callback` gets a new handle of kind Ad, or the error.
template <class Ad>
void loadHandle(std::string unitId, ScreenOrientation orientation, typename Ad::LoadCallback callback) {
    loadLater(unitId, [unitId, orientation, callback = std::move(callback)](std::optional<AdError> error) {
        if (!callback) return;
        if (error) {
            callback(nullptr, error);
            return;
        }
        auto state = std::make_shared<typename Ad::State>();
        state->unitId = unitId;
        state->orientation = orientation;
        state->loaded = true;
        callback(std::make_shared<Ad>(state), std::nullopt);
    });
}

// Shows a ready ad once, with the kind's own handlers in `p`; when it cannot be shown (not ready,
// shown already, or the screen refuses it) nothing is drawn and `refused` hears why.
template <class S>
void showOnce(S& state, Presentation p, const std::function<void(const AdError&)>& refused) {
    std::optional<AdError> error;
    if (!state.ready()) {
        error = state.notReady();
    } else {
        p.unitId = state.unitId;
        error = present(std::move(p));
    }
    if (error) {
        refused(*error);
        return;
    }
    state.used = true;
}

}  // namespace phone::ads::detail
