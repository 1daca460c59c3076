// The pictures the stand-ins draw (our own house ads, stars, share icon), relative to the asset
// root. Kept in one place so they follow the artwork's names.
#pragma once

namespace phone::art {

// Full-screen house ads, one per kind, and the two banner pictures.
inline constexpr const char* kPosterInterstitial = "art/ads/house_ad_1.svg";
inline constexpr const char* kPosterRewarded = "art/ads/house_ad_2.svg";
inline constexpr const char* kPosterAppOpen = "art/ads/house_ad_3.svg";
inline constexpr const char* kBannerWide = "art/ads/banner_wide.svg";
inline constexpr const char* kBannerMediumRectangle = "art/ads/banner_300x250.svg";
// The review card's stars, empty and filled.
inline constexpr const char* kStarEmpty = "art/ui/star_empty.svg";
inline constexpr const char* kStarFull = "art/ui/star_full.svg";
// The share sheet's mark.
inline constexpr const char* kShareIcon = "art/ui/share.svg";

}  // namespace phone::art
