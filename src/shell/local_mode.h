#pragma once

#include "platform/component.h"

namespace vorandel {

class GameObject;

// The local set-up panel: how many people share the device and their names.
class LocalMode : public Component {
 public:
  LocalMode() { SkipsUpdates(); }
  static LocalMode* instince;

  GameObject* localSelection = nullptr;
  GameObject* gamePlay = nullptr;  // the same object as UiManager::gamePlay
  int size = 0;                    // last count chosen: 2, 3 or 4; 0 after a reset
  bool isCheck = false;            // three or four were chosen

  void TwoPlayer();
  void ThreePlayer();
  void FourPlayer();
  void StartGame();
  void Back();
  void ResetLocalMode();
  void StringEmpty();
  // Markers, visible rows, the place of row THREE and the default names for 2, 3 or 4.
  void SetInputFild(int _size);

 protected:
  void Start() override { instince = this; }
  void OnDestroy() override;
};

}  // namespace vorandel
