#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace vorandel {

// The root of a UI tree: 480 x 854 reference units, scaled to fit the screen.
// Canvas units have their origin at the lower-left corner and y up.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 480, kReferenceHeight = 854;
  int sortingOrder = 0;
  // A world canvas hangs in the world like a sprite: its rectangle is its RectTransform's size
  // centred on the object, and one reference unit is `worldUnitsPerReference` world units.
  // It still draws and takes taps with the UI, above every world layer.
  bool worldSpace = false;
  float worldUnitsPerReference = 0.01f;
  // Pixels per reference unit and the canvas size in reference units for a screen.
  static float ScaleFor(int widthPx, int heightPx);
};

// Placement of a UI object inside its parent's rectangle, as anchors, pivot and size.
// The object's local position is the pivot's offset from the anchor point, in reference units.
// A UI object without one fills its parent.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
  void Stretch() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}; }
};

struct UiRect {
  Vector2 min, max;  // in the element's own frame, whose origin is its pivot
  Vector2 Size() const { return max - min; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Layout of UI elements for a screen size: the element's rectangle and its matrix to pixels.
struct UiPlacement {
  bool valid = false;  // false when the object is not under a canvas
  UiRect rect;
  Affine toScreen;  // element frame -> screen pixels (y down)
};
UiPlacement PlaceUi(const GameObject& object, int widthPx, int heightPx);
// The same for a child of a UI object from the parent's placement, without walking up to the
// canvas again (a child that is a canvas itself is placed by PlaceUi).
UiPlacement PlaceUiChild(const UiPlacement& parent, const GameObject& child);

// The shown canvases under `root`, in the order they are drawn (by sorting order, then tree).
std::vector<GameObject*> CanvasesInDrawOrder(GameObject& root);

// The component base for UI elements that draw or take taps.
class UiElement : public Component {
 public:
  bool raycastTarget = true;  // stops taps from reaching what lies below
};

class Image : public UiElement {
 public:
  // The shape (width / height) the image keeps: its rectangle shrinks about its pivot to the
  // largest of that shape inside the one its RectTransform gives, so that a picture is not
  // stretched by the screen's shape. 0 keeps the rectangle as given.
  float keepAspect = 0;
  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite);
  const Color& GetColor() const { return color_; }
  void SetColor(Color color);

 private:
  Sprite sprite_;  // none: a plain rectangle of the colour
  Color color_{};
};

enum class Align { Start, Center, End };

class Text : public UiElement {
 public:
  Text() { raycastTarget = false; }
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  // The text and whether it is shown in the player's language (off for a player's own words).
  void SetText(std::string_view text, bool inLanguage);
  const Color& GetColor() const { return color_; }
  void SetColor(Color color);
  float fontSize = 24;  // reference units
  bool bold = false;
  bool wrap = true;
  // When on, the text is drawn on one line that fits the rectangle's width: shrunk from
  // fontSize as far as minFontSize (unset: fontSize), then, when still too wide, cut after a
  // whole character and ended with "…". `wrap` is then ignored.
  bool shrinkToFit = false;
  float minFontSize = 0;  // reference units
  Align horizontal = Align::Center;
  Align vertical = Align::Center;
  // Shown in the player's language (Scene::Shown); off for what a player typed.
  bool translated = true;
  std::string translationContext;  // for an English text that has two meanings

 private:
  std::string text_;
  Color color_{0.1f, 0.1f, 0.12f, 1};
};

class Button : public UiElement {
 public:
  // Replaces the tap handler.
  void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  bool HasOnClick() const { return static_cast<bool>(onClick_); }
  bool interactable = true;
  // Taps before this scene time are ignored: a button that has just appeared under a finger
  // must not take the second tap of a double tap meant for what stood there.
  double acceptTapsFrom = 0;
  void Click();

 private:
  std::function<void()> onClick_;
};

// A one-line text entry: focus on tap, UTF-8 typing, whole-character backspace, a character
// limit, control characters refused, and a placeholder shown while the text is empty. A
// character is a grapheme cluster (see utf8.h): what a player sees as one.
class InputField : public UiElement {
 public:
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  int characterLimit = 0;  // in grapheme clusters; 0: no limit

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);  // filtered by the same rules as typing
  void Insert(std::string_view utf8);
  void Backspace();
  bool Focused() const;
  std::function<void(const std::string&)> onValueChanged;

 protected:
  void Start() override { Refresh(); }
  void OnDisable() override;

 private:
  friend class Input;
  void Refresh();  // what is shown: text with caret, or the placeholder
  void Changed();
  std::string text_;
};

// A vertical scroll view: `content` moves up inside `viewport`, which clips it.
class ScrollView : public UiElement {
 public:
  GameObject* viewport = nullptr;
  GameObject* content = nullptr;
  void ScrollBy(float dy);  // reference units, positive scrolls down
};

}  // namespace vorandel
