#include "rules/dice_option.h"

#include <string>

#include "platform/game_object.h"
#include "platform/ui.h"
#include "rules/dice_controller.h"
#include "rules/game_play_manager.h"

namespace vorandel {

void DiceOption::SetValueToDiceOptionUI(int _oneDice, int _twoDice) {
  if (diceOneText) diceOneText->SetText(std::to_string(_oneDice));
  if (diceTwoText) diceTwoText->SetText(std::to_string(_twoDice));
  diceOneInt = _oneDice;
  diceTwoInt = _twoDice;
}

void DiceOption::MoveWith(int value) {
  GamePlayManager* manager = GamePlayManager::instance;
  if (!manager) return;
  manager->MakeMove(playerId, tokenId, value);
  Object().SetActive(false);
}

}  // namespace vorandel
