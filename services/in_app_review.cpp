/*
 * Runs the store's review flow as a sequence in two steps, a request that yields the review info
 * and a launch that uses it. The store answers each step through a callback that fills a shared
 * Answer, and the sequence waits until that is marked done. Show() is the way in: it turns the
 * call away with a code at once, or starts the sequence and reports later.
 */
#include "services/in_app_review.h"

#include "platform/loop/app.h"
#include "platform/scene/game_object.h"
#include "platform/phone/phone_log.h"

namespace services {

namespace {

// What the store answered, shared between the sequence and the store's callback.
struct Answer {
    bool done = false;
    std::shared_ptr<phone::review::ReviewInfo> info;
    phone::review::ReviewErrorCode error = phone::review::ReviewErrorCode::NoError;
};

}  // namespace

void InAppReview::Initialize() {
    platform::App* app = platform::App::current();
    if (!app) return;
    // A second call changes nothing, so the one instance keeps its antiSpam mark.
    if (app->scene().find(kObjectName)) return;
    platform::GameObject& obj = app->scene().create(kObjectName);
    obj.add<InAppReview>();
    obj.keepAcrossScreens();
}

void InAppReview::Show(OnAppReviewResult onResult) {
    if (AlreadyAsked()) {
        phone::log("anti Spam");
        if (onResult) onResult(-1);
        return;
    }
    InAppReview* review = current();
    if (!review) {
        if (onResult) onResult(-2);
        phone::log("Not Initialized");
        return;
    }
    review->InstanceShow(std::move(onResult));
}

void InAppReview::InstanceShow(OnAppReviewResult onResult) { startSequence(ShowRoutine(std::move(onResult))); }

platform::Sequence InAppReview::ShowRoutine(OnAppReviewResult onResult) {
    co_await platform::wait(0.1);

    // The callback shares ownership of the answer, so it still has somewhere to write if the
    // sequence has ended before the store replies.
    auto request = std::make_shared<Answer>();
    if (reviewManager) {
        reviewManager->requestReviewFlow([request](std::shared_ptr<phone::review::ReviewInfo> info,
                                                   phone::review::ReviewErrorCode error) {
            request->info = std::move(info);
            request->error = error;
            request->done = true;
        });
    } else {
        // Without a manager the answer is filled in as failed, so the wait below ends and the -3
        // path returns before reviewManager is used for the launch.
        request->error = phone::review::ReviewErrorCode::InternalError;
        request->done = true;
    }
    auto requestAnswered = [request] { return request->done; };
    co_await platform::waitUntil(requestAnswered);
    if (request->error != phone::review::ReviewErrorCode::NoError || !request->info) {
        if (onResult) onResult(-3);
        co_await platform::wait(0.5);
        co_return;
    }

    auto launch = std::make_shared<Answer>();
    reviewManager->launchReviewFlow(request->info, [launch](phone::review::ReviewErrorCode error) {
        launch->error = error;
        launch->done = true;
    });
    auto launchAnswered = [launch] { return launch->done; };
    co_await platform::waitUntil(launchAnswered);
    if (launch->error == phone::review::ReviewErrorCode::NoError) {
        if (onResult) onResult(0);
        phone::log("OK");
        // Only a launch without error sets this; after -3 or -4 a later Show() may try again.
        antiSpam = true;
        co_return;
    }
    if (onResult) onResult(-4);
    co_await platform::wait(0.5);
}

}  // namespace services
