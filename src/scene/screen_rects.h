#pragma once

#include <array>

#include "platform/device.h"
#include "platform/math.h"

namespace vorandel {

class GameObject;

// A rectangle on the screen in pixels, origin top-left, y down.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(const PixelRect& o, float slack = 0.5f) const {
    return o.x >= x - slack && o.y >= y - slack && o.x + o.w <= x + w + slack &&
           o.y + o.h <= y + h + slack;
  }
  bool Overlaps(const PixelRect& o) const {
    return o.x < x + w && x < o.x + o.w && o.y < y + h && y < o.y + o.h;
  }
};

// Where things stand on a screen of `screen` pixels: a box of `size` world units centred at
// `offset` in an object's frame; a UI element's rectangle.
PixelRect WorldBoxOnScreen(const GameObject& object, Vector2 size, Vector2 offset, Size screen);
PixelRect UiOnScreen(const GameObject& object, Size screen);

}  // namespace vorandel
