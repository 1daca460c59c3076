/*
 * Hands a task to the running app's main-thread queue; a delay of zero or less is a plain post,
 * and without an app the task is dropped.
 */
#include "platform/phone/main_thread.h"

#include "platform/loop/app.h"
#include "platform/phone/phone_log.h"

namespace phone {

bool postToMain(std::function<void()> task, double afterSeconds) {
    platform::App* app = platform::App::current();
    if (!app) {
        log("Phone services: no app is running, an answer is dropped");
        return false;
    }
    if (afterSeconds > 0.0) {
        app->mainThread().postAfter(afterSeconds, std::move(task));
    } else {
        app->mainThread().post(std::move(task));
    }
    return true;
}

}  // namespace phone
