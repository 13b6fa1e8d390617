#pragma once

#include <array>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/sprite.h"

namespace vorandel {

// A seat's pair of dice, on its "Dices" object: the tap that throws, the rolling animation,
// the dimming of dice already spent, the look of dice waiting for a throw, and the small faces
// at the seat's profile that keep its last throw in view until it throws again.
class DiceController : public Component {
 public:
  static constexpr double kFrameSeconds = 0.05;

  std::array<SpriteRenderer*, 2> dices{};
  std::vector<Sprite> diceAnimationSprites;
  std::array<Sprite, 6> normalDiceSprites;     // entry v - 1 shows v
  int FIRST_DICE = 0;                          // -1 once spent
  int SECOND_DICE = 0;                         // -1 once spent
  Sprite waitingSprite;                        // a die not thrown yet
  GameObject* tapHint = nullptr;               // shown while a person may throw; optional
  std::array<SpriteRenderer*, 2> lastThrow{};  // at the profile; optional

  // The tap area's handler. Only the tap area of the player to move is ever enabled.
  void OnDiceTap();
  void PlayDiceAnimation(int oneDiceValue, int twoDiceValue);
  Routine DiceAnimation(int oneDiceValue, int twoDiceValue);
  void IncreaseAlphaOfUsedDice();
  void DecreaseAlphaOfUsedDice(int diceValue);
  void DiceSpriteSetForGameReset();
  // The dice are offered: both show the waiting face, with the tap hint when `tappable`.
  void ShowWaiting(bool tappable);
  void HideTapHint();
  // No throw is coming (the game is over): the dice show the seat's last throw again.
  void ShowAtRest();

 protected:
  void Awake() override;
};

}  // namespace vorandel
