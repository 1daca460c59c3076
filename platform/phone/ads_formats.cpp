// Interstitials, rewarded videos, rewarded interstitials and app-open ads of the stand-in.
// Each handle owns a State; answers posted for later hold the State weakly, so an ad dropped
// by its owner (even while loading) hears nothing more.
#include <memory>

#include "platform/phone/ads.h"
#include "platform/phone/ads_internal.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/main_thread.h"
#include "platform/phone/phone_log.h"

namespace phone::ads {

using detail::FullScreenKind;

// --- interstitial -----------------------------------------------------------------------------------
struct InterstitialAd::State {
    std::string unitId;
    InterstitialAd* owner = nullptr;
    bool loaded = false;
    bool used = false;
    bool destroyed = false;
    int loadGeneration = 0;
};

InterstitialAd::InterstitialAd(std::string unitId) : state_(std::make_shared<State>()) {
    state_->unitId = std::move(unitId);
    state_->owner = this;
}
InterstitialAd::~InterstitialAd() { state_->owner = nullptr; }

void InterstitialAd::loadAd(const AdRequest&) {
    if (state_->destroyed) return;
    const int generation = ++state_->loadGeneration;
    std::weak_ptr<State> weak = state_;
    detail::loadLater(state_->unitId, [weak, generation](std::optional<AdError> error) {
        auto s = weak.lock();
        if (!s || s->destroyed || generation != s->loadGeneration) return;
        if (error) {
            if (s->owner) s->owner->onAdFailedToLoad.emit(*error);
            return;
        }
        s->loaded = true;
        s->used = false;
        if (s->owner) s->owner->onAdLoaded.emit();
    });
}

bool InterstitialAd::isLoaded() const { return state_->loaded && !state_->used && !state_->destroyed; }

void InterstitialAd::show() {
    if (!isLoaded()) {
        log("Ads: the interstitial is not ready yet");
        return;
    }
    std::weak_ptr<State> weak = state_;
    detail::Presentation p;
    p.kind = FullScreenKind::Interstitial;
    p.unitId = state_->unitId;
    p.onPresented = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdOpening.emit();
    };
    p.onDismissed = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdClosed.emit();
    };
    if (auto error = detail::present(std::move(p))) {
        log("Ads: the interstitial could not be shown: " + error->message);
        return;
    }
    state_->used = true;  // an ad is shown once
}

void InterstitialAd::destroy() {
    state_->destroyed = true;
    state_->loaded = false;
}

// --- rewarded video -----------------------------------------------------------------------------------
struct RewardedAd::State {
    std::string unitId;
    RewardedAd* owner = nullptr;
    bool loaded = false;
    bool used = false;
    bool destroyed = false;
    int loadGeneration = 0;
};

RewardedAd::RewardedAd(std::string unitId) : state_(std::make_shared<State>()) {
    state_->unitId = std::move(unitId);
    state_->owner = this;
}
RewardedAd::~RewardedAd() { state_->owner = nullptr; }

void RewardedAd::loadAd(const AdRequest&) {
    if (state_->destroyed) return;
    const int generation = ++state_->loadGeneration;
    std::weak_ptr<State> weak = state_;
    detail::loadLater(state_->unitId, [weak, generation](std::optional<AdError> error) {
        auto s = weak.lock();
        if (!s || s->destroyed || generation != s->loadGeneration) return;
        if (error) {
            if (s->owner) s->owner->onAdFailedToLoad.emit(*error);
            return;
        }
        s->loaded = true;
        s->used = false;
        if (s->owner) s->owner->onAdLoaded.emit();
    });
}

bool RewardedAd::isLoaded() const { return state_->loaded && !state_->used && !state_->destroyed; }

void RewardedAd::show() {
    std::weak_ptr<State> weak = state_;
    if (!isLoaded()) {
        const AdError error{kInternalError, state_->used ? "The ad has already been shown." : "The ad is not ready."};
        postToMain([weak, error] {
            if (auto s = weak.lock(); s && s->owner) s->owner->onAdFailedToShow.emit(error);
        });
        return;
    }
    detail::Presentation p;
    p.kind = FullScreenKind::Rewarded;
    p.unitId = state_->unitId;
    p.onPresented = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdOpening.emit();
    };
    p.onReward = [weak](Reward r) {
        if (auto s = weak.lock(); s && s->owner) s->owner->onUserEarnedReward.emit(r);
    };
    p.onDismissed = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdClosed.emit();
    };
    if (auto error = detail::present(std::move(p))) {
        postToMain([weak, e = *error] {
            if (auto s = weak.lock(); s && s->owner) s->owner->onAdFailedToShow.emit(e);
        });
        return;
    }
    state_->used = true;
}

