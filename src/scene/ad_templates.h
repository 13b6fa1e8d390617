#pragma once

#include "platform/scene.h"

namespace vorandel {

// The ad object "AdmobManager" (tag "admob") with AdmobManager and GoogleAdsPlugin.
Template AdsTemplate();
// The analytics object "FirebaseManager" (tag "firebase") with FirebaseManager.
Template AnalyticsTemplate();

}  // namespace vorandel
