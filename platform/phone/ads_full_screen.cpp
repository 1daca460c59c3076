// Full-screen house ads on the phone overlay: a poster, a countdown, and a close control.
#include <cmath>
#include <memory>

#include "platform/loop/app.h"
#include "platform/ui/label.h"
#include "platform/phone/ads_internal.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/main_thread.h"
#include "platform/phone/overlay.h"
#include "platform/phone/phone_art.h"
#include "platform/phone/phone_text.h"
#include "platform/scene/sequence.h"
#include "platform/ui/button.h"

namespace phone::ads {
namespace detail {

using platform::Color;
using platform::GameObject;
using platform::ObjectHandle;
using platform::Vec2;

// What is on the screen now; the service holds it while it is.
struct Showing {
    Presentation p;
    // A handle rather than a pointer: the panel can go away with the app, and get() then gives
    // null, which the countdown and fullScreenShowing() both test for.
    ObjectHandle panel;
    bool rewarded = false;
    bool watchedToEnd = false;
    // Set by the first close. It stops a second close from dismissing twice and tells a countdown
    // that is still waiting to end without a reward.
    bool closed = false;
    // Weak because the service state holds this struct through `showing`; a strong pointer back
    // would keep both alive for good.
    std::weak_ptr<AdsStandIn::State> service;
};

namespace {

bool isRewardedKind(FullScreenKind k) {
    return k == FullScreenKind::Rewarded || k == FullScreenKind::RewardedInterstitial;
}

const char* posterFor(FullScreenKind k) {
    switch (k) {
        case FullScreenKind::Interstitial: return art::kPosterInterstitial;
        case FullScreenKind::Rewarded:
        case FullScreenKind::RewardedInterstitial: return art::kPosterRewarded;
        case FullScreenKind::AppOpen: return art::kPosterAppOpen;
    }
    // Reached only by a value outside the enum, since the switch covers each kind.
    return art::kPosterInterstitial;
}

// Does nothing when the panel, the object at `path` or its label is absent, so callers need no
// checks of their own.
void setText(GameObject* panel, const char* path, const std::string& text) {
    if (!panel) return;
    if (GameObject* o = panel->find(path)) {
        if (auto* l = o->get<platform::Label>()) l->setText(text);
    }
}

// The pointer is taken by value on purpose: closeFullScreen() passes the service's own `showing`,
// which is reset below while `s` is still needed. A null or already closed ad is ignored.
void close(std::shared_ptr<Showing> s) {
    if (!s || s->closed) return;
    s->closed = true;
    if (GameObject* panel = s->panel.get()) panel->destroy();
    // Cleared only if it is still this ad, so a late close cannot drop one that was shown
    // afterwards.
    if (auto svc = s->service.lock(); svc && svc->showing == s) svc->showing.reset();
    // The player is back in the game on the next frame; the ad tells its owner then.
    postToMain([s] {
        if (s->p.onDismissed) s->p.onDismissed();
    });
}

// Rounds up, so the text reaches 0 only when no time is left: 4.2 gives "5", 0.5 gives "1", and a
// negative value gives "0".
std::string secondsText(double s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s)))); }

// Counts the ad down once a second; rewarded kinds grant their reward when it runs out.
platform::Sequence runCountdown(std::shared_ptr<Showing> s, double watchSeconds) {
    // The coroutine has its own copy of `s`, which keeps the ad's state alive across the waits.
    // With watchSeconds at 2.5 the player reads 3, 2 and 1, after waits of 1, 1 and 0.5 seconds;
    // with 0 the loop is skipped and the end is reached directly.
    double left = watchSeconds;
    while (left > 0.0) {
        // Looked up again on each turn, because the panel may have been destroyed during the wait.
        GameObject* panel = s->panel.get();
        if (!panel || s->closed) co_return;
        const std::string n = secondsText(left);
        setText(panel, "Top/" "AdCountdown",
                s->rewarded ? say("Reward in " + n + " s|Recompensa em " + n + " s|Recompensa en " + n + " s")
                            : say("The ad ends in " + n + " s|O anúncio termina em " + n + " s|El anuncio termina en " + n + " s"));
        const double step = std::min(1.0, left);
        co_await platform::wait(step);
        left -= step;
    }
    // The loop's own check does not run after the last wait, so an ad closed during that final
    // step is caught here and earns nothing.
    if (s->closed) co_return;
    GameObject* panel = s->panel.get();
    if (!panel) co_return;
    if (s->rewarded) {
        s->watchedToEnd = true;
        setText(panel, "Top/" "AdCountdown", say("Reward received|Recompensa recebida|Recompensa recibida"));
        // Called directly, while the app's reward is posted below; this is what puts the settings'
        // hook ahead of the app.
        if (auto svc = s->service.lock(); svc && svc->settings.onRewardGranted) svc->settings.onRewardGranted();
        auto shared = s;
        // Once posted, the reward no longer depends on the ad staying open: closing it before the
        // next turn does not take the reward back.
        postToMain([shared] {
            if (shared->p.onReward) shared->p.onReward(Reward{"credits", 4000.0});
        });
    } else {
        setText(panel, "Top/" "AdCountdown", "");
    }
    // Matters for the interstitial, whose button present() hides while the countdown runs.
    if (GameObject* closeButton = panel->find(std::string("Top/") + kCloseButton)) closeButton->show();
}

}  // namespace

