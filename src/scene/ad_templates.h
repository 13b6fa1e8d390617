#pragma once

#include <string>

#include "platform/scene.h"

namespace vorandel {

// The ad object "AdmobManager" (tag "admob") with AdmobManager and GoogleAdsPlugin.
Template AdsTemplate();
// The analytics object "FirebaseManager" (tag "firebase") with FirebaseManager.
Template AnalyticsTemplate();

// What closing an interstitial leads to, as its card says it: the game under it, the winner list
// at a game's end, or the menu once a game has been left.
std::string AfterTheInterstitial();

}  // namespace vorandel
