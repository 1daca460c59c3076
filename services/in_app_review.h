// Asking the player to rate the app through the store's review flow. One instance lives on the
// surviving object "AppReviewInstance" and so lasts as long as its app; the operations are static
// and reach the instance alive now, current() (nullptr before Initialize and after its app). A
// review that went through stops every later request of the same run.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/current_instance.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/phone/review_flow.h"
#include "platform/scene/sequence.h"

namespace services {

class InAppReview : public platform::Component, public platform::CurrentInstance<InAppReview> {
public:
    // 0 done; -1 already reviewed in this run; -2 not initialized; -3 request failed; -4 launch failed.
    using OnAppReviewResult = std::function<void(int errorCode)>;

    static constexpr const char* kObjectName = "AppReviewInstance";

    static void Initialize();
    static bool AlreadyAsked() { return current() && current()->antiSpam; }
    static void Show(OnAppReviewResult onResult);
    void InstanceShow(OnAppReviewResult onResult);

    std::unique_ptr<phone::review::ReviewManager> reviewManager = std::make_unique<phone::review::ReviewManager>();
    bool antiSpam = false;

private:
    platform::Sequence ShowRoutine(OnAppReviewResult onResult);
};

}  // namespace services
