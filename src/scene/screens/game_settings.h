#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The game's settings pop-out ("Setting_Pop_Out"): the sound and vibration switches rest under
// the settings button and fold out from it, in a column below it or a row to its left (as
// UiManager::settingsFoldDown says); its "Cencel" then covers the button.
class GameSettings : public Screen {
 public:
  explicit GameSettings(const ScreenPlaces& places);
  void Open() override;
  void Close() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
