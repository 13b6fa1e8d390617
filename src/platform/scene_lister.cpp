/*
 * Flattens the object tree into draw items, where a later place in the list means drawn later and
 * so on top. Matrices travel down the recursion, each object's screen transform built from its
 * parent's, while the output list and the current clip are members shared by the methods during
 * one List call. Pictures and texts end in AddTexture, and images without a sprite in AddFill;
 * both push an item with the clip in force at that moment. The add methods therefore work only
 * inside List, and the order of their calls matters.
 */
#include "platform/scene_lister.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text_layout.h"
#include "platform/texture_cache.h"
#include "platform/ui.h"

namespace vorandel {

namespace {

// Clamping comes before the cast because a value above 1 would otherwise wrap: 1.2 would give 306,
// which is 50 in eight bits. Rounding takes 0.5 to 128.
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

}  // namespace

// The caller's vector is emptied first and borrowed only for this call, so items_ is null again
// afterwards. Canvases are listed after the world and so cover it.
void SceneLister::List(Scene& scene, Size out, std::vector<DrawItem>& items) {
  items_ = &items;
  items.clear();
  clip_ = {};
  AddWorld(scene, out);
  for (GameObject* c : CanvasesInDrawOrder(scene.Root())) AddCanvas(*c, out);
  items_ = nullptr;
}

// `toScreen` must have its origin at the picture's centre. The box is given unrotated with the
// angle beside it: a 100 by 50 picture at scale 2, centred on (300, 200), gives a 200 by 100 box
// at (200, 150).
void SceneLister::AddTexture(const CachedTexture* t, const Affine& toScreen, Vector2 size,
                             Color color) {
  if (!t || !t->texture || color.a <= 0) return;
  const Vector2 centre = toScreen.Apply({0, 0});
  const float w = size.x * toScreen.ScaleX(), h = size.y * toScreen.ScaleY();
  // The matrix maps y up to y down, so its angle is already clockwise on screen.
  const double angle = std::atan2(toScreen.b, toScreen.a) * 180.0 / M_PI;
  items_->push_back({t->texture.get(), t->serial, centre.x - w / 2, centre.y - h / 2, w, h, angle,
                     Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a),
                     clip_});
}

// The flip of y can swap which corner is the upper one, so the box is rebuilt from both: (10, 90)
// and (60, 40) give x 10, y 40, width 50, height 50.
void SceneLister::AddFill(const Affine& toScreen, Vector2 min, Vector2 max, Color color) {
  if (color.a <= 0) return;
  const Vector2 a = toScreen.Apply(min), b = toScreen.Apply(max);
  items_->push_back({nullptr, 0, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                     std::abs(b.y - a.y), 0, Channel(color.r), Channel(color.g), Channel(color.b),
                     Channel(color.a), clip_});
}

void SceneLister::AddWorld(Scene& scene, Size out) {
  struct Item {
    int layer, order;
    size_t index;
    WorldRenderer* renderer;
    Affine matrix;
  };
  std::vector<Item> items;
  const Affine camera = WorldCamera::WorldToScreen(out.width, out.height);
  // An inactive object or a canvas ends the walk for its whole subtree; canvases are listed
  // separately by List. The lambda gets itself as `self` in order to recurse.
  auto walk = [&](GameObject& o, const Affine& parent, auto& self) -> void {
    if (!o.ActiveSelf() || o.GetComponent<Canvas>()) return;
    const Affine m = parent * o.LocalMatrix();
    for (auto& c : o.Components())
      if (auto* r = dynamic_cast<WorldRenderer*>(c.get()); r && r->Enabled())
        items.push_back({scene.SortingLayerIndex(r->SortingLayerName()), r->SortingOrder(),
                         items.size(), r, m});
    for (auto& child : o.Children()) self(*child, m, self);
  };
  walk(scene.Root(), camera, walk);
  // std::sort may reorder equal elements, so the index, taken in walk order, settles ties: parents
  // come before their children.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
  });
  for (const Item& item : items) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(item.renderer))
      AddSprite(*sprite, item.matrix);
    else if (auto* text = dynamic_cast<TextMesh*>(item.renderer))
      AddTextMesh(*text, item.matrix);
  }
}

void SceneLister::AddSprite(const SpriteRenderer& sprite, const Affine& toScreen) {
  const Sprite& s = sprite.GetSprite();
  if (!s) return;
  // The texture is asked for in whole pixels, at least 1 each way however small the sprite gets.
  // The drawn box keeps the unrounded size.
  const int w = std::max(1, static_cast<int>(std::lround(s.size.x * toScreen.ScaleX())));
  const int h = std::max(1, static_cast<int>(std::lround(s.size.y * toScreen.ScaleY())));
  AddTexture(textures_.PictureTexture(s.picture, w, h), toScreen, s.size, sprite.GetColor());
}

