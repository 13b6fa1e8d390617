#pragma once

#include "shell/screen.h"

namespace vorandel {

struct ScreenPlaces;
class UiManager;

// How to play ("Question_Panel"): the rules in plain words, a paragraph each, in a scroll view
// that starts at the top each time the panel closes.
class QuestionPanel : public PopUp {
 public:
  explicit QuestionPanel(const ScreenPlaces& places);
  void Close() override;
  bool Back() override;

 private:
  UiManager& ui_;
};

}  // namespace vorandel
