#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// "Leave Vorandel?" ("Quit_Panel"), asked by the back key on the main menu.
class QuitDialog : public Screen {
 public:
  explicit QuitDialog(const ScreenPlaces& places);
  void Open() override;
  void Close() override;
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
