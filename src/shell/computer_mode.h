#pragma once

#include "platform/component.h"
#include "rules/computer_levels.h"

namespace vorandel {

class GameObject;

// The set-up panel of a game against the computer: two or four seats, the person's colour and
// how well the computer seats play (kept in the settings under kLevelKey).
// Its default names go into the local panel's name fields, which every game reads.
class ComputerMode : public Component {
 public:
  static ComputerMode* instince;

  GameObject* compureSelection = nullptr;
  GameObject* gamePlay = nullptr;  // the same object as UiManager::gamePlay
  int size = 0;                    // last seat count chosen; a reset keeps it
  bool isCheck = false;            // four seats were chosen
  ComputerLevel level = ComputerLevel::Easy;
  static constexpr const char* kLevelKey = "ComputerLevel";  // 0 Easy, 1 Normal, 2 Hard

  void TwoPlayer();
  void FourPlayer();
  void ColorSelect(int _colorNumber);
  // Chosen on the panel: remembered in the settings for the games to come.
  void LevelSelect(ComputerLevel chosen);
  void SetPlayer(int _size);
  void StartGame();
  void Back();
  void ResetComputerMoad();
  void ShowLevel();  // the marker over the chosen level's card

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace vorandel
