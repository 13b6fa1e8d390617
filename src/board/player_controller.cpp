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

TokenController& PlayerController::Token(int tokenId) const {
  if (cachedTokens_ != playerTokenList) {
    cachedTokens_ = playerTokenList;
    cachedControllers_.clear();
    for (GameObject* token : playerTokenList)
      cachedControllers_.push_back(token->GetChild(0)->GetComponent<TokenController>());
  }
  return *cachedControllers_[static_cast<size_t>(tokenId)];
}

}  // namespace vorandel
