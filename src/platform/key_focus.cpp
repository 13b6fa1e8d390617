#include "platform/key_focus.h"

#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vorandel {

void KeyFocus::OnEnable() {
  focus_ = defaultChoice;
  if (!Available(focus_)) Step(1);
  Input& input = GetScene().GetInput();
  input.AddKeyFocus(*this);
  input.RefreshKeyFocus();
}

void KeyFocus::OnDisable() {
  ringShown_ = false;  // its rings go with the dialog; the next showing places them again
  Input& input = GetScene().GetInput();
  input.RemoveKeyFocus(*this);
  input.RefreshKeyFocus();  // the dialog under it, if any, takes the keys again
}

void KeyFocus::OnDestroy() { GetScene().GetInput().RemoveKeyFocus(*this); }

bool KeyFocus::Available(size_t k) const {
  if (k >= choices.size()) return false;
  const Button* b = choices[k].button;
  return b && b->IsActiveAndEnabled() && b->interactable;
}

void KeyFocus::Step(int step) {
  const int n = static_cast<int>(choices.size());
  int at = static_cast<int>(focus_);
  for (int tried = 0; tried < n; ++tried) {
    at = ((at + step) % n + n) % n;
    if (Available(static_cast<size_t>(at))) break;
  }
  if (n > 0) focus_ = static_cast<size_t>(at);
}

Button* KeyFocus::Focused() const { return Available(focus_) ? choices[focus_].button : nullptr; }

bool KeyFocus::TakeKey(Key key) {
  // The forced update note, for one, hides a button: the focus never stays on a hidden one.
  if (!Available(focus_)) Step(1);
  Button* focused = Focused();
  if (!focused) return false;
  Scene& scene = GetScene();
  GameObject& object = focused->Object();
  if (scene.GetInput().TargetAt(scene, ScreenPointOf(object, GetDevice().ScreenSize())) != &object)
    return false;  // something lies over the dialog: the keys are not its
  switch (key) {
    case Key::Tab:
    case Key::Right:
    case Key::Down:
      Step(1);
      return true;
    case Key::BackTab:
    case Key::Left:
    case Key::Up:
      Step(-1);
      return true;
    case Key::Enter:
      // As a tap: not before the button takes taps, and never through to what lies below.
      if (scene.Time() >= focused->acceptTapsFrom) focused->Click();
      return true;
    default:
      return false;
  }
}

void KeyFocus::ShowRing(bool shown) {
  ringShown_ = shown && Focused();
  for (size_t k = 0; k < choices.size(); ++k)
    if (GameObject* ring = choices[k].ring) ring->SetActive(ringShown_ && k == focus_);
}

}  // namespace vorandel
