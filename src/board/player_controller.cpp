#include "board/player_controller.h"

#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace vorandel {

void PlayerController::SetName(const std::string& _name, const std::string& _plaseholderName) {
  playerName = _name.empty() ? _plaseholderName : _name;
  SetProfileText(playerName);
}

void PlayerController::SetProfileText(const std::string& text) {
  if (!myProfile) return;
  if (GameObject* label = myProfile->Find("Text"))
    if (auto* t = label->GetComponent<TextMesh>()) t->SetText(text);
}

void PlayerController::ShowOnProfile(const char* child, bool shown) {
  if (!myProfile) return;
  if (GameObject* o = myProfile->Find(child)) o->SetActive(shown);
}

void PlayerController::AddToken(GameObject& token) {
  playerTokenList.push_back(&token);
  tokenControllers_.push_back(token.RequireChild(0).GetComponent<TokenController>());
}

void PlayerController::ClearTokens() {
  playerTokenList.clear();
  tokenControllers_.clear();
}

}  // namespace vorandel
