#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The buttons over the board ("Game_Play_Canvas"): back to the menu, at the top left, and the
// settings pop-out's button, at the top right. The back key closes the two-value pop-up first,
// then asks whether to leave.
class GameScreen : public Screen {
 public:
  explicit GameScreen(const ScreenPlaces& places);
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
