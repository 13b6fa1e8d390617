// After every turn change: finished players, the end of the game, passing over, computer
// throws. And the reset when the players leave a game.
#include <algorithm>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "rules/dice_controller.h"
#include "rules/game_play_manager.h"

namespace vorandel {

void GamePlayManager::WinnerDisaid() {
  isTurnRepet = false;
  int finished = 0;
  for (int i = 0; i < SeatedCount(); ++i) {
    PlayerController& player = Player(i);
    if (!player.isWin) continue;
    if (std::find(winnerPlayerIndex.begin(), winnerPlayerIndex.end(), i) ==
        winnerPlayerIndex.end()) {
      GetLog().Write("PLAYER WIN");
      PlayerTurnDiceFalse(i);
      player.ShowWinImage(true);
      Seated(i).diceTap->SetEnabled(false);
      player.ShowTurnArrow(false);
      winnerPlayerIndex.push_back(i);
    }
    ++finished;
  }

  if (finished == SeatedCount() - 1) {
    GetLog().Write("GAME _ OUVER");
    // The turn has just been offered to the next player; nobody may throw in a game that is over.
    DiceColliderFalse();
    Report({.kind = "over"});
    if (hooks.showWinners) hooks.showWinners(winnerPlayerIndex);
    return;
  }
  if (pace > kPaceNormal && OnlyComputersPlayOn()) {
    // Nobody is left to watch for: at a fast pace the computers play the rest out at once.
    GetScene().RunAhead([this] { return !IsGameRunning() || IsGameOver(); });
  }
  if (Player(TURN_INDEX).isWin) {
    GetLog().Write("WIN_TURN_CALL");
    PlayerTurnDiceFalse(TURN_INDEX);
    Seated(TURN_INDEX).diceTap->SetEnabled(false);
    Player(TURN_INDEX).ShowTurnArrow(false);
    TurnManager();
    return;
  }
  if (IsComputer(TURN_INDEX)) {
    DiceColliderFalse();
    Invoke("TurnInvok", Paced(kComputerThrowDelay), [this] { TurnInvok(); });
  }
}

bool GamePlayManager::OnlyComputersPlayOn() const {
  bool person = false, personPlaying = false;
  for (int i = 0; i < SeatedCount(); ++i) {
    if (IsComputer(i)) continue;
    person = true;
    personPlaying |= !Player(i).isWin;
  }
  return person && !personPlaying;
}

void GamePlayManager::GameReset() {
  TURN_INDEX = -1;
  turnCounter = 0;
  StopAllCoroutines();
  CancelInvoke("TurnInvok");

  for (int i = 0; i < SeatedCount(); ++i) {
    PlayerController& player = Player(i);
    for (GameObject* token : player.playerTokenList) GetScene().Destroy(*token);
    GameObject& dice = DiceObject(i);
    dice.SetActive(false);
    Dice(i).DiceSpriteSetForGameReset();
    player.isWin = false;
    player.colour = -1;
    player.SetProfileText("");
    player.playerName.clear();
    player.nameTyped = false;
    player.ShowTurnArrow(false);
    player.ShowWinImage(false);
    player.ClearTokens();
    player.Object().SetActive(false);
  }
  choiceDiceInMove->SetActive(false);
  for (int c = 0; c < tilesWallHighLighter->ChildCount(); ++c)
    tilesWallHighLighter->GetChild(c)->SetActive(false);
  if (hooks.hideWinners) hooks.hideWinners();

  wallPositionList.clear();
  winnerPlayerIndex.clear();
  isTurnRepet = false;
  last_wall_broken_token_pos = -1;
  diceStoreInList.clear();
  playPlayerOnBoard.clear();
  seatedPlayers_.clear();
}

}  // namespace vorandel
