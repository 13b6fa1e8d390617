#include "scene/state_dump.h"

#include <algorithm>

#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "rules/game_play_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

nlohmann::json DumpGameState() {
  GamePlayManager* game = GamePlayManager::instance;
  if (!game) return nullptr;
  nlohmann::json state;
  state["turn_index"] = GamePlayManager::TURN_INDEX;
  const bool cpu = UiManager::instance && UiManager::instance->myMode == PlayerModeSelection::cpu;
  state["mode"] = cpu ? "cpu" : "local";

  nlohmann::json players = nlohmann::json::array();
  for (int p = 0; p < game->SeatedCount(); ++p) {
    const PlayerController& player = game->Player(p);
    nlohmann::json tokens = nlohmann::json::array();
    for (int t = 0; t < static_cast<int>(player.playerTokenList.size()); ++t)
      tokens.push_back({{"local", player.Token(t).tokenLocalIndex}, {"global", player.Token(t).tokenGlobalIndex}});
    players.push_back({{"seat", game->SeatOf(p)}, {"name", player.playerName}, {"is_win", player.isWin}, {"tokens", tokens}});
  }
  state["players"] = players;
  state["dice_store"] = game->diceStoreInList;
  state["walls"] = game->wallPositionList;
  state["winners"] = game->winnerPlayerIndex;

  nlohmann::json panels = nlohmann::json::array();
  auto shown = [&](GameObject* o) {
    if (o && o->ActiveInHierarchy()) panels.push_back(o->Name());
  };
  shown(game->choiceDiceInMove);
  if (UiManager::instance) shown(UiManager::instance->winnerPanel);
  state["panels"] = panels;
  return state;
}

}  // namespace vorandel
