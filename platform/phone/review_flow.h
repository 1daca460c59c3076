// The store's in-app review flow, as the game sees it: asking for a flow answers later with a
// review-information handle or an error; launching it shows the store's rating card over the
// game and answers once the player has dealt with it. Answers come on the main thread.
//
// The stand-in draws the card on the phone overlay: five stars and "Agora não" (not now).
// Settings (environment, read by ReviewSettings::fromEnvironment):
//   VM_REVIEW_FAIL      "request": asking for a flow fails; "launch": launching fails
//   VM_REVIEW_LATENCY   seconds of frame time before the store answers a request (default 0.3)
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace phone::review {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound, NetworkError, InternalError, InvalidRequest };

// What a successful request hands out; launching consumes it.
class ReviewInfo {
public:
    explicit ReviewInfo(int id) : id_(id) {}
    int id() const { return id_; }

private:
    int id_;
};

struct ReviewSettings {
    bool failRequest = false;
    bool failLaunch = false;
    double latency = 0.3;
    static ReviewSettings fromEnvironment();
};
void configure(const ReviewSettings& settings);

class ReviewManager {
public:
    using RequestCallback = std::function<void(std::shared_ptr<ReviewInfo>, ReviewErrorCode)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    void requestReviewFlow(RequestCallback done);
    // Shows the rating card. `done` runs once the player pressed a star or "not now"; like the
    // real store, it does not tell which (the rating stays with the store).
    void launchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchCallback done);
};

// The stars the player gave in this run, 0 when none (tests and the log only).
int lastRating();

inline constexpr const char* kCardPanel = "ReviewCard";
inline constexpr const char* kNotNowButton = "ReviewNotNow";
// Stars are "ReviewStar1" .. "ReviewStar5".
std::string starName(int stars);

}  // namespace phone::review
