#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// "Leave this game?" ("Ask_For_Confirmation") over the game: leaving forgets the kept game.
class LeaveDialog : public PopUp {
 public:
  explicit LeaveDialog(const ScreenPlaces& places);
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
