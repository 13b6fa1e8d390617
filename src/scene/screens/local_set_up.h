#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The set-up of a game with friends ("Local_Mode"): two, three or four players and their
// names, each beside its seat's colour. The back key goes back to the menu and keeps the choices.
class LocalSetUp : public Screen {
 public:
  explicit LocalSetUp(const ScreenPlaces& places);
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
