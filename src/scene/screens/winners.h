#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;

// The finishing order over the board ("Winner_Panel"): rows "0".."3", each with "Eclips/Text",
// which UiManager::SetWinnerPlayer fills, then "Play_Again" and "Home".
class Winners : public Screen {
 public:
  explicit Winners(const ScreenPlaces& places);
};

}  // namespace vorandel
