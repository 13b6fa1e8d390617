#pragma once

#include <array>

#include "board/game_numbers.h"
#include "platform/component.h"
#include "platform/input.h"
#include "rules/table/fixed_list.h"

namespace vorandel {

class Button;
class GameObject;
class GamePlayManager;

// Play by keyboard beside the taps. Space or Enter throws the dice offered to a person; Tab
// (Shift+Tab backwards) and the arrow keys move a focus ring over the offered tokens, and Enter
// picks the focused one; 1 and 2 pick the first or second value on the two-value pop-up. Each
// key calls what a tap on the same thing calls, and only where such a tap would reach it: never
// through a panel, pop-up or ad lying over it. A focused text field keeps the keys to itself.
class KeyboardPlay : public Component {
 public:
  // Looks for keys in the frames that bring input; once a key has been used, it also keeps the
  // focus on what is offered in the frames that come anyway.
  KeyboardPlay() { SetUpdatingOnInput(true); }

  GameObject* focusRing = nullptr;        // shown around the focused token
  std::array<Button*, 2> popUpButtons{};  // the two-value pop-up's first and second value

  // The token of the player to move that has the focus, or -1 while none is shown.
  int FocusedToken() const { return ringShown_ ? focus_ : -1; }

 protected:
  void Update(float dt) override;

 private:
  using Offer = FixedList<int, kTokensPerPlayer>;

  // The tokens of the player to move that a tap would choose now, by token id: offered, and
  // with nothing lying over them.
  Offer OfferedTokens(const GamePlayManager& game);
  void Press(GamePlayManager& game, Key key);
  void Throw(GamePlayManager& game);
  void Choose(GamePlayManager& game, int tokenId);
  void MoveFocus(const Offer& offer, int step);
  void PickValue(size_t button);
  // Whether a tap on `object` would meet UI lying over it instead.
  bool Covered(const GameObject& object);
  void PlaceRing(GamePlayManager& game, const Offer& offer);

  int focus_ = -1;          // the token wanted, kept while the offer pauses within a turn
  int focusTurn_ = -1;      // the player index it belongs to
  bool following_ = false;  // the keys were used: each new offer gets the focus at once
  bool ringShown_ = false;
};

// Adds the keyboard play to `managers`, its focus ring to `boardFrame` (above the tokens), and
// connects it to the two-value pop-up `choicePopUp`.
void AddKeyboardPlay(GameObject& managers, GameObject& boardFrame, GameObject& choicePopUp);

}  // namespace vorandel
