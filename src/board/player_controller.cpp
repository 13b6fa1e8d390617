/*
 * Keeps a seat's name, profile parts and tokens. SetProfile looks the parts up and the show
 * methods use the kept pointers, so it has to come before SetName for a name to reach the label; a
 * part that was not found is skipped.
 */
#include "board/player_controller.h"

#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace vorandel {

void PlayerController::SetProfile(GameObject& profile) {
  myProfile = &profile;
  GameObject* label = profile.Find("Text");
  nameLabel_ = label ? label->GetComponent<TextMesh>() : nullptr;
  turnArrow_ = profile.Find("Arrow_Turn_Indicator");
  winImage_ = profile.Find("Win_Image");
  turnPlate_ = profile.FindQuiet("Turn_Plate");
}

void PlayerController::SetName(const std::string& _name, const std::string& _plaseholderName) {
  // An empty _name with the placeholder "Computer" gives that name and nameTyped false; a single
  // space counts as typed.
  nameTyped = !_name.empty();
  playerName = nameTyped ? _name : _plaseholderName;
  if (nameLabel_) nameLabel_->SetText(playerName, !nameTyped);
}

void PlayerController::SetProfileText(const std::string& text) {
  if (nameLabel_) nameLabel_->SetText(text);
}

void PlayerController::ShowTurnArrow(bool shown) const {
  if (turnArrow_) turnArrow_->SetActive(shown);
}

void PlayerController::ShowWinImage(bool shown) const {
  if (winImage_) winImage_->SetActive(shown);
}

void PlayerController::ShowTurnPlate(bool shown) const {
  if (turnPlate_) turnPlate_->SetActive(shown);
}

TokenController& PlayerController::AddToken(GameObject& token) {
  TokenController& controller = *token.RequireChild(0).GetComponent<TokenController>();
  controller.FindParts();
  // Both lists grow together, so one token id indexes either.
  playerTokenList.push_back(&token);
  tokenControllers_.push_back(&controller);
  return controller;
}

void PlayerController::ClearTokens() {
  // Drops the pointers only; the token objects are not destroyed here.
  playerTokenList.clear();
  tokenControllers_.clear();
}

}  // namespace vorandel
