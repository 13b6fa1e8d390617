#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/math.h"

namespace vorandel {

class Scene;
class InputField;
class GameObject;
class KeyFocus;

// Keys other than text. BackTab is Tab with Shift held; the digits are the main row's or the
// keypad's. Escape is the back key pressed on a keyboard: it reaches the game as the back key
// (BackKeyDown), never among KeysDown.
enum class Key {
  Backspace,
  Enter,
  Space,
  Tab,
  BackTab,
  Left,
  Right,
  Up,
  Down,
  Digit1,
  Digit2,
  Escape
};

// Input gathered between frames and delivered at the start of the next one.
// Positions are screen pixels, origin top-left.
class Input {
 public:
  void QueueTap(Vector2 pixel);
  void QueueBack();
  void QueueText(std::string utf8);
  void QueueKey(Key key);
  // A drag or wheel over a scroll view; positive dy moves the content up (scrolls down).
  void QueueScroll(Vector2 pixel, float dyPixels);

  // The back key (Escape, or Android's back key) went down in this frame.
  bool BackKeyDown() const { return backDown_; }
  // Something drawn over the whole game (a service's full-screen card) may take the back key
  // first, as a phone's own screens do: when this returns true the game never sees that press.
  std::function<bool()> backInterceptor;

  InputField* Focused() const { return focused_; }
  void Focus(InputField* field);
  bool WantsTextInput() const { return focused_ != nullptr; }
  // The keys that went down in this frame, in order, while no text field had the focus: a focused
  // field keeps every key to itself (Tab and Shift+Tab move it to the next field or the one
  // before), and the topmost dialog those it answers (KeyFocus).
  const std::vector<Key>& KeysDown() const { return keysDown_; }
  // From a key until the next tap: a focus that only a keyboard player needs, such as the ring
  // round a dialog's button, shows only then.
  bool KeyboardInUse() const { return keyboardInUse_; }

  // The dialogs shown that take keys, each registered while it is shown.
  void AddKeyFocus(KeyFocus& dialog);
  void RemoveKeyFocus(KeyFocus& dialog);
  // The one drawn on top of the others, or null.
  KeyFocus* TopKeyFocus() const;
  // The ring stands in the topmost dialog while the keyboard is in use, in no other.
  void RefreshKeyFocus();
  bool HasPending() const { return !events_.empty(); }

  // Called by the scene at the start and the end of each frame.
  void Dispatch(Scene& scene);
  void EndFrame() {
    backDown_ = false;
    keysDown_.clear();
  }

  // What a tap at `pixel` reaches, without delivering it (for tests and tools).
  GameObject* TargetAt(Scene& scene, Vector2 pixel) const;
  // Whether UI lies at `pixel`, so that a tap there never reaches the world below.
  bool UiAt(Scene& scene, Vector2 pixel) const;

 private:
  struct Event {
    enum class Kind { Tap, Back, Text, Key, Scroll } kind;
    Vector2 pixel{};
    std::string text;
    Key key = Key::Enter;
    float dy = 0;
  };
  void DeliverTap(Scene& scene, Vector2 pixel);
  void DeliverKey(Key key);
  void DeliverBack();
  // Tab in a text field: the focus goes to the next field of its canvas shown (or, with `step`
  // -1, the one before), round.
  void FocusNextField(int step);

  std::vector<Event> events_;
  std::vector<Key> keysDown_;
  bool backDown_ = false;
  InputField* focused_ = nullptr;
  std::vector<KeyFocus*> dialogs_;
  bool keyboardInUse_ = false;
};

// Where a tap on the centre of `object` lands: a UI element's rectangle, or a world object's
// tap area (or its origin).
Vector2 ScreenPointOf(const GameObject& object, Size screen);

}  // namespace vorandel
