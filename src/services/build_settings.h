#pragma once

#include <string_view>

// Values fixed when the game is built: the ad units, the video-ads game and the addresses the
// game opens or shares. Change them here and nowhere else.
namespace vorandel::build_settings {

inline constexpr std::string_view videoAdsGameId = "4182736";

// All units belong to the one publisher account 7302948815562043.
inline constexpr std::string_view bannerAdUnitId = "ca-app-pub-7302948815562043/2814609375";
inline constexpr std::string_view interstitialAdUnitId = "ca-app-pub-7302948815562043/6093257148";
inline constexpr std::string_view rewardedAdUnitId = "ca-app-pub-7302948815562043/4471920586";
// The units handed to AdmobManager::SetAdID at start-up.
inline constexpr std::string_view admobInterstitialUnitId =
    "ca-app-pub-7302948815562043/8350716294";
inline constexpr std::string_view admobBannerUnitId = "ca-app-pub-7302948815562043/1967483025";

inline constexpr std::string_view privacyPolicyUrl = "https://vorandel.games/privacy-policy";
// The rate-us and update buttons.
inline constexpr std::string_view storeListingUrl =
    "https://play.google.com/store/apps/details?id=games.vorandel.board";
// The store page in the share text, unless the scene gives UiManager another.
inline constexpr std::string_view shareStoreUrl =
    "https://play.google.com/store/apps/details?id=games.vorandel.parchis";

}  // namespace vorandel::build_settings
