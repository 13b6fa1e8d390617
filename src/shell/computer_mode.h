#pragma once

#include "platform/component.h"

namespace vorandel {

class GameObject;

// The set-up panel of a game against the computer: two or four seats and the person's colour.
// Its default names go into the local panel's name fields, which every game reads.
class ComputerMode : public Component {
 public:
  static ComputerMode* instince;

  GameObject* compureSelection = nullptr;
  GameObject* gamePlay = nullptr;  // the same object as UiManager::gamePlay
  int size = 0;                    // last seat count chosen; a reset keeps it
  bool isCheck = false;            // four seats were chosen

  void TwoPlayer();
  void FourPlayer();
  void ColorSelect(int _colorNumber);
  void SetPlayer(int _size);
  void StartGame();
  void Back();
  void ResetComputerMoad();

 protected:
  void Start() override {
    if (!instince) instince = this;
  }
  void OnDestroy() override;
};

}  // namespace vorandel
