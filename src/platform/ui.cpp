/*
 * Works out where UI elements lie on a screen and carries out changes to images, texts, buttons,
 * input fields and scroll views. A placement starts at the nearest canvas above an element and is
 * handed down from parent to child, each step using the rectangle and matrix of the one before.
 * The setters of images and texts return early on an equal value, so that the scene is marked
 * changed only for a real difference.
 */
#include "platform/ui.h"

#include <algorithm>
#include <vector>

#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/utf8.h"

namespace vorandel {

// The smaller ratio wins, so that the whole reference area fits: 960 x 1920 pixels give min(2,
// 2.25) = 2, a canvas of 480 x 960 units.
float Canvas::ScaleFor(int widthPx, int heightPx) {
  return std::min(widthPx / kReferenceWidth, heightPx / kReferenceHeight);
}

// The child's placement from its parent's: the anchors pick a point (or an area) of the parent's
// rectangle, the local position offsets the pivot from it.
UiPlacement PlaceUiChild(const UiPlacement& parent, const GameObject& child) {
  UiPlacement p;
  p.valid = true;
  const Vector2 pmin = parent.rect.min, psize = parent.rect.Size();
  Vector2 pivotAt, size, pivot{0.5f, 0.5f};
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    const Vector2 amin{pmin.x + psize.x * rt->anchorMin.x, pmin.y + psize.y * rt->anchorMin.y};
    const Vector2 amax{pmin.x + psize.x * rt->anchorMax.x, pmin.y + psize.y * rt->anchorMax.y};
    pivot = rt->pivot;
    // With equal anchors the span is 0 and sizeDelta is the whole size; a span of 480 with a delta
    // of -40 gives 440.
    size = (amax - amin) + rt->sizeDelta;
    pivotAt = {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
  } else {
    size = psize;
    pivotAt = {pmin.x + psize.x * 0.5f, pmin.y + psize.y * 0.5f};
  }
  // Comes after pivotAt is fixed, so the pivot stays put: 200 x 100 with a keepAspect of 1 becomes
  // 100 x 100.
  if (const auto* image = child.GetComponent<Image>(); image && image->keepAspect > 0) {
    if (size.x > size.y * image->keepAspect)
      size.x = size.y * image->keepAspect;
    else
      size.y = size.x / image->keepAspect;
  }
  const Vector3 lp = child.LocalPosition();
  p.toScreen = parent.toScreen * Affine::Trs({pivotAt.x + lp.x, pivotAt.y + lp.y, 0},
                                             child.LocalRotation(), child.LocalScale());
  // Measured from the pivot, so that rotation and scale act about it: a width of 100 with pivot.x
  // 0.25 runs from -25 to 75.
  p.rect.min = {-size.x * pivot.x, -size.y * pivot.y};
  p.rect.max = {size.x * (1 - pivot.x), size.y * (1 - pivot.y)};
  return p;
}

UiPlacement PlaceUi(const GameObject& object, int widthPx, int heightPx) {
  std::vector<const GameObject*> chain;
  const GameObject* canvas = nullptr;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) {
      canvas = o;
      break;
    }
    chain.push_back(o);
  }
  // The default result has valid false. Refusing a screen without area also keeps a zero scale out
  // of the divisions below.
  if (!canvas || widthPx <= 0 || heightPx <= 0) return {};
  UiPlacement p;
  p.valid = true;
  if (const Canvas& c = *canvas->GetComponent<Canvas>(); c.worldSpace) {
    const auto* rt = canvas->GetComponent<RectTransform>();
    const Vector2 half = rt ? rt->sizeDelta * 0.5f
                            : Vector2{Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2};
    p.rect = {{-half.x, -half.y}, half};
    const float k = c.worldUnitsPerReference;
    // Applied from the right: reference units to world units, then the canvas's place in the
    // world, then the camera.
    p.toScreen = WorldCamera::WorldToScreen(widthPx, heightPx) * canvas->WorldMatrix() *
                 Affine{k, 0, 0, k, 0, 0};
  } else {
    const float s = Canvas::ScaleFor(widthPx, heightPx);
    const Vector2 half{widthPx / s / 2, heightPx / s / 2};
    p.rect = {{-half.x, -half.y}, half};
    // Units have y up, pixels y down, hence -s: with s = 2 and 1920 pixels of height, the top edge
    // at y 480 lands on -960 + 960 = 0.
    p.toScreen = {s, 0, 0, -s, widthPx / 2.f, heightPx / 2.f};
  }
  // The chain was gathered upwards, so it is walked backwards; for the canvas itself it is empty
  // and p stays as it is.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = PlaceUiChild(p, **it);
  return p;
}

