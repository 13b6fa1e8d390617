#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/device.h"
#include "platform/math.h"
#include "platform/sdl_owned.h"

namespace vorandel {

// The rectangle drawing is cut to, when on.
struct Clip {
  bool on = false;
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Clip&, const Clip&) = default;
};

// One thing a frame draws, as SDL is asked to draw it: a texture placed, turned and tinted, or a
// filled rectangle when there is no texture, inside a clip. Equal items draw equal pixels. The
// texture is the cache's, and lives at least until the frame is drawn.
struct DrawItem {
  SDL_Texture* texture = nullptr;
  uint64_t serial = 0;
  float x = 0, y = 0, w = 0, h = 0;
  double angle = 0;
  uint8_t r = 0, g = 0, b = 0, a = 0;  // the tint and opacity, or the fill
  Clip clip;
  // The texture is told by its serial: a texture that is gone may leave its address to another.
  friend bool operator==(const DrawItem& p, const DrawItem& q) {
    return std::tie(p.serial, p.x, p.y, p.w, p.h, p.angle, p.r, p.g, p.b, p.a, p.clip) ==
           std::tie(q.serial, q.x, q.y, q.w, q.h, q.angle, q.r, q.g, q.b, q.a, q.clip);
  }
};

// A frame's draw items, and the backdrop: the longest start of the list that stayed as it was,
// kept as one picture, so that a frame in which something moves draws the backdrop and then only
// what moves and what lies above it.
class DrawList {
 public:
  DrawList() = default;
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // A new frame's list, empty; the one before is kept to compare with.
  void StartFrame() {
    std::swap(items_, lastItems_);
    items_.clear();
  }
  // This frame's list, to fill in drawing order. Only this frame's items are drawn: the others'
  // textures may be gone, and are only compared by serial.
  std::vector<DrawItem>& Items() { return items_; }
  const std::vector<DrawItem>& Items() const { return items_; }
  size_t BackdropItems() const { return backdropItems_.size(); }

  // Draws the listed frame with `renderer`, whose output is `out` and its pixels `pixelFormat`.
  void Compose(SDL_Renderer* renderer, uint32_t pixelFormat, Size out);

  void KeepBackdrop(bool keep) { keepBackdrop_ = keep; }
  // What the backdrop held is gone: the next frame is drawn whole.
  void ForgetBackdrop() { backdropItems_.clear(); }
  // The backdrop's texture too (SDL lost it, or its renderer goes).
  void ForgetBackdropTexture() {
    ForgetBackdrop();
    backdrop_.reset();
  }

 private:
  void MakeBackdrop(SDL_Renderer* renderer, uint32_t pixelFormat, size_t count, Size out);
  void Replay(SDL_Renderer* renderer, size_t begin, size_t end) const;

  std::vector<DrawItem> items_, lastItems_, backdropItems_;
  OwnedTexture backdrop_;
  Size backdropSize_;
  bool backdropRefused_ = false;  // the renderer cannot draw into a texture: frames draw it all
  bool keepBackdrop_ = true;
};

}  // namespace vorandel
