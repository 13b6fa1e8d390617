#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The set-up of a game against the computer ("Computer_Mode"): two or four seats, the
// person's colour and the computer's level. The back key goes back to the menu and keeps the
// choices.
class ComputerSetUp : public Screen {
 public:
  explicit ComputerSetUp(const ScreenPlaces& places);
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
