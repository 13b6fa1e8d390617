#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The main menu ("Main_Menu"): the title, the ways to play, the coins and the row of round
// buttons along the bottom. The back key on it asks whether to quit.
class MainMenu : public Screen {
 public:
  explicit MainMenu(const ScreenPlaces& places);
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
