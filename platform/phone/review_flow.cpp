/*
 * Plays the store's part in a rating flow: a request is answered with a numbered ReviewInfo, and a
 * launch given one draws a card whose buttons end it. ReviewManager keeps nothing itself; it works
 * on the State of the current ReviewStandIn, which holds the settings, the id counter, the last
 * rating and the handle of the open card. Answers, refusals included, go through postToMain
 * instead of being called from inside the request, the launch or the button press.
 */
#include "platform/phone/review_flow.h"


#include "platform/loop/app.h"
#include "platform/ui/image.h"
#include "platform/phone/main_thread.h"
#include "platform/phone/overlay.h"
#include "platform/phone/phone_art.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/phone_text.h"
#include "platform/settings/env_settings.h"
#include "platform/ui/button.h"

namespace phone::review {

struct ReviewStandIn::State {
    ReviewSettings settings;
    int nextInfo = 1;
    int lastRating = 0;
    platform::ObjectHandle card;  // the card on the screen, if any
    // The handle is resolved only while an app is current; without one the card counts as closed.
    bool cardOpen() const { return platform::App::current() && card.get(); }
};

ReviewStandIn::ReviewStandIn(ReviewSettings settings) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
}

const ReviewSettings& ReviewStandIn::settings() const { return state_->settings; }

namespace {

using platform::Color;
using platform::GameObject;

ReviewStandIn::State* flow(const char* what) {
    if (ReviewStandIn* r = ReviewStandIn::current()) return r->state().get();
    log(std::string("Review: no store is running, ") + what + " refused");
    return nullptr;
}

}  // namespace

std::string starName(int stars) { return "ReviewStar" + std::to_string(stars); }

ReviewSettings ReviewSettings::fromEnvironment() {
    namespace env = platform::settings;
    const auto settingsLog = [](const std::string& line) { log("Review stand-in: " + line); };
    ReviewSettings s;
    const std::string what = env::word("VM_REVIEW_FAIL", "", {"request", "launch", "all"}, settingsLog);
    // "all" sets both flags, though a failed request already leaves the app without the info a
    // launch needs.
    s.failRequest = what == "request" || what == "all";
    s.failLaunch = what == "launch" || what == "all";
    s.latency = env::number("VM_REVIEW_LATENCY", s.latency, 0.0, env::kMaxSeconds, settingsLog);
    return s;
}

// 0 also follows "not now": four stars on one card and then a dismissed second card gives 0, not
// 4.
int lastRating() {
    const ReviewStandIn* r = ReviewStandIn::current();
    return r ? r->state()->lastRating : 0;
}

void ReviewManager::requestReviewFlow(RequestCallback done) {
    ReviewStandIn::State* f = flow("a review request");
    if (!f) {
        postToMain([done = std::move(done)] {
            if (done) done(nullptr, ReviewErrorCode::InternalError);
        });
        return;
    }
    // The flag and the id are copied now, so the delayed answer never touches a State that may be
    // gone by then. A request set to fail still uses up an id.
    const bool fail = f->settings.failRequest;
    const int id = f->nextInfo++;
    postToMain(
        [done = std::move(done), fail, id] {
            if (!done) return;
            if (fail) {
                done(nullptr, ReviewErrorCode::NetworkError);
            } else {
                done(std::make_shared<ReviewInfo>(id), ReviewErrorCode::NoError);
            }
        },
        f->settings.latency);
}

void ReviewManager::launchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchCallback done) {
    ReviewStandIn::State* f = flow("launching the review flow");
    platform::App* app = platform::App::current();
    if (!info || !f || f->settings.failLaunch || !app || f->cardOpen()) {
        const ReviewErrorCode code = !info ? ReviewErrorCode::InvalidRequest : ReviewErrorCode::InternalError;
        postToMain([done = std::move(done), code] {
            if (done) done(code);
        });
        return;
    }
    GameObject& panel = overlay::openPanel(*app, kCardPanel, 0.45f);
    f->card = panel.handle();
    GameObject& card = overlay::addBox(panel, "Card", {960.f, 580.f}, {0.f, 0.f}, Color{1.f, 1.f, 1.f, 1.f}, 40.f);
    const Color ink{0.13f, 0.13f, 0.17f, 1.f};
    overlay::addText(card, "Title", say("Rate Vorla Mokel|Avalie Vorla Mokel|Valora Vorla Mokel"), {880.f, 80.f},
                     {0.f, 210.f}, 50.f, ink, true);
    overlay::addText(card, "Text",
                     say("Tell others what you think|Conte aos outros o que você achou|Cuenta a otros qué te parece"),
                     {880.f, 60.f}, {0.f, 140.f}, 32.f, Color{0.35f, 0.35f, 0.4f, 1.f});
    overlay::addText(card, "Demo",
                     say(text::kDemonstration) + " · " +
                         say("no rating reaches any store|nenhuma avaliação chega a uma loja|ninguna valoración llega a "
                             "una tienda"),
                     {880.f, 50.f}, {0.f, 85.f}, 26.f, Color{0.7f, 0.3f, 0.f, 1.f}, true);
    // Six buttons each hold a copy of finish; sharing the callback gives them one common instance.
    auto shared = std::make_shared<LaunchCallback>(std::move(done));
    const platform::ObjectHandle panelHandle = panel.handle();
    std::weak_ptr<ReviewStandIn::State> owner = ReviewStandIn::current()->state();
    auto finish = [shared, panelHandle, owner](int stars) {
        GameObject* p = panelHandle.get();
        // A destroyed panel may still be reachable until its destruction is carried out, so the
        // pending check keeps a second press from answering twice.
        if (!p || p->destroyPending()) return;  // answered already
        p->destroy();
        if (auto fl = owner.lock()) {
            // Clearing the handle makes cardOpen() false at once, so the next launch need not wait
            // for the old panel to disappear.
            fl->card = {};
            fl->lastRating = stars;
        }
        log(stars ? "Review card: rated " + std::to_string(stars) + " stars" : std::string("Review card: not now"));
        postToMain([shared] {
            if (*shared) (*shared)(ReviewErrorCode::NoError);
        });
    };
    for (int s = 1; s <= 5; ++s) {
        // Star 3 sits in the middle: the centres run from -300 to 300 in steps of 150, leaving 20
        // between buttons 130 wide.
        GameObject& star =
            overlay::addButton(card, starName(s), "", {130.f, 130.f}, {(s - 3) * 150.f, -10.f}, Color{1.f, 1.f, 1.f, 1.f},
                               [finish, s] { finish(s); });
        if (auto* img = star.get<platform::Image>()) {
            img->setSprite(art::kStarEmpty);
            img->setPreserveAspect(true);
        }
    }
    GameObject& notNow = overlay::addButton(card, kNotNowButton, say("Not now|Agora não|Ahora no"), {360.f, 100.f},
                                            {0.f, -200.f}, Color{0.2f, 0.45f, 0.85f, 1.f},
                       [finish] { finish(0); });
    notNow.get<platform::Button>()->setBackAction(true);  // the phone's back key dismisses the card
}

}  // namespace phone::review
