/*
 * Turns a box in an object's own frame into an upright pixel rectangle by mapping its corners
 * through the object's placement on the screen.
 */
#include "scene/screen_rects.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace vorandel {

namespace {

PixelRect Bounds(const Affine& toScreen, Vector2 min, Vector2 max) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  // All four corners count, since under a rotation any of them can be outermost: a unit square
  // turned by 45 degrees bounds to about 1.41 by 1.41.
  for (Vector2 corner : {min, max, Vector2{min.x, max.y}, Vector2{max.x, min.y}}) {
    const Vector2 p = toScreen.Apply(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

PixelRect WorldBoxOnScreen(const GameObject& object, Vector2 size, Vector2 offset, Size screen) {
  const Affine toScreen =
      WorldCamera::WorldToScreen(screen.width, screen.height) * object.WorldMatrix();
  return Bounds(toScreen, offset - size * 0.5f, offset + size * 0.5f);
}

PixelRect UiOnScreen(const GameObject& object, Size screen) {
  const UiPlacement p = PlaceUi(object, screen.width, screen.height);
  // An element without a valid placement yields the zero rectangle.
  if (!p.valid) return {};
  return Bounds(p.toScreen, p.rect.min, p.rect.max);
}

}  // namespace vorandel
