#include "platform/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <thread>
#include <type_traits>

#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/sprite.h"

namespace vorandel {

namespace {

// The threads that rasterise pictures: each core's, except in a browser build without threads.
size_t RasterThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

bool IsVector(const Picture& picture) {
  return !picture.svg.empty() || picture.file.extension() == ".svg";
}

}  // namespace

size_t TextureBytes(int w, int h) {
  return static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h)) * 4;
}

TextureCache::TextureCache(SDL_Renderer* renderer, Fonts& fonts, Log& log)
    : renderer_(renderer), fonts_(fonts), log_(log) {}

TextureCache::~TextureCache() = default;

void TextureCache::UseRenderer(SDL_Renderer* renderer) {
  Forget();
  renderer_ = renderer;
}

void TextureCache::Forget() {
  pictures_.clear();
  texts_.clear();
  pictureBytes_ = textBytes_ = 0;
}

TextureCache::Rasterised TextureCache::Rasterise(const Picture& picture, int w, int h) {
  OwnedSurface surface;
  if (!picture.svg.empty()) {
    const OwnedRWops rw(
        SDL_RWFromConstMem(picture.svg.data(), static_cast<int>(picture.svg.size())));
    surface.reset(IMG_LoadSizedSVG_RW(rw.get(), w, h));
  } else if (IsVector(picture)) {
    if (const OwnedRWops rw{SDL_RWFromFile(picture.file.string().c_str(), "rb")})
      surface.reset(IMG_LoadSizedSVG_RW(rw.get(), w, h));
  } else {
    surface.reset(IMG_Load(picture.file.string().c_str()));
  }
  std::string error = surface ? "" : SDL_GetError();
  return {std::move(surface), std::move(error)};
}

const CachedTexture* TextureCache::PictureTexture(const std::shared_ptr<const Picture>& picture,
                                                  int w, int h) {
  const bool vector = IsVector(*picture);
  // Bitmaps are loaded once at their own size and scaled when drawn.
  if (!vector) w = h = 0;
  auto it = pictures_.find({picture.get(), w, h});
  if (it != pictures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // Made together with the frame's other new ones (see MakeWantedPictures).
  if (vector) {
    wanted_.push_back({picture, w, h});
    return nullptr;
  }
  return StorePicture(picture, w, h, Rasterise(*picture, w, h));
}

// On as many threads as there are cores: a first frame of many pictures takes about as long as
// its largest.
void TextureCache::MakeWantedPictures() {
  auto key = [](const WantedPicture& p) { return std::tuple(p.picture.get(), p.w, p.h); };
  std::sort(wanted_.begin(), wanted_.end(),
            [&](const auto& a, const auto& b) { return key(a) < key(b); });
  wanted_.erase(std::unique(wanted_.begin(), wanted_.end(),
                            [&](const auto& a, const auto& b) { return key(a) == key(b); }),
                wanted_.end());
  std::vector<Rasterised> made(wanted_.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < wanted_.size();)
      made[i] = Rasterise(*wanted_[i].picture, wanted_[i].w, wanted_[i].h);
  };
  const size_t threads = std::min<size_t>(wanted_.size(), RasterThreads());
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t)
    helpers.emplace_back([&] {
      work();
      SDL_TLSCleanup();  // SDL keeps an error message per thread; these threads are not SDL's
    });
  work();
  for (std::thread& t : helpers) t.join();
  // Textures are made on this thread, which owns the renderer.
  for (size_t i = 0; i < wanted_.size(); ++i)
    StorePicture(wanted_[i].picture, wanted_[i].w, wanted_[i].h, std::move(made[i]));
  wanted_.clear();
}

const CachedTexture* TextureCache::StorePicture(const std::shared_ptr<const Picture>& picture,
                                                int w, int h, Rasterised made) {
  const OwnedSurface surface = std::move(made.surface);  // let go of once it is a texture
  OwnedTexture texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
  const size_t bytes = texture ? TextureBytes(surface->w, surface->h) : 0;
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    ++rasterisations_;
  } else if (failureLogged_.insert(picture->id).second) {
    log_.Error("cannot load picture '" + picture->id + "' at " + std::to_string(w) + " x " +
               std::to_string(h) + ": " + (surface ? SDL_GetError() : made.error));
  }
  CachedTexture& entry = pictures_[{picture.get(), w, h}];
  pictureBytes_ = pictureBytes_ - entry.bytes + bytes;  // a picture made again replaces its old
  entry = CachedTexture{std::move(texture), w, h, frame_, picture, bytes, ++serials_};
  return &entry;
}

const CachedTexture* TextureCache::TextTexture(const std::string& text, int px, bool bold,
                                               int wrapPx, int align) {
  TextKey key{text, px, bold, wrapPx, align};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  const OwnedSurface surface = fonts_.Render(text, px, bold, wrapPx, align);
  if (!surface) return nullptr;
  OwnedTexture texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  const uint64_t serial = ++serials_;
  if (!texture) return nullptr;
  ++textRenders_;
  const size_t bytes = TextureBytes(surface->w, surface->h);
  textBytes_ += bytes;
  return &(texts_[std::move(key)] = CachedTexture{std::move(texture), surface->w, surface->h,
                                                  frame_, nullptr, bytes, serial});
}

void TextureCache::Evict(Size out) {
  // Four screens of pictures and one of texts, but never so little that the game's own pictures
  // are made again and again on a small screen.
  constexpr size_t kMinPictureBytes = size_t{32} << 20, kMinTextBytes = size_t{8} << 20;
  const size_t screenBytes = TextureBytes(out.width, out.height);
  const size_t pictureBudget =
      pictureBudget_ ? pictureBudget_ : std::max(kMinPictureBytes, 4 * screenBytes);
  const size_t textBudget = textBudget_ ? textBudget_ : std::max(kMinTextBytes, screenBytes);

  // Of what this frame did not draw, the least recently drawn goes first, until the cache is
  // within its bytes and entries again.
  size_t freed = 0;
  auto shrink = [&](auto& cache, size_t& bytes, size_t budget) {
    constexpr size_t kMaxEntries = 256;
    if (bytes <= budget && cache.size() <= kMaxEntries) return;
    std::vector<typename std::remove_reference_t<decltype(cache)>::iterator> unused;
    for (auto it = cache.begin(); it != cache.end(); ++it)
      if (it->second.lastUsed != frame_) unused.push_back(it);
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (const auto& it : unused) {
      if (bytes <= budget && cache.size() <= kMaxEntries) break;
      bytes -= it->second.bytes;
      freed += it->second.bytes;
      cache.erase(it);  // and its texture with it
    }
  };
  shrink(pictures_, pictureBytes_, pictureBudget);
  shrink(texts_, textBytes_, textBudget);
#ifdef __GLIBC__
  // Large freed blocks would otherwise stay with the process after a window shrinks.
  constexpr size_t kTrimAfterBytes = size_t{16} << 20;
  if (freed >= kTrimAfterBytes) malloc_trim(0);
#endif
}

}  // namespace vorandel
