// The app-state notifier of the stand-in, fed by the app's start and the window's focus.
#include "platform/loop/app.h"
#include "platform/phone/ads.h"
#include "platform/phone/ads_internal.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/main_thread.h"

namespace phone::ads {
namespace {
// Ids are never used twice in a process, so a subscription of a service that has gone cannot
// unsubscribe one of the next service's.
int gLastSubscription = 0;
}  // namespace

int AppStateEventNotifier::subscribe(Handler h) {
    AdsStandIn::State* s = detail::service("an app-state subscription");
    if (!s) return 0;
    s->subscribers[++gLastSubscription] = std::move(h);
    return gLastSubscription;
}

void AppStateEventNotifier::unsubscribe(int id) {
    // Quietly: an owner that outlived the service lets go of a subscription that went with it.
    if (AdsStandIn* s = AdsStandIn::current()) s->state()->subscribers.erase(id);
}

void AppStateEventNotifier::notify(AppState state) {
    AdsStandIn::State* s = detail::service("an app-state move");
    if (!s) return;
    std::weak_ptr<AdsStandIn::State> weak = AdsStandIn::current()->state();
    postToMain([state, weak] {
        auto svc = weak.lock();
        if (!svc) return;
        auto copy = svc->subscribers;  // a handler may unsubscribe
        for (auto& [id, h] : copy) {
            if (svc->subscribers.count(id)) h(state);
        }
    });
}

void watchWindowFocus(platform::App& app) {
    // A marker object tells whether this app is watched already (it ends with the app).
    constexpr const char* kMarker = "PhoneFocusWatch";
    if (app.scene().persistentRoot().findChild(kMarker)) return;
    app.scene().create(kMarker).keepAcrossScreens();
    auto lost = std::make_shared<bool>(false);
    auto launched = std::make_shared<bool>(false);
    app.onFrame([&app, lost, launched] {
        // As on the phone, the app's start is its first move to the foreground. It is told on the
        // first frame, when the start screen's objects (and their subscriptions) are there.
        if (!*launched) {
            *launched = true;
            AppStateEventNotifier::notify(AppState::Foreground);
        }
        // The frame's focus moves, copied by the frame loop from the backend's input.
        const platform::InputState& in = app.input();
        if (in.focusLost) {
            *lost = true;
            AppStateEventNotifier::notify(AppState::Background);
        }
        if (in.focusGained && *lost) {
            *lost = false;
            AppStateEventNotifier::notify(AppState::Foreground);
        }
    });
}

}  // namespace phone::ads
