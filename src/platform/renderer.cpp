#include "platform/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#if __has_include(<png.h>)
#include <png.h>
#define VORANDEL_PNG_WRITER 1
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace vorandel {

namespace fs = std::filesystem;

namespace {

// The threads that rasterise pictures: each core's, except in a browser build without threads.
size_t RasterThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

// What a texture of w x h pixels holds, four bytes a pixel.
size_t TextureBytes(int w, int h) {
  return static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h)) * 4;
}

// Encodes a picture as PNG in memory, so that the file can then be written whole or not at all.
// libpng's fast setting (no row filters, light compression) takes a fifth of the time of the
// default for a file about a tenth larger; files that are downloaded (`small`) take the default.
bool EncodePng(SDL_Surface* surface, std::string& png, std::string& why, bool small = false) {
#ifndef VORANDEL_PNG_WRITER
  // The browser build has no libpng and no file to write a picture to.
  (void)surface, (void)png, (void)small;
  why = "this build writes no pictures";
  return false;
#else
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->w);
  image.height = static_cast<png_uint_32>(surface->h);
  // ARGB8888 as it lies in memory.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  image.flags = small ? 0 : PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  png.resize(size);
  // The row stride counts components, which are bytes here.
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, surface->pixels, surface->pitch,
                                 nullptr)) {
    why = image.message;
    png_image_free(&image);
    return false;
  }
  png.resize(size);
  return true;
#endif
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t pixelFormat, Log& log,
                   FontFiles fonts)
    : renderer_(renderer),
      surface_(surface),
      pixelFormat_(pixelFormat),
      log_(log),
      fonts_(std::move(fonts), log) {
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, Log& log, FontFiles fonts,
                                              std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // SDL's own software renderer, straight into the window's pixels: a frame over the backdrop
  // is a copy and a few small pictures, which costs less than going through OpenGL where that is
  // itself drawn in software, and opening OpenGL took a third of the time to the first frame.
  // Without this hint SDL would open OpenGL anyway to see whether it could do better. Both are
  // hints: SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still choose.
  SDL_Renderer* r = nullptr;
#ifdef __EMSCRIPTEN__
  // In a browser the software renderer's frames reach the page as whole pixel copies, which a
  // phone's screen makes large; WebGL draws them on the phone's GPU.
  r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) {
    // No WebGL (the browser refuses the phone's GPU, or has it turned off). SDL's own software
    // window would draw at the page's CSS size into a canvas of device pixels, filling only its
    // top-left part; a picture of the canvas's own size is copied there instead.
    std::unique_ptr<Renderer> page(
        new Renderer(nullptr, nullptr, SDL_PIXELFORMAT_ABGR8888, log, std::move(fonts)));
    page->page_ = window;
    if (!page->FollowPage()) {
      error = std::string("cannot draw in the page: ") + SDL_GetError();
      return nullptr;
    }
    return page;
  }
#endif
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<Renderer>(
      new Renderer(r, nullptr, SDL_GetWindowPixelFormat(window), log, std::move(fonts)));
}

std::unique_ptr<Renderer> Renderer::Offscreen(Size size, Log& log, FontFiles fonts,
                                              std::string& error) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
  if (!r) {
    error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(r, s, s->format->format, log, std::move(fonts)));
}

