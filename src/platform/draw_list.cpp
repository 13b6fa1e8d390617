#include "platform/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace vorandel {

namespace {

// How many items two lists share from their start.
template <class T>
size_t SharedStart(const std::vector<T>& a, const std::vector<T>& b) {
  const size_t n = std::min(a.size(), b.size());
  return static_cast<size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
      a.begin());
}

void ClearToBackground(SDL_Renderer* renderer) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 24, 32, 44, 255);
  SDL_RenderClear(renderer);
}

}  // namespace

// The backdrop, when it holds the list's start, as one copy, then the other items one by one.
// The backdrop is made again from the items that stayed as they were since the last frame when
// it no longer holds the list's start, or when more of the list than it holds has come to rest.
// What moves, and everything drawn after it, stays out of it.
void DrawList::Compose(SDL_Renderer* renderer, uint32_t pixelFormat, Size out) {
  const size_t still = SharedStart(items_, lastItems_);
  const size_t held = backdropItems_.size();
  const bool holdsStart =
      held > 0 && backdropSize_ == out && SharedStart(items_, backdropItems_) == held;
  if (!holdsStart || still > held) MakeBackdrop(renderer, pixelFormat, still, out);
  if (backdropItems_.empty())
    ClearToBackground(renderer);
  else
    SDL_RenderCopy(renderer, backdrop_.get(), nullptr, nullptr);
  Replay(renderer, backdropItems_.size(), items_.size());
}

void DrawList::MakeBackdrop(SDL_Renderer* renderer, uint32_t pixelFormat, size_t count, Size out) {
  backdropItems_.clear();
  if (count == 0 || backdropRefused_ || !keepBackdrop_) return;
  if (backdrop_ && backdropSize_ != out) backdrop_.reset();
  if (!backdrop_) {
    backdrop_.reset(
        SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, out.width, out.height));
    backdropSize_ = out;
    // Copied whole and unscaled over what is there.
    if (backdrop_ && (SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE) != 0 ||
                      SDL_SetTextureScaleMode(backdrop_.get(), SDL_ScaleModeNearest) != 0))
      backdrop_.reset();
  }
  if (!backdrop_ || SDL_SetRenderTarget(renderer, backdrop_.get()) != 0) {
    backdropRefused_ = true;
    return;
  }
  ClearToBackground(renderer);
  Replay(renderer, 0, count);
  SDL_SetRenderTarget(renderer, nullptr);
  backdropItems_.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count));
}

void DrawList::Replay(SDL_Renderer* renderer, size_t begin, size_t end) const {
  Clip clip;
  SDL_RenderSetClipRect(renderer, nullptr);
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = items_[i];
    if (!(item.clip == clip)) {
      clip = item.clip;
      const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
      SDL_RenderSetClipRect(renderer, clip.on ? &r : nullptr);
    }
    const SDL_FRect dst{item.x, item.y, item.w, item.h};
    if (item.texture) {
      SDL_SetTextureColorMod(item.texture, item.r, item.g, item.b);
      SDL_SetTextureAlphaMod(item.texture, item.a);
      SDL_RenderCopyExF(renderer, item.texture, nullptr, &dst, item.angle, nullptr, SDL_FLIP_NONE);
    } else {
      SDL_SetRenderDrawColor(renderer, item.r, item.g, item.b, item.a);
      SDL_RenderFillRectF(renderer, &dst);
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace vorandel
