#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// The player's figures ("Statistics_Panel"): games with friends, games against each computer
// level, and the dice. Statistics::FillPanel writes the values each time it opens.
class StatisticsPanel : public PopUp {
 public:
  explicit StatisticsPanel(const ScreenPlaces& places);
  void Open() override;
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