Renderer::~Renderer() {
  ForgetTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool Renderer::FollowPage() {
  if (!page_) return true;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(page_, &w, &h);
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (surface_ && surface_->w == w && surface_->h == h) return true;
  // A software renderer draws into one surface for good: a new size is a new renderer, and every
  // texture is made again for it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pixelFormat_);
  SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
  if (!r) {
    if (s) SDL_FreeSurface(s);
    // Too large to draw: the picture stays at the size it had, if it had one.
    if (renderer_ && pageRefused_ != Size{w, h})
      log_.Error(std::string("cannot draw the page at its new size: ") + SDL_GetError());
    pageRefused_ = {w, h};
    return renderer_ != nullptr;
  }
  ForgetTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = r;
  surface_ = s;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

Size Renderer::OutputSize() const {
  Size s;
  SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
  return s;
}

// ---- Caches -----------------------------------------------------------------------------

namespace {

bool IsVector(const Picture& picture) {
  return !picture.svg.empty() || picture.file.extension() == ".svg";
}

}  // namespace

Renderer::Rasterised Renderer::Rasterise(const Picture& picture, int w, int h) {
  SDL_Surface* surface = nullptr;
  if (!picture.svg.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(picture.svg.data(), static_cast<int>(picture.svg.size()));
    surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
  } else if (IsVector(picture)) {
    if (SDL_RWops* rw = SDL_RWFromFile(picture.file.string().c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(picture.file.string().c_str());
  }
  return {surface, surface ? "" : SDL_GetError()};
}

const Renderer::CachedTexture* Renderer::PictureTexture(
    const std::shared_ptr<const Picture>& picture, int w, int h) {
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

// The vector pictures that the frame wants at sizes not made yet, rasterised at once, on as many
// threads as there are cores: a first frame of many pictures takes about as long as its largest.
void Renderer::MakeWantedPictures() {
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
    StorePicture(wanted_[i].picture, wanted_[i].w, wanted_[i].h, made[i]);
  wanted_.clear();
}

const Renderer::CachedTexture* Renderer::StorePicture(const std::shared_ptr<const Picture>& picture,
                                                      int w, int h, const Rasterised& made) {
  SDL_Surface* surface = made.surface;
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  const size_t bytes = surface ? TextureBytes(surface->w, surface->h) : 0;
  if (surface) SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++rasterisations_;
  } else if (failureLogged_.insert(picture->id).second) {
    log_.Error("cannot load picture '" + picture->id + "' at " + std::to_string(w) + " x " +
               std::to_string(h) + ": " + (surface ? SDL_GetError() : made.error));
  }
  pictureBytes_ += texture ? bytes : 0;
  return &(pictures_[{picture.get(), w, h}] =
               CachedTexture{texture, w, h, frame_, picture, texture ? bytes : 0, ++serials_});
}

const Renderer::CachedTexture* Renderer::TextTexture(const std::string& text, int px, bool bold,
                                                     int wrapPx, int align) {
  TextKey key{text, px, bold, wrapPx, align};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_Surface* surface = fonts_.Render(text, px, bold, wrapPx, align);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  CachedTexture entry{texture,   surface->w, surface->h,
                      frame_,    nullptr,    TextureBytes(surface->w, surface->h),
                      ++serials_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  ++textRenders_;
  textBytes_ += entry.bytes;
  return &(texts_[key] = entry);
}

const FittedLine& Renderer::Fitted(const std::string& text, int px, int minPx, int widthPx,
                                   bool bold) {
  FitKey key{text, px, minPx, widthPx, bold};
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  // Fitting measures the text at several sizes: worth remembering, for the texts of a few screens.
  constexpr size_t kMaxFits = 512;
  if (fits_.size() >= kMaxFits) fits_.clear();
  return fits_[key] = fonts_.Fit(text, px, minPx, widthPx, bold);
}

void Renderer::Evict(Size out) {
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
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      cache.erase(it);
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

// ---- Listing a frame ---------------------------------------------------------------------

void Renderer::AddTexture(const CachedTexture* t, const Affine& toScreen, Vector2 size,
                          Color color) {
  if (!t || !t->texture || color.a <= 0) return;
  const Vector2 centre = toScreen.Apply({0, 0});
  const float w = size.x * toScreen.ScaleX(), h = size.y * toScreen.ScaleY();
  // The matrix maps y up to y down, so its angle is already clockwise on screen.
  const double angle = std::atan2(toScreen.b, toScreen.a) * 180.0 / M_PI;
  items_.push_back({t->texture, t->serial, centre.x - w / 2, centre.y - h / 2, w, h, angle,
                    Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a), clip_});
}

void Renderer::AddFill(const Affine& toScreen, Vector2 min, Vector2 max, Color color) {
  if (color.a <= 0) return;
  const Vector2 a = toScreen.Apply(min), b = toScreen.Apply(max);
  items_.push_back({nullptr, 0, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y), 0, Channel(color.r), Channel(color.g), Channel(color.b),
                    Channel(color.a), clip_});
}

void Renderer::Draw(Scene& scene) {
  FollowPage();
  ++frame_;
  const Size out = OutputSize();
  std::swap(items_, lastItems_);
  List(scene, out);
  // Pictures new to this frame were left out: made now, they are listed with the rest.
  if (!wanted_.empty()) {
    MakeWantedPictures();
    List(scene, out);
  }
  Compose(out);
  Evict(out);
}

void Renderer::List(Scene& scene, Size out) {
  items_.clear();
  clip_ = {};
  AddWorld(scene, out);
  for (GameObject* c : CanvasesInDrawOrder(scene.Root())) AddCanvas(*c, out);
}

void Renderer::AddWorld(Scene& scene, Size out) {
  struct Item {
    int layer, order;
    size_t index;
    WorldRenderer* renderer;
    Affine matrix;
  };
  std::vector<Item> items;
  const Affine camera = WorldCamera::WorldToScreen(out.width, out.height);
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

void Renderer::AddSprite(const SpriteRenderer& sprite, const Affine& toScreen) {
  const Sprite& s = sprite.GetSprite();
  if (!s) return;
  const int w = std::max(1, static_cast<int>(std::lround(s.size.x * toScreen.ScaleX())));
  const int h = std::max(1, static_cast<int>(std::lround(s.size.y * toScreen.ScaleY())));
  AddTexture(PictureTexture(s.picture, w, h), toScreen, s.size, sprite.GetColor());
}

namespace {

// The pixel sizes a text fitted to a width may take: its own, and its floor (`minSize`, or its own
// size when unset), from sizes in the frame's units.
std::pair<int, int> FitSizes(float size, float minSize, float scale) {
  const int px = static_cast<int>(std::lround(size * scale));
  const int minPx = minSize > 0 ? static_cast<int>(std::lround(minSize * scale)) : px;
  return {px, std::clamp(minPx, 2, std::max(2, px))};
}

}  // namespace

std::optional<Renderer::PlacedText> Renderer::PlaceTextMesh(const TextMesh& text,
                                                            const Affine& toScreen) {
  if (text.GetText().empty()) return std::nullopt;
  auto [px, minPx] = FitSizes(text.fontSize, text.minFontSize, toScreen.ScaleY());
  if (px < 2) return std::nullopt;
  FittedLine line{text.translated ? text.Object().GetScene().Shown(text.GetText()) : text.GetText(),
                  px};
  if (text.fitWidth > 0)
    line = Fitted(line.text, px, minPx,
                  std::max(1, static_cast<int>(text.fitWidth * toScreen.ScaleX())), text.bold);
  const CachedTexture* t = TextTexture(line.text, line.px, text.bold, 0, 1);
  if (!t) return std::nullopt;
  // The texture's own pixels, expressed in the object's units.
  const Vector2 size{t->width / toScreen.ScaleX(), t->height / toScreen.ScaleY()};
  return PlacedText{t, toScreen, size, std::move(line)};
}

void Renderer::AddTextMesh(const TextMesh& text, const Affine& toScreen) {
  auto placed = PlaceTextMesh(text, toScreen);
  if (!placed) return;
  if (text.outlineWidth > 0) {
    const float d = text.outlineWidth;
    Color outline = text.outlineColor;
    outline.a *= text.GetColor().a;
    for (Vector2 corner : {Vector2{d, d}, Vector2{-d, d}, Vector2{-d, -d}, Vector2{d, -d}}) {
      Affine at = placed->at;
      const Vector2 shifted = at.Apply(corner);
      at.tx = shifted.x;
      at.ty = shifted.y;
      AddTexture(placed->texture, at, placed->size, outline);
    }
  }
  AddTexture(placed->texture, placed->at, placed->size, text.GetColor());
}

void Renderer::AddCanvas(GameObject& canvas, Size out) {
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
void Renderer::AddUi(GameObject& object, const UiPlacement& p, Size out) {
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
    if (scroll && scroll->viewport == child.get())
      AddClipped(*child, c, out);
    else
      AddUi(*child, c, out);
  }
}

void Renderer::AddUiImage(const Image& image, const UiPlacement& p) {
  const Sprite& s = image.GetSprite();
  if (!s) {
    AddFill(p.toScreen, p.rect.min, p.rect.max, image.GetColor());
    return;
  }
  const Vector2 size = p.rect.Size();
  // The element's frame moved to its rectangle's centre, for drawing the centred texture.
  const Vector2 mid{(p.rect.min.x + p.rect.max.x) / 2, (p.rect.min.y + p.rect.max.y) / 2};
  Affine centred = p.toScreen;
  const Vector2 c = p.toScreen.Apply(mid);
  centred.tx = c.x;
  centred.ty = c.y;
  const int w = std::max(1, static_cast<int>(std::lround(size.x * p.toScreen.ScaleX())));
  const int h = std::max(1, static_cast<int>(std::lround(size.y * p.toScreen.ScaleY())));
  AddTexture(PictureTexture(s.picture, w, h), centred, size, image.GetColor());
}

std::optional<Renderer::PlacedText> Renderer::PlaceUiText(const Text& text, const UiPlacement& p) {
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
  const int wrap = text.wrap && !text.shrinkToFit ? widthPx : 0;
  const int align = static_cast<int>(text.horizontal);
  const CachedTexture* t = TextTexture(line.text, line.px, text.bold, wrap, align);
  if (!t) return std::nullopt;
  const float tw = t->width / p.toScreen.ScaleX(), th = t->height / scale;
  // Place the text block inside the rectangle by the alignments (y up in the frame).
  const Vector2 mid{(p.rect.min.x + p.rect.max.x) / 2, (p.rect.min.y + p.rect.max.y) / 2};
  float x = mid.x, y = mid.y;
  if (text.horizontal == Align::Start) x = p.rect.min.x + tw / 2;
  if (text.horizontal == Align::End) x = p.rect.max.x - tw / 2;
  if (text.vertical == Align::Start) y = p.rect.max.y - th / 2;
  if (text.vertical == Align::End) y = p.rect.min.y + th / 2;
  Affine at = p.toScreen;
  const Vector2 pos = p.toScreen.Apply({x, y});
  at.tx = pos.x;
  at.ty = pos.y;
  return PlacedText{t, at, {tw, th}, std::move(line)};
}

void Renderer::AddUiText(const Text& text, const UiPlacement& p) {
  if (auto placed = PlaceUiText(text, p))
    AddTexture(placed->texture, placed->at, placed->size, text.GetColor());
}

std::optional<TextOnScreen> Renderer::Measure(const Component& component) {
  const GameObject& object = component.Object();
  if (!component.Enabled() || !object.ActiveInHierarchy()) return std::nullopt;
  const Size out = OutputSize();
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
    placed = PlaceTextMesh(
        *mesh, WorldCamera::WorldToScreen(out.width, out.height) * object.WorldMatrix());
    color = mesh->GetColor();
  }
  if (!placed || color.a <= 0) return std::nullopt;
  // As AddTexture places it: centred, then turned about its centre; the box that holds it.
  const Affine& m = placed->at;
  const Vector2 centre = m.Apply({0, 0});
  const float w = placed->size.x * m.ScaleX(), h = placed->size.y * m.ScaleY();
  const double angle = std::atan2(m.b, m.a);
  const float cs = static_cast<float>(std::abs(std::cos(angle)));
  const float sn = static_cast<float>(std::abs(std::sin(angle)));
  const float bw = w * cs + h * sn, bh = w * sn + h * cs;
  return TextOnScreen{
      placed->line.text, placed->line.px, centre.x - bw / 2, centre.y - bh / 2, bw, bh};
}

// A scroll view's viewport, at placement `v`, is drawn clipped to its rectangle; what follows it
// is drawn in the clip that was set before.
void Renderer::AddClipped(GameObject& viewport, const UiPlacement& v, Size out) {
  const Vector2 a = v.toScreen.Apply(v.rect.min), b = v.toScreen.Apply(v.rect.max);
  const Clip outer = clip_;
  clip_ = {true, static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
           static_cast<int>(std::abs(b.x - a.x)), static_cast<int>(std::abs(b.y - a.y))};
  AddUi(viewport, v, out);
  clip_ = outer;
}

// ---- Drawing the list -------------------------------------------------------------------

namespace {

// How many items two lists share from their start.
template <class T>
size_t SharedStart(const std::vector<T>& a, const std::vector<T>& b) {
  const size_t n = std::min(a.size(), b.size());
  return static_cast<size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
      a.begin());
}

}  // namespace

// Draws the listed frame: the backdrop, when it holds the list's start, as one copy, then the
// other items one by one. The backdrop is made again from the items that stayed as they were
// since the last frame when it no longer holds the list's start, or when more of the list than it
// holds has come to rest. What moves, and everything drawn after it, stays out of it.
void Renderer::Compose(Size out) {
  const size_t still = SharedStart(items_, lastItems_);
  const size_t held = backdropItems_.size();
  const bool holdsStart =
      held > 0 && backdropSize_ == out && SharedStart(items_, backdropItems_) == held;
  if (!holdsStart || still > held) MakeBackdrop(still, out);
  if (backdropItems_.empty())
    ClearToBackground();
  else
    SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
  Replay(backdropItems_.size(), items_.size());
}

void Renderer::ForgetBackdrop() { backdropItems_.clear(); }

void Renderer::ForgetTextures() {
  ForgetBackdrop();
  if (backdrop_) SDL_DestroyTexture(backdrop_);
  backdrop_ = nullptr;
  for (auto& [k, t] : pictures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  pictures_.clear();
  texts_.clear();
  pictureBytes_ = textBytes_ = 0;
}

void Renderer::MakeBackdrop(size_t count, Size out) {
  backdropItems_.clear();
  if (count == 0 || backdropRefused_ || !keepBackdrop_) return;
  if (backdrop_ && backdropSize_ != out) {
    SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
  }
  if (!backdrop_) {
    backdrop_ =
        SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, out.width, out.height);
    backdropSize_ = out;
    // Copied whole and unscaled over what is there.
    if (backdrop_ && (SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE) != 0 ||
                      SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeNearest) != 0)) {
      SDL_DestroyTexture(backdrop_);
      backdrop_ = nullptr;
    }
  }
  if (!backdrop_ || SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
    backdropRefused_ = true;
    return;
  }
  ClearToBackground();
  Replay(0, count);
  SDL_SetRenderTarget(renderer_, nullptr);
  backdropItems_.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Renderer::ClearToBackground() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 24, 32, 44, 255);
  SDL_RenderClear(renderer_);
}

