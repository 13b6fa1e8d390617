#pragma once

#include <string>
#include <vector>

#include "board/global_positions.h"
#include "platform/component.h"

namespace vorandel {

class GameObject;
class TextMesh;
class TokenController;

// One seat's player: its id in the running game, its path and nest, its four tokens.
// The seat object holds the profile panel as child 0 and the dice object "Dices" as child 1.
class PlayerController : public Component {
 public:
  int playerId = 0;
  // References to the shared board tables of this seat, set for each game.
  const SeatPoints* playerTokenNestPosition = nullptr;
  const SeatPoints* playerTokenLastPosition = nullptr;
  std::vector<GameObject*> playerTokenList;  // token objects by token id
  const GlobalPath* myGlobalPath = nullptr;
  GameObject* myProfile = nullptr;  // set through SetProfile
  std::string playerName;
  // The player typed the name: it is shown as typed in every language, where a placeholder
  // name, the game's own, is shown in the player's language.
  bool nameTyped = false;
  bool isWin = false;
  int colour = -1;  // the colour its tokens wear; -1 while it sits in no game

  // The profile panel with its name label "Text", its turn arrow, its finished badge and the
  // lit plate of the player to move ("Turn_Plate", optional), found here once: they are shown
  // and hidden on every turn.
  void SetProfile(GameObject& profile);
  void PlayerSetMyId(int _myId) { playerId = _myId; }
  void SetPlayerGlobalPathSet(const GlobalPath& _myPath) { myGlobalPath = &_myPath; }
  void SetPlayerTokenNestPosition(const SeatPoints& _TokenInitialPosition) {
    playerTokenNestPosition = &_TokenInitialPosition;
  }
  void SetPlayerTokenLastPosition(const SeatPoints& _TokenLastPosition) {
    playerTokenLastPosition = &_TokenLastPosition;
  }
  // An empty typed name falls back to the placeholder; either way the profile shows it.
  void SetName(const std::string& _name, const std::string& _plaseholderName);
  // Shows `text` on the profile's name label.
  void SetProfileText(const std::string& text);
  // The profile's "Arrow_Turn_Indicator" and "Win_Image".
  void ShowTurnArrow(bool shown) const;
  void ShowWinImage(bool shown) const;
  void ShowTurnPlate(bool shown) const;

  // Appends a token object to playerTokenList and returns its controller (on the picture, child
  // 0), which finds its parts here; ClearTokens empties the list. The controllers are kept at hand.
  TokenController& AddToken(GameObject& token);
  void ClearTokens();
  // The controller on the picture of token `tokenId` (child 0 of the token object).
  TokenController& Token(int tokenId) const {
    return *tokenControllers_[static_cast<size_t>(tokenId)];
  }
  int PathCell(int localIndex) const { return (*myGlobalPath)[static_cast<size_t>(localIndex)]; }

 private:
  // By token id, like playerTokenList: the rules ask for them all the time.
  std::vector<TokenController*> tokenControllers_;
  TextMesh* nameLabel_ = nullptr;
  GameObject* turnArrow_ = nullptr;
  GameObject* winImage_ = nullptr;
  GameObject* turnPlate_ = nullptr;
};

}  // namespace vorandel