std::vector<GameObject*> CanvasesInDrawOrder(GameObject& root) {
  std::vector<GameObject*> canvases;
  auto collect = [&](GameObject& o, auto& self) -> void {
    if (!o.ActiveSelf()) return;
    // The search stops at a canvas, so one nested inside another is not listed.
    if (o.GetComponent<Canvas>()) {
      canvases.push_back(&o);
      return;
    }
    for (auto& c : o.Children()) self(*c, self);
  };
  collect(root, collect);
  std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  return canvases;
}

void Image::SetSprite(Sprite sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  GetScene().MarkChanged();
}

void Image::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  GetScene().MarkChanged();
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  GetScene().MarkChanged();
}

void Text::SetText(std::string_view text, bool inLanguage) {
  // Marked here because SetText below marks nothing when the words stay the same.
  if (translated != inLanguage) {
    translated = inLanguage;
    GetScene().MarkChanged();
  }
  SetText(text);
}

void Text::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  GetScene().MarkChanged();
}

void Button::Click() {
  if (!interactable || !onClick_) return;
  // Copy first: the handler may replace itself.
  auto handler = onClick_;
  handler();
}

// ---- Text entry -------------------------------------------------------------------------

// The limit counts grapheme clusters, so that a flag or an accented letter typed as two code
// points is one character, and cuts only between them: a mark typed after the last character
// still joins it, and a cluster that would pass the limit is left out whole.
void InputField::Insert(std::string_view utf8) {
  const std::string typed = TypeableText(utf8);
  if (typed.empty()) return;
  std::string joined = text_ + typed;
  if (characterLimit > 0)
    joined.resize(CutToGraphemes(joined, static_cast<size_t>(characterLimit)).size());
  // A text already past a lowered limit keeps what it has.
  if (joined.size() <= text_.size()) return;
  text_ = std::move(joined);
  Changed();
}

void InputField::SetText(std::string_view text) {
  // Emptied first, so that Insert measures the new text alone against the limit. Insert reports
  // any text that gets in, even one equal to the old; the last line reports a field that went from
  // filled to empty.
  const std::string before = text_;
  text_.clear();
  Insert(text);
  if (text_.empty() && !before.empty()) Changed();
}

void InputField::Backspace() {
  if (text_.empty()) return;
  text_.erase(LastGraphemeStart(text_));
  Changed();
}

bool InputField::Focused() const { return GetScene().GetInput().Focused() == this; }

void InputField::OnDisable() {
  if (Focused()) GetScene().GetInput().Focus(nullptr);
}

// The caret goes only into the shown component, never into text_. IsDestroyed is tested first, so
// that focus is not asked about for the caret of a destroyed object.
void InputField::Refresh() {
  if (textComponent) textComponent->translated = false;  // the player's own words
  if (textComponent)
    textComponent->SetText(text_ + (Object().IsDestroyed() || !Focused() ? "" : "|"));
  if (placeholder) placeholder->Object().SetActive(text_.empty() && !Focused());
  GetScene().MarkChanged();
}

void InputField::Changed() {
  // Shown before the listener runs, so that a listener finds the display up to date.
  Refresh();
  if (onValueChanged) onValueChanged(text_);
}

// ---- Scrolling --------------------------------------------------------------------------

void ScrollView::ScrollBy(float dy) {
  if (!content || !viewport) return;
  const auto* crt = content->GetComponent<RectTransform>();
  const float contentHeight = crt ? crt->sizeDelta.y : 0;
  // Measured on this screen: a stretched viewport's height depends on the screen's shape.
  const Size screen = GetDevice().ScreenSize();
  const float viewHeight = PlaceUi(*viewport, screen.width, screen.height).rect.Size().y;
  // Never below 0, which keeps the clamp's bounds in order when the content is shorter than the
  // view. Content of 1000 in a view of 600 gives 400, so 350 scrolled by 100 stops at 400.
  const float maxY = std::max(0.f, contentHeight - viewHeight);
  Vector3 pos = content->LocalPosition();
  pos.y = std::clamp(pos.y + dy, 0.f, maxY);
  content->SetLocalPosition(pos);
}

}  // namespace vorandel
