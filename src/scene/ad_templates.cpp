#include "scene/ad_templates.h"

#include "platform/game_object.h"
#include "rules/game_play_manager.h"
#include "services/admob_manager.h"
#include "services/firebase_manager.h"
#include "services/google_ads_plugin.h"
#include "shell/ui_manager.h"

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

std::string AfterTheInterstitial() {
  const UiManager* ui = UiManager::instance;
  if (!ui) return "";
  // The winner list is shown over the board of the game that has just ended.
  if (ui->winnerPanel && ui->winnerPanel->ActiveInHierarchy())
    return "The winner list shows when you close this.";
  // A game just laid out runs before its screen is shown, and its ad comes first.
  const GamePlayManager* game = GamePlayManager::instance;
  if (game && game->IsGameRunning()) return "The game goes on when you close this.";
  return "Back to the menu when you close this.";
}

}  // namespace vorandel
