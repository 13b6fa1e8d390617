#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// About the game ("About_Panel"), opened from the settings panel: its name and version, and the
// licences of the fonts and libraries it comes with.
class AboutPanel : public PopUp {
 public:
  explicit AboutPanel(const ScreenPlaces& places);
  void Close() override;
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
