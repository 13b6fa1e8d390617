// Whose turn it is, offering the dice, and the throw.
#include <algorithm>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/sprite.h"
#include "rules/dice_controller.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"

namespace vorandel {

GamePlayManager* GamePlayManager::instance = nullptr;
// -1 means no game. TurnManager adds one before it offers the dice, so the first turn goes to
// player 0.
int GamePlayManager::TURN_INDEX = -1;

namespace {}  // namespace

void GamePlayManager::Start() {
  instance = this;
  TURN_INDEX = -1;  // no game yet; a stale value from an earlier scene must not count
}

// The test matters when a newer manager has already registered itself in Start: destroying the old
// one must not unregister it.
void GamePlayManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Turns an index in playPlayerOnBoard into the seat's place in allPlayer; a seat not found there
// gives allPlayer.size().
int GamePlayManager::SeatOf(int playerIndex) const {
  const auto at = std::find(allPlayer.begin(), allPlayer.end(),
                            playPlayerOnBoard[static_cast<size_t>(playerIndex)]);
  return static_cast<int>(at - allPlayer.begin());
}

// Both lists grow together, so one player index fits either. Child 1 of the seat must be its dice;
// the tap area may be null, which the code that enables it tests for.
void GamePlayManager::SeatPlayer(GameObject& seat) {
  GameObject& dice = seat.RequireChild(1);
  playPlayerOnBoard.push_back(&seat);
  seatedPlayers_.push_back({seat.GetComponent<PlayerController>(), &dice,
                            dice.GetComponent<DiceController>(), dice.GetComponent<TapArea>()});
}

void GamePlayManager::SetChoicePopUp(GameObject& popUp) {
  choiceDiceInMove = &popUp;
  choiceOption_ = popUp.GetComponent<DiceOption>();
  choicePanel_ = popUp.Find("Canvas/Panel");
}

// Offers the dice. With isTurnRepet set, the same player stays on, and the stored values and the
// count of doubles are kept; otherwise they are cleared and the turn moves on, with four seats
// from 3 back to 0.
void GamePlayManager::TurnManager() {
  if (!isTurnRepet) {
    diceStoreInList.clear();
    turnCounter = 0;
    last_wall_broken_token_pos = -1;
    if (TURN_INDEX == SeatedCount() - 1) {
      TURN_INDEX = 0;
      PlayerTurnDiceTrue(0);
    } else {
      ++TURN_INDEX;
      GetLog().Write("TURN CHEANG");
    }
  }
  Report({.kind = "turn"});
  DiceColliderTrue(TURN_INDEX);
  if (hooks.turnBegins) hooks.turnBegins(TURN_INDEX);

  if (!IsComputer(TURN_INDEX) && hooks.buzz) hooks.buzz();

  WinnerDisaid();
  if (hooks.restPoint) hooks.restPoint();
}

void GamePlayManager::DiceColliderTrue(int _playerId) {
  Player(_playerId).ShowTurnArrow(true);
  if (TapArea* tap = Seated(_playerId).diceTap) tap->SetEnabled(true);
  PlayerTurnDiceTrue(_playerId);
}

void GamePlayManager::DiceColliderFalse() {
  for (int i = 0; i < SeatedCount(); ++i) {
    Player(i).ShowTurnArrow(false);
    if (TapArea* tap = Seated(i).diceTap) tap->SetEnabled(false);
  }
}

void GamePlayManager::PlayerTurnDiceTrue(int _playerId) {
  Dice(_playerId).IncreaseAlphaOfUsedDice();
  DiceObject(_playerId).SetActive(true);
}

void GamePlayManager::PlayerTurnDiceFalse(int _playerId) { DiceObject(_playerId).SetActive(false); }

void GamePlayManager::PlayerDiceAlphLow(int _playerId, int _dice) {
  Dice(_playerId).DecreaseAlphaOfUsedDice(_dice);
}

Routine GamePlayManager::GenareteDiceValue() { return RollAndPlay(true); }

Routine GamePlayManager::TestingGenareteDiceValue() { return RollAndPlay(false); }

// Stores two values and, once the throw has had its time on screen, lets them be played. Without
// drawDice it takes DICE_ONE and DICE_TWO as DiceOne and DiceTwo left them.
Routine GamePlayManager::RollAndPlay(bool drawDice) {
  if (drawDice) {
    DICE_ONE = GetRandom().Range(1, 7, "dice");
    DICE_TWO = GetRandom().Range(1, 7, "dice");
  }
  diceStoreInList.push_back(DICE_ONE);
  diceStoreInList.push_back(DICE_TWO);
  Report({.kind = "throw"});
  if (hooks.thrown) hooks.thrown(DICE_ONE, DICE_TWO);
  Dice(TURN_INDEX).PlayDiceAnimation(DICE_ONE, DICE_TWO);
  co_await Wait(Paced(kThrowSeconds));

  // Doubles are counted before the penalty test, so the throw that brings turnCounter to
  // kPenaltyDoubles goes to the penalty and not to PerfomeDiceOnToken.
  if (DICE_ONE == DICE_TWO) {
    isTurnRepet = true;
    ++turnCounter;
    GetLog().Write("TURN AGAIN");
  }
  if (turnCounter == kPenaltyDoubles) {
    SkipTurnAndHigherTokenPutHome();
  } else {
    if (DICE_ONE == DICE_TWO) Tell(TableNews::Doubles);
    last_wall_broken_token_pos = -1;
    PerfomeDiceOnToken();
  }
}

void GamePlayManager::TurnInvok() { StartCoroutine(GenareteDiceValue()); }

// Call this before DiceTwo and GameStart: it also empties the list, so that a set throw starts
// without leftovers.
void GamePlayManager::DiceOne(int dv) {
  diceStoreInList.clear();
  DICE_ONE = dv;
}

void GamePlayManager::DiceTwo(int dv) { DICE_TWO = dv; }

void GamePlayManager::GameStart() {
  StartCoroutine(TestingGenareteDiceValue());
  DiceColliderFalse();
}

}  // namespace vorandel
