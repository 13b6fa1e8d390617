#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The note of a new version over the main menu ("Main_Menu/UpDate_Panel"), which
// UiManager::GameUpdatePanel and ForceGameUpDateNote fill and show. It is never on the pop-up
// stack; the back key on it closes the pop-up opened last, as on the menu's other pop-ups.
class UpdateNote : public Screen {
 public:
  explicit UpdateNote(const ScreenPlaces& places);
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
