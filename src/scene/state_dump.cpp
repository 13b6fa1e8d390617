#include "scene/state_dump.h"

#include "board/board_set_up.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/audio_source.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/sounds_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

nlohmann::json DumpGameState() {
  GamePlayManager* game = GamePlayManager::instance;
  UiManager* ui = UiManager::instance;
  if (!game || !ui) return nullptr;
  nlohmann::json state;
  state["turn_index"] = GamePlayManager::TURN_INDEX;
  state["mode"] = ui->myMode == PlayerModeSelection::cpu ? "cpu" : "local";

  nlohmann::json players = nlohmann::json::array();
  for (int p = 0; p < game->SeatedCount(); ++p) {
    const PlayerController& player = game->Player(p);
    nlohmann::json tokens = nlohmann::json::array();
    for (int t = 0; t < static_cast<int>(player.playerTokenList.size()); ++t)
      tokens.push_back({{"local", player.Token(t).tokenLocalIndex},
                        {"global", player.Token(t).tokenGlobalIndex}});
    players.push_back({{"seat", game->SeatOf(p)},
                       {"name", player.playerName},
                       {"colour", player.colour},
                       {"is_win", player.isWin},
                       {"tokens", tokens}});
  }
  state["players"] = players;
  state["dice_store"] = game->diceStoreInList;
  state["walls"] = game->wallPositionList;
  state["winners"] = game->winnerPlayerIndex;
  const BoardSetUP* setUp = BoardSetUP::instance;
  state["board_rotation"] = setUp && setUp->Board ? setUp->Board->LocalRotation() : 0.f;

  // Screens, pop-ups, the ad cards and the notice, by object name, in a fixed order.
  Scene& scene = ui->GetScene();
  nlohmann::json panels = nlohmann::json::array();
  auto shown = [&](GameObject* o) {
    if (o && o->ActiveInHierarchy()) panels.push_back(o->Name());
  };
  shown(ui->main_Menu);
  if (ui->main_Menu) shown(ui->main_Menu->FindQuiet("UpDate_Panel"));
  if (LocalMode::instince) shown(LocalMode::instince->localSelection);
  if (ComputerMode::instince) shown(ComputerMode::instince->compureSelection);
  shown(ui->gamePlay);
  shown(game->choiceDiceInMove);
  shown(ui->setting_game_play);
  shown(ui->winnerPanel);
  for (GameObject* o :
       {ui->qustion_Panel, ui->setting_panel, ui->QuitPanelObject, ui->askForConfirmation})
    shown(o);
  for (const char* path : {"Ads/Interstitial", "Ads/Video", "Notice"})
    shown(scene.Root().FindQuiet(path));
  state["panels"] = panels;

  std::string notice;
  if (GameObject* n = scene.Root().FindQuiet("Notice/Text"); n && n->ActiveInHierarchy())
    if (auto* text = n->GetComponent<Text>()) notice = text->GetText();
  state["notice"] = notice;
  SettingsStore& settings = ui->Settings();
  state["settings"] = {{"Music", settings.GetInt("Music", 1)},
                       {"Vibrate", settings.GetInt("Vibrate", 1)},
                       {"coins", settings.GetInt("coins", 0)}};
  const AudioSource* audio =
      SoundsManager::instance ? SoundsManager::instance->audioSource : nullptr;
  state["volume"] = audio ? audio->Volume() : 0.f;
  state["clipboard"] = ui->GetDevice().ClipboardText();
  return state;
}

}  // namespace vorandel
