// The app-state notifier of the stand-in, fed by the app's start and the window's focus.
#include <map>

#include "platform/app.h"
#include "platform/phone/ads.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/main_thread.h"

namespace phone::ads {
namespace {

struct Subscribers {
    std::map<int, AppStateEventNotifier::Handler> handlers;
    int next = 0;
};
Subscribers& subscribers() {
    static Subscribers s;
    return s;
}

}  // namespace

int AppStateEventNotifier::subscribe(Handler h) {
    auto& s = subscribers();
    s.handlers[++s.next] = std::move(h);
    return s.next;
}

void AppStateEventNotifier::unsubscribe(int id) { subscribers().handlers.erase(id); }

void AppStateEventNotifier::notify(AppState state) {
    postToMain([state] {
        auto copy = subscribers().handlers;  // a handler may unsubscribe
        for (auto& [id, h] : copy) {
            if (subscribers().handlers.count(id)) h(state);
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
