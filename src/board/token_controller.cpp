#include "board/token_controller.h"

#include <array>
#include <charconv>

#include "platform/game_object.h"
#include "platform/sprite.h"

namespace vorandel {

void TokenController::FindParts() {
  tap_ = Object().GetComponent<TapArea>();
  diceLabel_ = DiceText ? DiceText->GetComponent<TextMesh>() : nullptr;
}

void TokenController::PlaceLabel() {
  const float scale = Object().LocalScale().x;
  if (!DiceText || scale <= 0) return;
  // The rules push the two tokens of a shared cell apart along one axis; the label follows.
  const Vector3 at = Object().LocalPosition();
  Vector2 spot{0, kLabelRise};
  if (at.x != 0)
    spot = {at.x > 0 ? kLabelAside : -kLabelAside, 0};
  else if (at.y < 0)
    spot = {0, -kLabelRise};
  DiceText->SetLocalPosition({spot.x / scale, spot.y / scale, 0});
  DiceText->SetLocalScale(1 / scale);
}

void TokenController::SetDiceValue(std::span<const int> _dice) {
  diceList = ValueList(_dice.begin(), _dice.end());
  if (iconPlus) iconPlus->SetEnabled(false);
  if (!diceLabel_) return;
  // Written into a small buffer: labels are set on every offer, and values have two digits at most.
  std::array<char, 32> text{};
  size_t size = 0;
  const auto append = [&](int value) {
    char* const at = text.data() + size;
    size += static_cast<size_t>(std::to_chars(at, text.data() + text.size(), value).ptr - at);
  };
  if (!_dice.empty()) append(_dice[0]);
  if (_dice.size() == 2) {
    text[size++] = ',';
    append(_dice[1]);
  }
  PlaceLabel();
  diceLabel_->SetText({text.data(), size});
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
  // Every move takes the offer back from all four tokens: most of them were not offered. Only
  // here is the flag set, so it tells whether the frames are already asked for.
  if (offered == isEligibleToRoted) return;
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

void TokenController::SetLayer(std::string_view layer) {
  for (SpriteRenderer* r : {animChip_Sp, iconPlus, token_Sp})
    if (r) r->SetSortingLayerName(layer);
}

}  // namespace vorandel
