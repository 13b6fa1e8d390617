/*
 * Fills the pop-up with two values and plays the one clicked, for the player and token set
 * beforehand.
 */
#include "rules/dice_option.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/game_object.h"
#include "platform/ui.h"
#include "rules/dice_controller.h"
#include "rules/game_play_manager.h"

namespace vorandel {

namespace {

// The pop-up is filled on every choice a person makes: no string built for it.
void ShowNumber(Text* label, int value) {
  if (!label) return;
  // Room for any 32-bit int: the longest, -2147483648, takes 11 characters.
  std::array<char, 12> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  label->SetText({digits.data(), static_cast<size_t>(end - digits.data())});
}

}  // namespace

void DiceOption::SetValueToDiceOptionUI(int _oneDice, int _twoDice) {
  ShowNumber(diceOneText, _oneDice);
  ShowNumber(diceTwoText, _twoDice);
  diceOneInt = _oneDice;
  diceTwoInt = _twoDice;
}

void DiceOption::MoveWith(int value) {
  GamePlayManager* manager = GamePlayManager::instance;
  // Without a manager no move is made and the pop-up stays open.
  if (!manager) return;
  manager->MakeMove(playerId, tokenId, value);
  Object().SetActive(false);
}

}  // namespace vorandel
