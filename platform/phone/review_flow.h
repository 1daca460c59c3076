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

#include "platform/base/current_instance.h"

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

// The store's review flow on this machine, for as long as this object lives. ReviewManager
// reaches the one alive now (the latest made); without one a request fails with an internal
// error and a log line.
class ReviewStandIn : public platform::CurrentInstance<ReviewStandIn> {
public:
    explicit ReviewStandIn(ReviewSettings settings = ReviewSettings::fromEnvironment());
    const ReviewSettings& settings() const;

    struct State;
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

class ReviewManager {
public:
    using RequestCallback = std::function<void(std::shared_ptr<ReviewInfo>, ReviewErrorCode)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    void requestReviewFlow(RequestCallback done);
    // Shows the rating card. `done` runs once the player pressed a star or "not now"; like the
    // real store, it does not tell which (the rating stays with the store).
    void launchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchCallback done);
};

// The stars the player gave on the current stand-in's card, 0 when none (tests and the log only).
int lastRating();

inline constexpr const char* kCardPanel = "ReviewCard";
inline constexpr const char* kNotNowButton = "ReviewNotNow";
// Stars are "ReviewStar1" .. "ReviewStar5".
std::string starName(int stars);

}  // namespace phone::review
