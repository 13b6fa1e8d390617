/*
 * Makes shared picture sources, stores the look of world renderers, and does the geometry of taps
 * and of the camera. A setter that finds a new value stores it and marks the scene changed;
 * otherwise the scene stays unmarked. The camera maps world units to pixels, while the tap test
 * goes from the world back into an object's own units.
 */
#include "platform/sprite.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace vorandel {

std::shared_ptr<const Picture> Picture::FromSvg(std::string id, std::string svg) {
  return std::make_shared<const Picture>(Picture{std::move(id), std::move(svg), {}});
}

std::shared_ptr<const Picture> Picture::FromFile(std::filesystem::path file) {
  // Braces evaluate left to right, so the id is read before the path is moved from.
  return std::make_shared<const Picture>(Picture{file.string(), {}, std::move(file)});
}

// The setters below are called on every move: a value already held costs a compare, no copy.
void WorldRenderer::SetSortingLayerName(std::string_view layer) {
  if (layer == layer_) return;
  layer_ = std::string(layer);  // short names: built in place and moved, cheaper than assign
  GetScene().MarkChanged();
}

void WorldRenderer::SetSortingOrder(int order) {
  if (order == order_) return;
  order_ = order;
  GetScene().MarkChanged();
}

void WorldRenderer::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  GetScene().MarkChanged();
}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  GetScene().MarkChanged();
}

void TextMesh::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  GetScene().MarkChanged();
}

void TextMesh::SetText(std::string_view text, bool inLanguage) {
  // The flag is compared apart from the text, since SetText returns early when only the flag
  // changed.
  if (translated != inLanguage) {
    translated = inLanguage;
    GetScene().MarkChanged();
  }
  SetText(text);
}

bool TapArea::Contains(Vector2 world) const {
  // Undoing the object's matrix lets a turned or scaled area be tested as a plain rectangle; its
  // edges count as inside.
  const Vector2 local = Object().WorldMatrix().Inverse().Apply(world) - offset;
  return local.x >= -size.x / 2 && local.x <= size.x / 2 && local.y >= -size.y / 2 &&
         local.y <= size.y / 2;
}

Affine WorldCamera::WorldToScreen(int widthPx, int heightPx) {
  // At 1280 x 720 a unit is 72 pixels, and y flips: world (1, 1) lands on pixel (712, 288).
  const float ppu = static_cast<float>(heightPx) / kHeight;
  return {ppu, 0, 0, -ppu, widthPx / 2.f, heightPx / 2.f};
}

}  // namespace vorandel
