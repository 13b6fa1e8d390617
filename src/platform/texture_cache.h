#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/device.h"
#include "platform/math.h"
#include "platform/sdl_owned.h"

namespace vorandel {

class Fonts;
class Log;
struct Picture;

// A texture made once and drawn until unused; a picture that failed at one size is kept with no
// texture, so that it is not tried again at that size while it is drawn. Move-only: the entry
// owns its texture.
struct CachedTexture {
  OwnedTexture texture;
  int width = 0, height = 0;
  uint64_t lastUsed = 0;
  std::shared_ptr<const Picture> keepAlive;  // so that the key stays unique
  size_t bytes = 0;
  uint64_t serial = 0;  // never given to another texture, unlike the pointer
};

// What a texture of w x h pixels holds, four bytes a pixel.
size_t TextureBytes(int w, int h);

// The textures one SDL renderer draws pictures and texts with. Pictures are rasterised at the
// size they are drawn, once per size; a text is rendered once per text, size and layout. What
// the last frame drew always stays; the rest goes, least recently drawn first, once a cache holds
// more than its budget (see Evict).
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, Fonts& fonts, Log& log);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Lets every texture go, then makes new ones for `renderer` (a browser's page drawn anew).
  void UseRenderer(SDL_Renderer* renderer);
  // A frame begins: what it draws is what it keeps.
  void StartFrame() { ++frame_; }

  // A picture at a drawn size, or null while it is yet to be made (a vector picture new to the
  // frame: see MakeWantedPictures) or when it cannot be.
  const CachedTexture* PictureTexture(const std::shared_ptr<const Picture>& picture, int w, int h);
  bool WantsPictures() const { return !wanted_.empty(); }
  // The vector pictures the frame asked for at sizes not made yet, rasterised together.
  void MakeWantedPictures();
  // White text, on one line or wrapped at `wrapPx` with `align` (see Fonts::Render); null when
  // nothing can be drawn.
  const CachedTexture* TextTexture(const std::string& text, int px, bool bold, int wrapPx,
                                   int align);

  // Keeps each cache within its budget, for a frame drawn at `out`.
  void Evict(Size out);
  // Lets every texture go (SDL lost them, or their renderer goes).
  void Forget();

  int Rasterisations() const { return rasterisations_; }
  int TextRenders() const { return textRenders_; }
  size_t Bytes() const { return pictureBytes_ + textBytes_; }
  // 0: from the screen's size.
  void SetBudget(size_t pictureBytes, size_t textBytes) {
    pictureBudget_ = pictureBytes;
    textBudget_ = textBytes;
  }

 private:
  using PictureKey = std::tuple<const Picture*, int, int>;
  using TextKey = std::tuple<std::string, int, bool, int, int>;  // text, px, bold, wrap, align

  // A picture made into pixels at w x h (a bitmap at its own size), or why it could not be. Safe
  // on any thread for a vector picture, and so is its message, taken on the thread that made it.
  struct Rasterised {
    OwnedSurface surface;
    std::string error;
  };
  static Rasterised Rasterise(const Picture& picture, int w, int h);
  const CachedTexture* StorePicture(const std::shared_ptr<const Picture>& picture, int w, int h,
                                    Rasterised made);

  SDL_Renderer* renderer_;  // not owned: it outlives every texture here
  Fonts& fonts_;
  Log& log_;
  std::map<PictureKey, CachedTexture> pictures_;
  std::map<TextKey, CachedTexture> texts_;
  std::set<std::string> failureLogged_;  // picture ids, so that each is reported once
  struct WantedPicture {
    std::shared_ptr<const Picture> picture;
    int w, h;
  };
  std::vector<WantedPicture> wanted_;  // while listing a frame
  size_t pictureBytes_ = 0, textBytes_ = 0;
  size_t pictureBudget_ = 0, textBudget_ = 0;
  uint64_t frame_ = 0;
  uint64_t serials_ = 0;
  int rasterisations_ = 0;
  int textRenders_ = 0;
};

}  // namespace vorandel
