// The pictures the stand-ins draw (our own house ads, the rating stars, the share mark), taken
// from the game's artwork names so they follow the artwork.
#pragma once

#include <string>

#include "assets/art_names.h"

namespace phone::art {

// Full-screen house ads (one poster for every kind) and the two banner pictures.
inline constexpr const char* kPosterInterstitial = ::art::kAdInterstitial;
inline constexpr const char* kPosterRewarded = ::art::kAdInterstitial;
inline constexpr const char* kPosterAppOpen = ::art::kLogo;
inline constexpr const char* kBannerWide = ::art::kAdBanner;
inline constexpr const char* kBannerMediumRectangle = ::art::kAdBox;
// The review card's stars.
inline constexpr const char* kStarEmpty = ::art::kStarOff;
inline constexpr const char* kStarFull = ::art::kStarOn;
// The share sheet's mark.
inline std::string shareIcon() { return ::art::shareIcon(); }

}  // namespace phone::art
