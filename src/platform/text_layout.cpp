/*
 * Turns a text component into a texture with a place and size to draw it at. Both placing methods
 * go the same way: font size to whole pixels, the string to show, an optional fit to a width, the
 * texture from the cache, then its pixels divided by the scale to get back to the frame's units.
 * Measure runs that same path and reduces the result to an upright box in screen pixels.
 */
#include "platform/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/texture_cache.h"
#include "platform/ui.h"

namespace vorandel {

// Size 0.2 with minimum 0.1 at 72 pixels a unit gives {14, 7}. The floor stays between 2 and the
// full size; the inner max keeps the clamp's bounds in order when the size itself is below 2, a
// case both callers then drop.
std::pair<int, int> FitSizes(float size, float minSize, float scale) {
  const int px = static_cast<int>(std::lround(size * scale));
  const int minPx = minSize > 0 ? static_cast<int>(std::lround(minSize * scale)) : px;
  return {px, std::clamp(minPx, 2, std::max(2, px))};
}

const FittedLine& TextLayout::Fitted(const std::string& text, int px, int minPx, int widthPx,
                                     bool bold) {
  FitKey key{text, px, minPx, widthPx, bold};
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  // Fitting measures the text at several sizes: worth remembering, for the texts of a few screens.
  constexpr size_t kMaxFits = 512;
  // Emptying the map ends every reference handed out before, so callers copy the line at once.
  if (fits_.size() >= kMaxFits) fits_.clear();
  return fits_[key] = fonts_.Fit(text, px, minPx, widthPx, bold);
}

std::optional<PlacedText> TextLayout::PlaceTextMesh(const TextMesh& text, const Affine& toScreen) {
  if (text.GetText().empty()) return std::nullopt;
  auto [px, minPx] = FitSizes(text.fontSize, text.minFontSize, toScreen.ScaleY());
  if (px < 2) return std::nullopt;
  FittedLine line{text.translated ? text.Object().GetScene().Shown(text.GetText()) : text.GetText(),
                  px};
  // Without a fit width the line keeps its full size; with one, the width is cut to whole pixels
  // but never below 1.
  if (text.fitWidth > 0)
    line = Fitted(line.text, px, minPx,
                  std::max(1, static_cast<int>(text.fitWidth * toScreen.ScaleX())), text.bold);
  // The texture belongs to the cache, which may evict it once a later frame no longer uses it, so
  // the result is not for keeping.
  const CachedTexture* t = textures_.TextTexture(line.text, line.px, text.bold, 0, 1);
  if (!t) return std::nullopt;
  // The texture's own pixels, expressed in the object's units.
  const Vector2 size{t->width / toScreen.ScaleX(), t->height / toScreen.ScaleY()};
  return PlacedText{t, toScreen, size, std::move(line)};
}

std::optional<PlacedText> TextLayout::PlaceUiText(const Text& text, const UiPlacement& p) {
  if (text.GetText().empty()) return std::nullopt;
  const Vector2 size = p.rect.Size();
  const float scale = p.toScreen.ScaleY();
  auto [px, minPx] = FitSizes(text.fontSize, text.minFontSize, scale);
  if (px < 2) return std::nullopt;
  const int widthPx = std::max(1, static_cast<int>(size.x * p.toScreen.ScaleX()));
  FittedLine line{text.translated
                      ? text.Object().GetScene().Shown(text.GetText(), text.translationContext)
                      : text.GetText(),
                  px};
  if (text.shrinkToFit) line = Fitted(line.text, px, minPx, widthPx, text.bold);
  // Shrinking wins over wrapping: a text with both set is fitted as one line and gets a wrap width
  // of 0.
  const int wrap = text.wrap && !text.shrinkToFit ? widthPx : 0;
  const int align = static_cast<int>(text.horizontal);
  const CachedTexture* t = textures_.TextTexture(line.text, line.px, text.bold, wrap, align);
  if (!t) return std::nullopt;
  const float tw = t->width / p.toScreen.ScaleX(), th = t->height / scale;
  // Place the text block inside the rectangle by the alignments (y up in the frame).
  const Vector2 mid{(p.rect.min.x + p.rect.max.x) / 2, (p.rect.min.y + p.rect.max.y) / 2};
  // Centred unless an alignment says otherwise. With y up, a vertical Start is the top edge: in a
  // rectangle from 0 to 50, a block 20 high has its centre at 40.
  float x = mid.x, y = mid.y;
  if (text.horizontal == Align::Start) x = p.rect.min.x + tw / 2;
  if (text.horizontal == Align::End) x = p.rect.max.x - tw / 2;
  if (text.vertical == Align::Start) y = p.rect.max.y - th / 2;
  if (text.vertical == Align::End) y = p.rect.min.y + th / 2;
  // Keeps the frame's scale and turn and moves only the origin, to where the block's centre falls
  // on screen.
  Affine at = p.toScreen;
  const Vector2 pos = p.toScreen.Apply({x, y});
  at.tx = pos.x;
  at.ty = pos.y;
  return PlacedText{t, at, {tw, th}, std::move(line)};
}

std::optional<TextOnScreen> TextLayout::Measure(const Component& component, Size out) {
  const GameObject& object = component.Object();
  if (!component.Enabled() || !object.ActiveInHierarchy()) return std::nullopt;
  // Stays empty for an invalid placement or a component of another type, which then measures as
  // nothing.
  std::optional<PlacedText> placed;
  Color color;
  if (const auto* text = dynamic_cast<const Text*>(&component)) {
    const UiPlacement p = PlaceUi(object, out.width, out.height);
    if (p.valid) placed = PlaceUiText(*text, p);
    color = text->GetColor();
  } else if (const auto* mesh = dynamic_cast<const TextMesh*>(&component)) {
    // Under a canvas a text mesh is not drawn at all.
    for (const GameObject* o = &object; o; o = o->Parent())
      if (o->GetComponent<Canvas>()) return std::nullopt;
    // The object's matrix applies first, then the camera's.
    placed = PlaceTextMesh(
        *mesh, WorldCamera::WorldToScreen(out.width, out.height) * object.WorldMatrix());
    color = mesh->GetColor();
  }
  if (!placed || color.a <= 0) return std::nullopt;
  // As a texture is drawn: centred, then turned about its centre; the box that holds it.
  const Affine& m = placed->at;
  const Vector2 centre = m.Apply({0, 0});
  const float w = placed->size.x * m.ScaleX(), h = placed->size.y * m.ScaleY();
  const double angle = std::atan2(m.b, m.a);
  const float cs = static_cast<float>(std::abs(std::cos(angle)));
  const float sn = static_cast<float>(std::abs(std::sin(angle)));
  // The sides of the upright box around the turned one: 100 x 20 turned by 90 degrees gives 20 x
  // 100. Absolute sine and cosine make the direction of the turn irrelevant.
  const float bw = w * cs + h * sn, bh = w * sn + h * cs;
  return TextOnScreen{
      placed->line.text, placed->line.px, centre.x - bw / 2, centre.y - bh / 2, bw, bh};
}

}  // namespace vorandel