void RewardedAd::destroy() {
    state_->destroyed = true;
    state_->loaded = false;
}

// --- rewarded interstitial -------------------------------------------------------------------------------
struct RewardedInterstitialAd::State {
    std::string unitId;
    RewardedInterstitialAd* owner = nullptr;
    bool used = false;
    bool destroyed = false;
};

RewardedInterstitialAd::RewardedInterstitialAd(std::shared_ptr<State> state) : state_(std::move(state)) {
    state_->owner = this;
}
RewardedInterstitialAd::~RewardedInterstitialAd() { state_->owner = nullptr; }

void RewardedInterstitialAd::load(std::string unitId, const AdRequest&, LoadCallback callback) {
    detail::loadLater(unitId, [unitId, callback = std::move(callback)](std::optional<AdError> error) {
        if (!callback) return;
        if (error) {
            callback(nullptr, error);
            return;
        }
        auto state = std::make_shared<State>();
        state->unitId = unitId;
        callback(std::make_shared<RewardedInterstitialAd>(state), std::nullopt);
    });
}

void RewardedInterstitialAd::show(std::function<void(Reward)> onReward) {
    std::weak_ptr<State> weak = state_;
    if (state_->used || state_->destroyed) {
        const AdError error{kInternalError, "The ad has already been shown or destroyed."};
        postToMain([weak, error] {
            if (auto s = weak.lock(); s && s->owner) s->owner->onAdFailedToPresentFullScreenContent.emit(error);
        });
        return;
    }
    detail::Presentation p;
    p.kind = FullScreenKind::RewardedInterstitial;
    p.unitId = state_->unitId;
    p.onPresented = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdDidPresentFullScreenContent.emit();
    };
    // The reward reaches the caller even when it has let go of the ad meanwhile.
    p.onReward = [onReward = std::move(onReward)](Reward r) {
        if (onReward) onReward(r);
    };
    p.onDismissed = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdDidDismissFullScreenContent.emit();
    };
    if (auto error = detail::present(std::move(p))) {
        postToMain([weak, e = *error] {
            if (auto s = weak.lock(); s && s->owner) s->owner->onAdFailedToPresentFullScreenContent.emit(e);
        });
        return;
    }
    state_->used = true;
}

void RewardedInterstitialAd::destroy() { state_->destroyed = true; }

// --- app-open ---------------------------------------------------------------------------------------------
struct AppOpenAd::State {
    std::string unitId;
    ScreenOrientation orientation = ScreenOrientation::Landscape;
    AppOpenAd* owner = nullptr;
    bool used = false;
    bool destroyed = false;
};

AppOpenAd::AppOpenAd(std::shared_ptr<State> state) : state_(std::move(state)) { state_->owner = this; }
AppOpenAd::~AppOpenAd() { state_->owner = nullptr; }

void AppOpenAd::load(std::string unitId, const AdRequest&, ScreenOrientation orientation, LoadCallback callback) {
    detail::loadLater(unitId, [unitId, orientation, callback = std::move(callback)](std::optional<AdError> error) {
        if (!callback) return;
        if (error) {
            callback(nullptr, error);
            return;
        }
        auto state = std::make_shared<State>();
        state->unitId = unitId;
        state->orientation = orientation;
        callback(std::make_shared<AppOpenAd>(state), std::nullopt);
    });
}

void AppOpenAd::show() {
    std::weak_ptr<State> weak = state_;
    if (state_->used || state_->destroyed) {
        const AdError error{kInternalError, state_->destroyed ? "The ad has been destroyed." : "The ad has already been shown."};
        postToMain([weak, error] {
            if (auto s = weak.lock(); s && s->owner) s->owner->onAdFailedToPresentFullScreenContent.emit(error);
        });
        return;
    }
    detail::Presentation p;
    p.kind = FullScreenKind::AppOpen;
    p.unitId = state_->unitId;
    p.onPresented = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdDidPresentFullScreenContent.emit();
    };
    p.onDismissed = [weak] {
        if (auto s = weak.lock(); s && s->owner) s->owner->onAdDidDismissFullScreenContent.emit();
    };
    if (auto error = detail::present(std::move(p))) {
        postToMain([weak, e = *error] {
            if (auto s = weak.lock(); s && s->owner) s->owner->onAdFailedToPresentFullScreenContent.emit(e);
        });
        return;
    }
    state_->used = true;
}

void AppOpenAd::destroy() { state_->destroyed = true; }
bool AppOpenAd::destroyed() const { return state_->destroyed; }

}  // namespace phone::ads