void SceneLister::AddTextMesh(const TextMesh& text, const Affine& toScreen) {
  auto placed = text_.PlaceTextMesh(text, toScreen);
  if (!placed) return;
  // The outline is four copies of the text shifted diagonally, pushed first so that the text
  // covers their middle. Its alpha is multiplied by the text's, so both fade together: 0.8 with a
  // text at 0.5 gives 0.4.
  if (text.outlineWidth > 0) {
    const float d = text.outlineWidth;
    Color outline = text.outlineColor;
    outline.a *= text.GetColor().a;
    for (Vector2 corner : {Vector2{d, d}, Vector2{-d, d}, Vector2{-d, -d}, Vector2{d, -d}}) {
      Affine at = placed->at;
      // The shift goes through the matrix, so it turns and scales with the text; only the origin
      // is then replaced.
      const Vector2 shifted = at.Apply(corner);
      at.tx = shifted.x;
      at.ty = shifted.y;
      AddTexture(placed->texture, at, placed->size, outline);
    }
  }
  AddTexture(placed->texture, placed->at, placed->size, text.GetColor());
}

void SceneLister::AddCanvas(GameObject& canvas, Size out) {
  clip_ = {};
  const UiPlacement p = PlaceUi(canvas, out.width, out.height);
  if (!p.valid) return;
  for (auto& child : canvas.Children()) {
    if (!child->ActiveSelf()) continue;
    // A canvas inside another is placed on its own, as PlaceUi places what lies under it.
    AddUi(*child,
          child->GetComponent<Canvas>() ? PlaceUi(*child, out.width, out.height)
                                        : PlaceUiChild(p, *child),
          out);
  }
}

// Lists a shown UI object at its placement `p`, then its children, each placed inside it.
void SceneLister::AddUi(GameObject& object, const UiPlacement& p, Size out) {
  // An object's own images and texts go in before its children, which therefore lie over them.
  // Whether the object is active was checked by the caller.
  for (auto& comp : object.Components()) {
    if (!comp->Enabled()) continue;
    if (auto* image = dynamic_cast<Image*>(comp.get()))
      AddUiImage(*image, p);
    else if (auto* text = dynamic_cast<Text*>(comp.get()))
      AddUiText(*text, p);
  }
  auto* scroll = object.GetComponent<ScrollView>();
  for (auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    const UiPlacement c = child->GetComponent<Canvas>() ? PlaceUi(*child, out.width, out.height)
                                                        : PlaceUiChild(p, *child);
    // Only the viewport child is clipped; the scroll view's other children keep the clip already
    // in force.
    if (scroll && scroll->viewport == child.get())
      AddClipped(*child, c, out);
    else
      AddUi(*child, c, out);
  }
}

void SceneLister::AddUiImage(const Image& image, const UiPlacement& p) {
  const Sprite& s = image.GetSprite();
  if (!s) {
    AddFill(p.toScreen, p.rect.min, p.rect.max, image.GetColor());
    return;
  }
  const Vector2 size = p.rect.Size();
  // The element's frame moved to its rectangle's centre, for drawing the centred texture.
  const Vector2 mid{(p.rect.min.x + p.rect.max.x) / 2, (p.rect.min.y + p.rect.max.y) / 2};
  // AddTexture centres on the matrix's origin, so the origin is moved to the rectangle's middle
  // while scale and rotation stay.
  Affine centred = p.toScreen;
  const Vector2 c = p.toScreen.Apply(mid);
  centred.tx = c.x;
  centred.ty = c.y;
  const int w = std::max(1, static_cast<int>(std::lround(size.x * p.toScreen.ScaleX())));
  const int h = std::max(1, static_cast<int>(std::lround(size.y * p.toScreen.ScaleY())));
  AddTexture(textures_.PictureTexture(s.picture, w, h), centred, size, image.GetColor());
}

void SceneLister::AddUiText(const Text& text, const UiPlacement& p) {
  if (auto placed = text_.PlaceUiText(text, p))
    AddTexture(placed->texture, placed->at, placed->size, text.GetColor());
}

// A scroll view's viewport, at placement `v`, is drawn clipped to its rectangle; what follows it
// is drawn in the clip that was set before.
void SceneLister::AddClipped(GameObject& viewport, const UiPlacement& v, Size out) {
  const Vector2 a = v.toScreen.Apply(v.rect.min), b = v.toScreen.Apply(v.rect.max);
  // The clip is set before AddUi, so the viewport's own components are clipped too. The casts drop
  // fractions: corners (10.6, 200.2) and (110.4, 50.8) give x 10, y 50, width 99, height 149.
  const Clip outer = clip_;
  clip_ = {true, static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
           static_cast<int>(std::abs(b.x - a.x)), static_cast<int>(std::abs(b.y - a.y))};
  AddUi(viewport, v, out);
  clip_ = outer;
}

}  // namespace vorandel
