// Asking the player to rate the app through the store's review flow. One instance lives on the
// surviving object "AppReviewInstance" and so lasts as long as its app; the operations are static
// and reach the instance alive now. A review that went through stops every later request of the
// same run.
#pragma once

#include <functional>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/phone/review_flow.h"
#include "platform/scene/sequence.h"

namespace services {

class InAppReview : public platform::Component {
public:
    // 0 done; -1 already reviewed in this run; -2 not initialized; -3 request failed; -4 launch failed.
    using OnAppReviewResult = std::function<void(int errorCode)>;

    static constexpr const char* kObjectName = "AppReviewInstance";

    InAppReview();
    ~InAppReview() override;
    InAppReview(const InAppReview&) = delete;
    InAppReview& operator=(const InAppReview&) = delete;

    // The instance alive now, or nullptr when there is none (before Initialize, after its app).
    static InAppReview* instance() { return current_; }

    static void Initialize();
    static bool AlreadyAsked() { return current_ && current_->antiSpam; }
    static void Show(OnAppReviewResult onResult);
    void InstanceShow(OnAppReviewResult onResult);

    std::unique_ptr<phone::review::ReviewManager> reviewManager = std::make_unique<phone::review::ReviewManager>();
    bool antiSpam = false;

private:
    platform::Sequence ShowRoutine(OnAppReviewResult onResult);

    static InAppReview* current_;
};

}  // namespace services
