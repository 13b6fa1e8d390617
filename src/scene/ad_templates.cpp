#include "scene/ad_templates.h"

#include "platform/game_object.h"
#include "services/admob_manager.h"
#include "services/firebase_manager.h"
#include "services/google_ads_plugin.h"

namespace vorandel {

Template AdsTemplate() {
  return [](GameObject& parent) -> GameObject& {
    GameObject& o = parent.AddChild("AdmobManager");
    o.SetTag("admob");
    o.AddComponent<AdmobManager>();
    // Rewards count outside a game; the menu is where the coins are earned.
    o.AddComponent<GoogleAdsPlugin>().GamePlay = false;
    return o;
  };
}

Template AnalyticsTemplate() {
  return [](GameObject& parent) -> GameObject& {
    GameObject& o = parent.AddChild("FirebaseManager");
    o.SetTag("firebase");
    o.AddComponent<FirebaseManager>();
    return o;
  };
}

}  // namespace vorandel
