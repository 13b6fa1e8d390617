#pragma once

#include "platform/component.h"

namespace vorandel {

class Button;
class Text;

// The two-button pop-up on which a person picks which of two values a token uses.
class DiceOption : public Component {
 public:
  Text* diceOneText = nullptr;
  Text* diceTwoText = nullptr;
  int diceOneInt = 0;
  int diceTwoInt = 0;
  int playerId = 0;
  int tokenId = 0;
  // The pop-up's x: it puts the pop-up away and leaves the tokens offered (the back key presses
  // it too).
  Button* closeButton = nullptr;

  void SetValueToDiceOptionUI(int _oneDice, int _twoDice);
  void SetPLayerIdAndTokenId(int _playerId, int _tokenId) {
    playerId = _playerId, tokenId = _tokenId;
  }
  void DiceOneButtonClick() { MoveWith(diceOneInt); }
  void DiceTwoButtonClick() { MoveWith(diceTwoInt); }

 private:
  void MoveWith(int value);
};

}  // namespace vorandel
