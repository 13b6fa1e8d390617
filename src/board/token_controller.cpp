#include "board/token_controller.h"

#include <utility>

#include "platform/game_object.h"
#include "platform/sprite.h"

namespace vorandel {

void TokenController::FindParts() {
  tap_ = Object().GetComponent<TapArea>();
  diceLabel_ = DiceText ? DiceText->GetComponent<TextMesh>() : nullptr;
}

void TokenController::SetDiceValue(std::span<const int> _dice) {
  diceList = ValueList(_dice.begin(), _dice.end());
  if (iconPlus) iconPlus->SetEnabled(false);
  std::string text;
  if (_dice.size() == 2)
    text = std::to_string(_dice[0]) + "," + std::to_string(_dice[1]);
  else if (!_dice.empty())
    text = std::to_string(_dice[0]);
  if (diceLabel_) diceLabel_->SetText(std::move(text));
}

void TokenController::ClearTextOnToken() {
  if (diceLabel_) diceLabel_->SetText("");
  if (iconPlus) iconPlus->SetEnabled(true);
}

void TokenController::OnTokenTap() {
  if (!isEligibleToRoted || !onChosen) return;
  // A copy: the move clears this token's list while it runs.
  const ValueList dice = diceList;
  onChosen(tokenId, myPlayerId, dice);
}

void TokenController::SetOffered(bool offered) {
  isEligibleToRoted = offered;
  SetUpdating(offered);
}

void TokenController::Awake() {
  if (auto* tap = Object().GetComponent<TapArea>()) tap->onTap = [this] { OnTokenTap(); };
}

void TokenController::Start() {
  SetOffered(false);
  if (animChip) animChip->SetActive(false);
}

void TokenController::Update(float dt) {
  if (isEligibleToRoted && animChip) animChip->Rotate(kSpinDegreesPerSecond * dt);
}

void TokenController::SetLayer(const std::string& layer) {
  for (SpriteRenderer* r : {animChip_Sp, iconPlus, token_Sp})
    if (r) r->SetSortingLayerName(layer);
}

}  // namespace vorandel
