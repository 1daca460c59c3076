// Asking the player to rate the app through the store's review flow. One instance lives on the
// surviving object "AppReviewInstance"; the operations are static. A review that went through
// stops every later request of the same run.
#pragma once

#include <functional>
#include <memory>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/phone/review_flow.h"
#include "platform/sequence.h"

class InAppReview : public platform::Component {
public:
    // 0 done; -1 already reviewed in this run; -2 not initialized; -3 request failed; -4 launch failed.
    using OnAppReviewResult = std::function<void(int errorCode)>;

    static constexpr const char* kObjectName = "AppReviewInstance";

    // A handle, so an instance that went with its app is seen as missing.
    static platform::Ref<InAppReview> inAppReview;
    static std::unique_ptr<phone::review::ReviewManager> reviewManager;
    static bool antiSpam;

    static void Initialize();
    static bool AlreadyAsked() { return antiSpam; }
    static void Show(OnAppReviewResult onResult);
    void InstanceShow(OnAppReviewResult onResult);

    void onDestroy() override;

    // Back to the start of a run (tests run several "runs" in one process).
    static void ResetForTests();

private:
    static platform::Sequence ShowRoutine(OnAppReviewResult onResult);
};