// All refusals come before any state is changed or drawn, so an error leaves the screen and
// `showing` as they were. On success the service holds the ad until close() or until its panel is
// found gone.
std::optional<AdError> present(Presentation p) {
    platform::App* app = platform::App::current();
    if (!app) return AdError{kInternalError, "The app is not running."};
    AdsStandIn::State* service = detail::service("showing an ad");
    if (!service) return AdError{kInternalError, "Internal error: the ads service is not running."};
    const AdsSettings& settings = service->settings;
    if (settings.failPresent) return AdError{kInternalError, "Internal error: the ad could not be presented."};
    if (fullScreenShowing()) return AdError{kInternalError, "An ad is already showing."};

    auto s = std::make_shared<Showing>();
    s->p = std::move(p);
    s->rewarded = isRewardedKind(s->p.kind);
    s->service = AdsStandIn::current()->state();
    service->showing = s;

    GameObject& panel = overlay::openPanel(*app, kFullScreenPanel, 0.92f);
    s->panel = panel.handle();
    const Vec2 size = overlay::layerSize(*app);
    overlay::addPicture(panel, "Poster", posterFor(s->p.kind), {size.x * 0.9f, size.y * 0.78f}, {0.f, -size.y * 0.04f});

    GameObject& top = panel.addUiChild("Top", {size.x, 110.f});
    top.setAnchors({0.f, 1.f}, {1.f, 1.f});
    top.setPivot({0.5f, 1.f});
    top.rect().sizeDelta = {0.f, 110.f};  // full width
    top.setAnchoredPosition({0.f, 0.f});
    overlay::addText(top, "AdBadge", say("Ad|Anúncio|Anuncio"), {220.f, 70.f}, {-size.x * 0.5f + 140.f, 0.f}, 34.f,
                     Color{1.f, 0.85f, 0.3f, 1.f}, true);
    // Under the poster: what this is. A house ad of ours, shown by a stand-in; nobody pays.
    GameObject& foot = panel.addUiChild("Foot", {size.x, 80.f});
    foot.setAnchors({0.f, 0.f}, {1.f, 0.f});
    foot.setPivot({0.5f, 0.f});
    foot.rect().sizeDelta = {0.f, 80.f};  // full width
    foot.setAnchoredPosition({0.f, 0.f});
    overlay::addText(foot, "AdDemo",
                     say(text::kDemonstration) + " · " +
                         say("a house ad of this game; nobody pays for it|um anúncio do próprio jogo; ninguém paga "
                             "por ele|un anuncio del propio juego; nadie paga por él"),
                     {size.x * 0.9f, 60.f}, {0.f, 0.f}, 28.f, Color{1.f, 0.85f, 0.3f, 1.f});
    // Starts empty and is filled by the countdown, so it stays blank on an app-open ad, which runs
    // none.
    overlay::addText(top, kCountdownLabel, "", {size.x * 0.5f, 70.f}, {0.f, 0.f}, 38.f);

    const bool appOpen = s->p.kind == FullScreenKind::AppOpen;
    // The button's handler holds the ad weakly, so a press after the ad's state has gone does
    // nothing.
    std::weak_ptr<Showing> weak = s;
    GameObject& closeButton = overlay::addButton(
        top, kCloseButton, appOpen ? say("Continue to the app|Continuar no app|Continuar en la app") : say("Close|Fechar|Cerrar"),
        {appOpen ? 420.f : 220.f, 80.f},
        {size.x * 0.5f - (appOpen ? 240.f : 140.f), 0.f}, Color{0.15f, 0.15f, 0.2f, 0.95f},
        [weak] {
            if (auto shared = weak.lock()) close(shared);
        },
        34.f);
    closeButton.get<platform::Button>()->setBackAction(true);  // the phone's back key closes it too
    // An interstitial can be closed once it has run; a rewarded ad at any time (forfeiting the
    // reward before its end); an app-open ad at once.
    if (s->p.kind == FullScreenKind::Interstitial && settings.watchSeconds > 0.0) closeButton.hide();

    if (!appOpen) panel.startSequence(runCountdown(s, settings.watchSeconds));

    // Posted rather than called, so show() has returned and the handle is already marked used when
    // its owner hears of it.
    postToMain([s] {
        if (s->p.onPresented) s->p.onPresented();
    });
    return std::nullopt;
}

}  // namespace detail

// Not a pure query: it also drops an ad whose panel no longer exists, without calling onDismissed.
// Otherwise that ad would block the next one in present().
bool fullScreenShowing() {
    AdsStandIn* service = AdsStandIn::current();
    if (!service) return false;
    auto& s = service->state()->showing;
    if (s && !s->panel.get()) s.reset();  // its panel went with the app
    return s != nullptr;
}

// Takes the same path as the button but does not look at whether the button is visible, so it can
// end an interstitial whose countdown is still running.
bool closeFullScreen() {
    if (!fullScreenShowing()) return false;
    detail::close(AdsStandIn::current()->state()->showing);
    return true;
}

}  // namespace phone::ads
