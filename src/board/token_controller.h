#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "rules/table/moveble_token.h"

namespace vorandel {

class GameObject;
class SpriteRenderer;
class TapArea;
class TextMesh;

// A token's state, on its picture "Token_Sprites" (child 0 of the token object, which is what
// moves over the board). The picture also carries the body sprite and the tap area.
class TokenController : public Component {
 public:
  static constexpr float kSpinDegreesPerSecond = 500;
  // Where the values stand, in the token's units (the picture's scale undone, so that they read
  // alike on a token alone and on one of a pair): above a token alone on its cell; for one
  // pushed aside on a shared cell, out on its own side, clear of its partner's.
  static constexpr float kLabelRise = 0.33f, kLabelAside = 0.4f;

  int tokenId = 0;
  int myPlayerId = 0;
  int tokenGlobalIndex = -1;  // board cell, -1 in the nest
  int tokenLocalIndex = -1;   // along the owner's path, -1 in the nest, 71 home
  SpriteRenderer* iconPlus = nullptr;
  SpriteRenderer* animChip_Sp = nullptr;
  SpriteRenderer* token_Sp = nullptr;
  GameObject* animChip = nullptr;
  bool isEligibleToRoted = false;  // offered for a tap: highlighted and spinning (SetOffered)
  GameObject* DiceText = nullptr;  // its children, if any, are copies drawn as the outline
  ValueList diceList;
  // Where a tap on an offered token goes: the rules, which the scene names when it is built.
  std::function<void(int tokenId, int playerId, std::span<const int> dice)> onChosen;
  std::string normalLayerName = "Player";
  std::string movingLayerName = "PlayerMoving";

  void SetMyID(int _myId) { tokenId = _myId; }
  // Finds the tap area and the value label once, when the token joins its player: the rules
  // use them on every move.
  void FindParts();
  TapArea* GetTapArea() const { return tap_; }
  // Offered for a tap or no longer: its chip spins, a step each frame, only while offered.
  void SetOffered(bool offered);
  bool IsAtNest() const { return tokenLocalIndex == -1; }
  bool IsOutOfNest() const { return tokenLocalIndex != -1; }
  // Writes the values on the token: the first one, or "a,b" for exactly two.
  void SetDiceValue(std::span<const int> _dice);
  // Places and sizes the label for where the picture stands now.
  void PlaceLabel();
  void ClearTextOnToken();
  void SetTokenLayerToMoving() { SetLayer(movingLayerName); }
  void SetTokenLayerToNormal() { SetLayer(normalLayerName); }
  // The tap area's handler: only an offered token answers.
  void OnTokenTap();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

 private:
  void SetLayer(std::string_view layer);

  TapArea* tap_ = nullptr;         // on the picture
  TextMesh* diceLabel_ = nullptr;  // on DiceText
};

}  // namespace vorandel
