// The pictures the stand-ins draw (our own house ads, the rating stars, the share mark), by their
// names in the game's artwork folder. The stand-ins stand for services a phone brings, so they
// name the pictures themselves instead of reaching up into the game's art list; a test of the
// artwork checks that every one of them is there.
#pragma once

#include <array>

namespace phone::art {

// Full-screen house ads (one poster for every kind) and the two banner pictures.
inline constexpr const char* kPosterInterstitial = "art/ads/interstitial.svg";
inline constexpr const char* kPosterRewarded = "art/ads/interstitial.svg";
inline constexpr const char* kPosterAppOpen = "art/ui/logo.svg";
inline constexpr const char* kBannerWide = "art/ads/banner_320x50.svg";
inline constexpr const char* kBannerMediumRectangle = "art/ads/box_300x250.svg";
// The review card's stars.
inline constexpr const char* kStarEmpty = "art/ui/star_off.svg";
inline constexpr const char* kStarFull = "art/ui/star_on.svg";
// The share sheet's mark.
inline constexpr const char* kShareIcon = "art/buttons/share_normal.svg";

inline constexpr std::array<const char*, 8> kAll = {kPosterInterstitial, kPosterRewarded, kPosterAppOpen,
                                                    kBannerWide,         kBannerMediumRectangle, kStarEmpty,
                                                    kStarFull,           kShareIcon};

}  // namespace phone::art
