// Pieces shared by the ad formats of the stand-in.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/phone/ads.h"

namespace phone::ads::detail {

// Answers a load later on the main thread: nothing on success, else the error.
void loadLater(const std::string& unitId, std::function<void(std::optional<AdError>)> done);

enum class FullScreenKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

struct Presentation {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string unitId;
    std::function<void()> onPresented;
    std::function<void(Reward)> onReward;  // rewarded kinds
    std::function<void()> onDismissed;
};

// Puts the ad on the overlay. An error when it cannot be shown (another full-screen ad is on,
// presenting is set to fail, or no app runs); nothing is drawn then.
std::optional<AdError> present(Presentation p);

}  // namespace phone::ads::detail
