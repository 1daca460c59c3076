// Interstitials, rewarded videos, rewarded interstitials and app-open ads of the stand-in: the
// kinds share their state, load and showing (ads_internal.h); each kind adds its own events.
#include <memory>

#include "platform/phone/ads.h"
#include "platform/phone/ads_internal.h"
#include "platform/phone/phone_log.h"

namespace phone::ads {

using detail::FullScreenKind;

// --- interstitial and rewarded video -------------------------------------------------------------------
struct FullScreenAd::State : detail::AdState<FullScreenAd> {};

FullScreenAd::FullScreenAd(std::string unitId) : state_(std::make_shared<State>()) {
    state_->unitId = std::move(unitId);
    state_->owner = this;
}
FullScreenAd::~FullScreenAd() { state_->owner = nullptr; }

void FullScreenAd::loadAd(const AdRequest&) { detail::loadFor(state_); }

bool FullScreenAd::isLoaded() const { return state_->ready(); }

void FullScreenAd::destroy() {
    state_->destroyed = true;
    state_->loaded = false;
}

namespace {
detail::Presentation opening(const std::shared_ptr<FullScreenAd::State>& state, FullScreenKind kind) {
    return detail::presentation(state, kind, &FullScreenAd::onAdOpening, &FullScreenAd::onAdClosed);
}
}  // namespace

void InterstitialAd::show() {
    // An interstitial has no event for a failed show; the log tells.
    detail::showOnce(*state_, opening(state_, FullScreenKind::Interstitial),
                     [](const AdError& e) { log("Ads: the interstitial could not be shown: " + e.message); });
}

void RewardedAd::show() {
    detail::Presentation p = opening(state_, FullScreenKind::Rewarded);
    p.onReward = detail::toOwner(state_, &RewardedAd::onUserEarnedReward);
    detail::showOnce(*state_, std::move(p), detail::laterToOwner(state_, &RewardedAd::onAdFailedToShow));
}

// --- rewarded interstitial and app-open ad ---------------------------------------------------------------
struct PresentedAd::State : detail::AdState<PresentedAd> {
    ScreenOrientation orientation = ScreenOrientation::Landscape;  // what it was loaded for
};

PresentedAd::PresentedAd(std::shared_ptr<State> state) : state_(std::move(state)) { state_->owner = this; }
PresentedAd::~PresentedAd() { state_->owner = nullptr; }

void PresentedAd::destroy() {
    state_->destroyed = true;
    state_->loaded = false;
}
bool PresentedAd::destroyed() const { return state_->destroyed; }

namespace {
detail::Presentation content(const std::shared_ptr<PresentedAd::State>& state, FullScreenKind kind) {
    return detail::presentation(state, kind, &PresentedAd::onAdDidPresentFullScreenContent,
                                &PresentedAd::onAdDidDismissFullScreenContent);
}
}  // namespace

void RewardedInterstitialAd::load(std::string unitId, const AdRequest&, LoadCallback callback) {
    detail::loadHandle<RewardedInterstitialAd>(std::move(unitId), ScreenOrientation::Landscape, std::move(callback));
}

void RewardedInterstitialAd::show(std::function<void(Reward)> onReward) {
    detail::Presentation p = content(state_, FullScreenKind::RewardedInterstitial);
    // The reward reaches the caller even when it has let go of the ad meanwhile.
    p.onReward = [onReward = std::move(onReward)](Reward r) {
        if (onReward) onReward(r);
    };
    detail::showOnce(*state_, std::move(p),
                     detail::laterToOwner(state_, &PresentedAd::onAdFailedToPresentFullScreenContent));
}

void AppOpenAd::load(std::string unitId, const AdRequest&, ScreenOrientation orientation, LoadCallback callback) {
    detail::loadHandle<AppOpenAd>(std::move(unitId), orientation, std::move(callback));
}

void AppOpenAd::show() {
    detail::showOnce(*state_, content(state_, FullScreenKind::AppOpen),
                     detail::laterToOwner(state_, &PresentedAd::onAdFailedToPresentFullScreenContent));
}

}  // namespace phone::ads
