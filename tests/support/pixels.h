#pragma once

#include "platform/renderer.h"

namespace vorandel {

// The pixels that differ between two renderers' last frames, which are of one size.
inline int PixelsThatDiffer(const Renderer& one, const Renderer& other) {
  int differ = 0;
  const Size size = one.OutputSize();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) differ += !(one.PixelAt(x, y) == other.PixelAt(x, y));
  return differ;
}

}  // namespace vorandel
