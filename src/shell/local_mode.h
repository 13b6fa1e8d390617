#pragma once

#include <array>

#include "board/game_numbers.h"
#include "platform/component.h"

namespace vorandel {

class GameObject;

// The local set-up panel: how many people share the device and their names.
class LocalMode : public Component {
 public:
  static LocalMode* instince;
  // The name rows under "InPutFild", one per board position.
  static constexpr std::array<const char*, kSeats> kRows{"ONE", "TWO", "THREE", "FOUR"};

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
  // The default name of row `row` ("ONE".."FOUR"), shown while its field is empty.
  void SetPlaceholder(const char* row, const char* name);

 protected:
  void Start() override { instince = this; }
  void OnDestroy() override;
};

}  // namespace vorandel
