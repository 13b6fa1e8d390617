#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The main menu's settings panel ("Setting_Panel"): the sound and vibration switches, which slide
// apart as it opens, the game's speed, the language and the privacy policy. The menu's buttons
// under it hide while it shows.
class SettingsPanel : public PopUp {
 public:
  explicit SettingsPanel(const ScreenPlaces& places);
  void Open() override;
  void Close() override;  // when the switches have slid back
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
