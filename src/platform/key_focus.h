#pragma once

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/input.h"

namespace vorandel {

class Button;

// A dialog's buttons as the keyboard reaches them, on the dialog's own object: Tab, Shift+Tab and
// the arrow keys move the focus from button to button, and Enter clicks the focused one, as a
// tap on it would. Each time the dialog is shown the focus starts on its default button, and
// while the keyboard is in use (Input::KeyboardInUse) a ring stands round the focused one. Only
// the topmost dialog shown takes these keys, and only while a tap on its focused button would
// reach it (nothing lies over it); the keys it takes go no further.
class KeyFocus : public Component {
 public:
  struct Choice {
    Button* button = nullptr;
    GameObject* ring = nullptr;  // shown round the button while it has the focus
  };
  std::vector<Choice> choices;  // in Tab order
  size_t defaultChoice = 0;     // where the focus starts: the button that Enter answers at once

  // The focused button, or null when none of the choices is shown.
  Button* Focused() const;
  bool RingShown() const { return ringShown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Input;
  // Whether `key` was this dialog's: moved the focus or answered the focused button.
  bool TakeKey(Key key);
  void ShowRing(bool shown);
  bool Available(size_t k) const;  // shown and taking taps
  void Step(int step);             // to the next available choice that way, round

  size_t focus_ = 0;
  bool ringShown_ = false;
};

}  // namespace vorandel