void Renderer::Replay(size_t begin, size_t end) {
  Clip clip;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = items_[i];
    if (!(item.clip == clip)) {
      clip = item.clip;
      const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
      SDL_RenderSetClipRect(renderer_, clip.on ? &r : nullptr);
    }
    const SDL_FRect dst{item.x, item.y, item.w, item.h};
    if (item.texture) {
      SDL_SetTextureColorMod(item.texture, item.r, item.g, item.b);
      SDL_SetTextureAlphaMod(item.texture, item.a);
      SDL_RenderCopyExF(renderer_, item.texture, nullptr, &dst, item.angle, nullptr, SDL_FLIP_NONE);
    } else {
      SDL_SetRenderDrawColor(renderer_, item.r, item.g, item.b, item.a);
      SDL_RenderFillRectF(renderer_, &dst);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

Color Renderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

#ifdef __EMSCRIPTEN__
namespace {
// Copies a picture of RGBA bytes, as large as the page's canvas, onto it pixel for pixel.
// clang-format off
EM_JS(void, ShowOnCanvas, (const Uint8* pixels, int w, int h), {
  var shown = Module.vorandelShown || (Module.vorandelShown = {});
  if (shown.canvas !== Module.canvas) {
    shown.canvas = Module.canvas;
    shown.context = Module.canvas.getContext('2d');
    shown.image = null;
  }
  if (!shown.context) return;
  if (!shown.image || shown.image.width !== w || shown.image.height !== h)
    shown.image = shown.context.createImageData(w, h);
  shown.image.data.set(HEAPU8.subarray(pixels, pixels + w * h * 4));
  shown.context.putImageData(shown.image, 0, 0);
});
// clang-format on
}  // namespace
#endif

void Renderer::Present() {
#ifdef __EMSCRIPTEN__
  if (page_ && surface_)
    ShowOnCanvas(static_cast<const Uint8*>(surface_->pixels), surface_->w, surface_->h);
#endif
  if (!surface_) SDL_RenderPresent(renderer_);
}

bool Renderer::SavePng(const fs::path& file, std::string& error) {
  // What was drawn, as ARGB8888: the offscreen surface itself, or the window's pixels read back.
  SDL_Surface* shot =
      surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface_ : nullptr;
  SDL_Surface* owned = nullptr;
  if (!shot) {
    const Size out = OutputSize();
    owned = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (owned && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels,
                                      owned->pitch) != 0) {
      SDL_FreeSurface(owned);
      owned = nullptr;
    }
    shot = owned;
  }
  std::string png, why = shot ? "" : SDL_GetError();
  const bool encoded = shot && EncodePng(shot, png, why);
  if (!encoded) error = "cannot make the picture for " + QuotedFile(file) + ": " + why;
  if (owned) SDL_FreeSurface(owned);
  if (encoded) error = WriteFileAtomically(file, png, WriteTo::kNamedFile);
  return error.empty();
}

bool WriteSvgAsPng(const std::string& svg, int size, const fs::path& file, std::string& error) {
  SDL_Surface* drawn = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
    drawn = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
  }
  SDL_Surface* argb =
      drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  std::string png, why = argb ? "" : SDL_GetError();
  const bool encoded = argb && EncodePng(argb, png, why, true);
  if (drawn) SDL_FreeSurface(drawn);
  if (argb) SDL_FreeSurface(argb);
  error = encoded ? WriteFileAtomically(file, png, WriteTo::kNamedFile)
                  : "cannot make the picture for " + QuotedFile(file) + ": " + why;
  return error.empty();
}

}  // namespace vorandel
