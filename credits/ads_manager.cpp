/*
 * Keeps one ad of each kind loaded ahead and shows it on request: two banners, an interstitial, a
 * rewarded video, a rewarded interstitial and an app-open ad. Waking subscribes to the app's state
 * changes, and starting requests every kind once. From then on an ad's closing, reward or failure
 * leads to the request for its successor, and failed loads of the last two kinds are retried after
 * a wait. Callbacks handed to outside services hold a Ref and do nothing once the manager is gone.
 */
#include "credits/ads_manager.h"

#include "platform/loop/app.h"
#include "platform/scene/game_object.h"
#include "platform/phone/phone_log.h"

using phone::log;
namespace ads = phone::ads;

namespace credits {

namespace {
// Counted from the moment the ad arrives, not from its request.
constexpr auto kAppOpenLifetime = std::chrono::hours(4);
constexpr std::int64_t kForegroundPause = 10;  // seconds without an app-open ad after a return
}  // namespace

AdsManager::AdsManager() : AdsManager(Units{}, DEBUG_ADS) {}

AdsManager::AdsManager(Units units, bool debugAds)
    : bannerUnitId(std::move(units.banner)),
      interstitialUnitId(std::move(units.interstitial)),
      intersRewardedUnitId(std::move(units.intersRewarded)),
      appOpenningUnitId(std::move(units.appOpen)),
      videoRewardUnitId(std::move(units.videoReward)),
      exitBannerUnitId(std::move(units.exitBanner)),
      debugAds_(debugAds) {}

AdsManager::~AdsManager() { detachAppState(); }

// The interstitial's interval, the app-open ad's expiry and the foreground pause all read the time
// here, so setting clock_ moves them together.
std::chrono::system_clock::time_point AdsManager::now() const {
    return clock_ ? clock_->now() : std::chrono::system_clock::now();
}

// --- lifecycle -------------------------------------------------------------------------------------

void AdsManager::awake() {
    // The subscription belongs to the notifier, not to this object, so the handler checks that the
    // manager still exists before calling it.
    platform::Ref<AdsManager> self(this);
    appStateSubscription_ = ads::AppStateEventNotifier::subscribe([self](ads::AppState state) {
        if (AdsManager* m = self.get()) m->OnAppStateChanged(state);
    });
}

void AdsManager::start() { Init(); }

void AdsManager::onDestroy() { detachAppState(); }

// Runs from both onDestroy() and the destructor. Zero stands for no subscription, which makes the
// second call do nothing.
void AdsManager::detachAppState() {
    if (appStateSubscription_) ads::AppStateEventNotifier::unsubscribe(appStateSubscription_);
    appStateSubscription_ = 0;
}

void AdsManager::Init() {
    // The banners' show methods may call this before start() does; the flag keeps the requests
    // from being made twice.
    if (initied) return;
    initied = true;
    ads::initialize([] {});  // its answer is not needed
    // No interstitial has been shown yet, so the time since the last one is counted from here.
    lastInterstitiaTime = now();
    // Has to come before the requests, which read the unit ids when they create their ads.
    setTestAds(debugAds_);
    RequestBanner();
    RequestInterstitial();
    RequestReward();
    RequestIntersRewarded();
    RequestAppOpenAd();
    RequestExitBanner();
}

void AdsManager::setTestAds(bool debug) {
    if (!debug) return;
    log("### TEST ADS ACTIVE ###");
    bannerUnitId = ads::test_units::kBanner;
    interstitialUnitId = ads::test_units::kInterstitial;
    intersRewardedUnitId = ads::test_units::kRewardedInterstitial;
    appOpenningUnitId = ads::test_units::kAppOpen;
    videoRewardUnitId = ads::test_units::kRewarded;
}

// --- banners -------------------------------------------------------------------------------------------

void AdsManager::RequestBanner() {
    // The banner loads hidden and waits for ShowBanner(). Hiding also clears bannerShown, without
    // which ShowBanner() would take the new view for one already on screen.
    bannerView = std::make_unique<ads::BannerView>(bannerUnitId, ads::AdSize::fullWidthAdaptive(), ads::AdPosition::Bottom);
    bannerView->loadAd(ads::AdRequest{});
    HideBanner();
}

void AdsManager::ShowBanner() {
    if (bannerShown) return;
    // A call that comes before start() brings the setup forward, and that creates the view. After
    // the setup Init() does nothing, hence the second check.
    if (!bannerView) Init();
    if (!bannerView) return;
    bannerView->show();
    bannerShown = true;
}

void AdsManager::HideBanner() {
    if (!bannerView) return;
    bannerView->hide();
    log("Hide");
    bannerView->hide();
    bannerShown = false;
}

void AdsManager::RequestExitBanner() {
    exitBannerView =
        std::make_unique<ads::BannerView>(exitBannerUnitId, ads::AdSize::mediumRectangle(), ads::AdPosition::Bottom);
    exitBannerView->loadAd(ads::AdRequest{});
    HideExitBanner();
}

void AdsManager::ShowExitBanner() {
    // No flag records that this banner is up, so each call reaches the view, unlike ShowBanner().
    if (!exitBannerView) Init();
    if (!exitBannerView) return;
    exitBannerView->show();
}

void AdsManager::HideExitBanner() {
    if (!exitBannerView) return;
    exitBannerView->hide();
    log("Hide Exit Banner");
    exitBannerView->hide();
}

// --- interstitial ---------------------------------------------------------------------------------------

void AdsManager::RequestInterstitial() {
    // A loaded ad is kept for the next showing. One still loading or already used is replaced, and
    // the new object needs its own handler.
    if (interstitial && interstitial->isLoaded()) return;
    interstitial = std::make_unique<ads::InterstitialAd>(interstitialUnitId);
    interstitial->onAdClosed.connect([this] { HandleInterstitialClosed(); });
    interstitial->loadAd(ads::AdRequest{});
}

bool AdsManager::HasInterstitial() const { return interstitial && interstitial->isLoaded(); }

bool AdsManager::ShowInterstitial() {
    if (!HasInterstitial()) {
        // Nothing is shown this time; the request gives a later call a chance.
        RequestInterstitial();
        return false;
    }
    // The time and the hand count both restart when the ad is shown, not when it closes.
    lastInterstitiaTime = now();
    handsPlayedSinceInterstitial = 0;
    interstitial->show();
    return true;
}

float AdsManager::LastInterstitialTime() const {
    return std::chrono::duration<float>(now() - lastInterstitiaTime).count();
}

void AdsManager::HandleInterstitialClosed() {
    log("reload");
    RequestInterstitial();
}

// --- rewarded video ---------------------------------------------------------------------------------------

void AdsManager::RequestReward() {
    // Unlike RequestInterstitial(), this does not look at the ad held: a call replaces it, loaded
    // or not.
    rewardedAd = std::make_unique<ads::RewardedAd>(videoRewardUnitId);
    rewardedAd->onUserEarnedReward.connect([this](ads::Reward r) { HandleUserEarnedReward(r); });
    rewardedAd->onAdClosed.connect([this] { HandleRewardedAdClosed(); });
    rewardedAd->loadAd(ads::AdRequest{});
}

bool AdsManager::HasVideoReward() const { return rewardedAd && rewardedAd->isLoaded(); }

// The callback is stored only if an ad is ready; otherwise it is dropped and not called. The
// answer is 0 in both cases, so HasVideoReward() is what tells whether a video can be shown.
std::int32_t AdsManager::ShowVideoReward(RewardCallBack callback) {
    if (HasVideoReward()) {
        onVideoRewarded = std::move(callback);
        rewardedAd->show();
    }
    return 0;
}

void AdsManager::HandleUserEarnedReward(const ads::Reward&) {
    if (!slot) return;
    // The credit is added before the callback runs, so the callback finds it already there. With
    // no slot, neither happens.
    slot->AddRewardCredit();
    if (onVideoRewarded) onVideoRewarded(true);
}

void AdsManager::HandleRewardedAdClosed() { RequestReward(); }

// --- rewarded interstitial ------------------------------------------------------------------------------------

void AdsManager::RequestIntersRewarded() {
    // Set before load(), so that an answer given within the call itself still leaves the flag
    // cleared.
    intersRewardedLoading_ = true;
    platform::Ref<AdsManager> self(this);
    ads::RewardedInterstitialAd::load(
        intersRewardedUnitId, ads::AdRequest{},
        [self](std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<ads::AdError> error) {
            if (AdsManager* m = self.get()) m->adLoadCallback(std::move(ad), std::move(error));
        });
}

void AdsManager::adLoadCallback(std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<ads::AdError> error) {
    // Cleared on failure as well as success, or intersRewardedGone() would go on believing a load
    // is under way.
    intersRewardedLoading_ = false;
    if (error || !ad) {
        log("IRERROR:" + (error ? error->message : std::string("no ad")));
        retryIntersRewardedLater();
        return;
    }
    log("IRERROR NULL");
    // A success ends the run of failures, so the next failure starts the waits afresh.
    intersRewardedBackoff_.reset();
    interstitialRewarded = std::move(ad);
}

bool AdsManager::HasInterstitialRewarded() {
    const bool held = interstitialRewarded != nullptr;
    log(std::string("HasInterstitialRewarded") + (held ? "True" : "False"));
    return held;
}

void AdsManager::ShowInterstitialRewarded(IntersRewardCallBack callBack) {
    if (!interstitialRewarded) return;
    // Unlike ShowInterstitial(), which clears the count, this cuts it down to 14: 20 becomes 14,
    // while 9 stays 9.
    if (handsPlayedSinceInterstitial > 14) handsPlayedSinceInterstitial = 14;
    onIntersRewarded = std::move(callBack);
    platform::Ref<AdsManager> self(this);
    // Closed before its reward, or not shown at all: the reward callback will not ask for the
    // next one, so its going does.
    shownIntersRewarded_ = std::move(interstitialRewarded);
    // The shown ad has its own owner while it is on the screen. That leaves interstitialRewarded
    // empty for the next one, which may arrive before this one closes. The handlers are connected
    // before show() so that a failure it reports at once is heard.
    shownIntersRewarded_->onAdDidDismissFullScreenContent.connect([self] {
        if (AdsManager* m = self.get()) m->intersRewardedGone();
    });
    shownIntersRewarded_->onAdFailedToPresentFullScreenContent.connect([self](const ads::AdError&) {
        if (AdsManager* m = self.get()) m->intersRewardedGone();
    });
    shownIntersRewarded_->show([self](ads::Reward r) {
        if (AdsManager* m = self.get()) m->userEarnedRewardCallback(r);
    });
}

void AdsManager::intersRewardedGone() {
    // After an earned reward the next load is already under way when the ad closes, and this stops
    // a second one. Closed early, the ad has none of the three set, and the load starts here.
    if (interstitialRewarded || intersRewardedLoading_ || intersRewardedRetrying_) return;
    RequestIntersRewarded();
}

void AdsManager::retryIntersRewardedLater() {
    // One wait at a time: a further failure during it neither starts another sequence nor takes
    // another step of the backoff.
    if (intersRewardedRetrying_) return;
    intersRewardedRetrying_ = true;
    startSequence(retryIntersRewardedAfter(intersRewardedBackoff_.next()));
}

void AdsManager::retryAppOpenLater() {
    if (appOpenRetrying_) return;
    appOpenRetrying_ = true;
    startSequence(retryAppOpenAfter(appOpenBackoff_.next()));
}

platform::Sequence AdsManager::retryIntersRewardedAfter(double seconds) {
    co_await platform::wait(seconds);
    // Cleared before the request; if that load failed with the flag still set, no further retry
    // would be started.
    intersRewardedRetrying_ = false;
    RequestIntersRewarded();
}

platform::Sequence AdsManager::retryAppOpenAfter(double seconds) {
    co_await platform::wait(seconds);
    appOpenRetrying_ = false;
    // An ad that arrived or a load that began during the wait makes this request do nothing;
    // RequestAppOpenAd() checks for both.
    RequestAppOpenAd();
}

void AdsManager::userEarnedRewardCallback(std::optional<ads::Reward> reward) {
    // The next ad is requested at the reward, without waiting for this one to close.
    // ShowInterstitialRewarded() passes an actual reward, so its callback hears true.
    RequestIntersRewarded();
    if (onIntersRewarded) onIntersRewarded(reward.has_value());
}

// --- app-open ----------------------------------------------------------------------------------------------------

std::int32_t AdsManager::RequestAppOpenAd() {
    // Answers 1 when an ad is held and 0 when a load is under way or starts now. Its age is not
    // looked at: HasAppOpenAd() is what drops an expired ad.
    if (appOpenAd) return 1;
    if (appOpenLoading_) return 0;  // the load under way answers for this request too
    appOpenLoading_ = true;
    log("Loading the app open ad.");
    platform::Ref<AdsManager> self(this);
    ads::AppOpenAd::load(appOpenningUnitId, ads::AdRequest{}, ads::currentOrientation(),
                         [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
                             if (AdsManager* m = self.get()) m->HandleAppOpenAdLoaded(std::move(ad), std::move(error));
                         });
    return 0;
}

void AdsManager::HandleAppOpenAdLoaded(std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
    appOpenLoading_ = false;
    if (error || !ad) {
        log("Failed to load the ad. (reason: " + (error ? error->message : std::string("no ad")) + ")");
        retryAppOpenLater();
        return;
    }
    appOpenBackoff_.reset();
    appOpenAd = std::move(ad);
    // An ad that arrives at 8:00 can be shown until just before 12:00; at 12:00 itself it counts
    // as expired.
    appOpenAdExpires = now() + kAppOpenLifetime;
}

// More than a question: an expired ad is destroyed here and a new one requested. The pointer must
// be emptied first, or the request would find an ad held and load nothing.
bool AdsManager::HasAppOpenAd() {
    if (!appOpenAd) return false;
    if (now() < appOpenAdExpires) return true;
    appOpenAd->destroy();
    appOpenAd.reset();
    RequestAppOpenAd();  // a fresh one for the next return
    return false;
}

// Answers -1 when there is no ad to show, and 0 once show() has been called, before it is known
// whether the ad appeared.
std::int32_t AdsManager::ShowAppOpenAd() {
    if (!HasAppOpenAd()) return -1;
    // Shown again while still on the screen (a return more than 10 s later), the ad keeps one set
    // of handlers: each of its events is handled once.
    appOpenAd->onAdDidDismissFullScreenContent.disconnect(appOpenDismissed_);
    appOpenAd->onAdFailedToPresentFullScreenContent.disconnect(appOpenFailed_);
    appOpenAd->onAdDidPresentFullScreenContent.disconnect(appOpenPresented_);
    appOpenDismissed_ = appOpenAd->onAdDidDismissFullScreenContent.connect([this] { OnDismissFullScreenContent(); });
    appOpenFailed_ = appOpenAd->onAdFailedToPresentFullScreenContent.connect(
        [this](ads::AdError e) { OnFailPresentFullScreenContent(e); });
    appOpenPresented_ = appOpenAd->onAdDidPresentFullScreenContent.connect([this] { OnPresentFullScreenContent(); });
    appOpenAd->show();
    return 0;
}

void AdsManager::OnDismissFullScreenContent() {
    log("Closed app open ad");
    // Let go before the request, which would otherwise see this used ad as one still held.
    appOpenAd.reset();
    RequestAppOpenAd();
}

void AdsManager::OnFailPresentFullScreenContent(const ads::AdError& error) {
    log("Failed to present the ad (reason: " + error.message + ")");
    appOpenAd.reset();
    // Asks again at once; the growing list of waits in appOpenBackoff_ is for failed loads, not
    // for an ad that failed to appear.
    RequestAppOpenAd();
}

void AdsManager::OnPresentFullScreenContent() { log("Displayed app open ad"); }

void AdsManager::OnAppStateChanged(ads::AppState state) {
    const std::int64_t nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
    if (state != ads::AppState::Foreground) return;
    // The first return shows no ad and just starts the pause. If it comes at second 1000, a return
    // at 1005 is ignored and one at 1010 may show an ad, which moves the limit to 1020.
    if (firstForeground) {
        waitForegroundTime = nowSeconds + kForegroundPause;
        firstForeground = false;
        return;
    }
    if (nowSeconds < waitForegroundTime) {
        log("Voltou No Time");
        return;
    }
    if (HasAppOpenAd()) {
        ShowAppOpenAd();
        // The pause restarts only after an ad was there to show; a return that found none leaves
        // the next one free to try at once.
        waitForegroundTime = nowSeconds + kForegroundPause;
    } else {
        log("Voltou No Has");
    }
}

}  // namespace credits
