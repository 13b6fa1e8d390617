#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// "Leave Vorandel?" ("Quit_Panel"), asked by the back key on the main menu.
class QuitDialog : public PopUp {
 public:
  explicit QuitDialog(const ScreenPlaces& places);
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
