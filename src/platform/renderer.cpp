#include "platform/renderer.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstddef>

#include "platform/files.h"
#include "platform/scene.h"

namespace vorandel {

namespace fs = std::filesystem;

Renderer::Renderer(OwnedRenderer renderer, OwnedSurface surface, uint32_t pixelFormat, Log& log,
                   FontFiles fonts)
    : surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      pixelFormat_(pixelFormat),
      log_(log),
      fonts_(std::move(fonts), log),
      textures_(renderer_.get(), fonts_, log),
      text_(fonts_, textures_),
      lister_(textures_, text_) {
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, Log& log, FontFiles fonts,
                                              std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // SDL's own software renderer, straight into the window's pixels: a frame over the backdrop
  // is a copy and a few small pictures, which costs less than going through OpenGL where that is
  // itself drawn in software, and opening OpenGL took a third of the time to the first frame.
  // Without this hint SDL would open OpenGL anyway to see whether it could do better. Both are
  // hints: SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still choose.
  OwnedRenderer r;
#ifdef __EMSCRIPTEN__
  // In a browser the software renderer's frames reach the page as whole pixel copies, which a
  // phone's screen makes large; WebGL draws them on the phone's GPU.
  r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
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
  if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  if (!r)
    r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!r) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<Renderer>(
      new Renderer(std::move(r), nullptr, SDL_GetWindowPixelFormat(window), log, std::move(fonts)));
}

std::unique_ptr<Renderer> Renderer::Offscreen(Size size, Log& log, FontFiles fonts,
                                              std::string& error) {
  OwnedSurface s(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
  OwnedRenderer r(s ? SDL_CreateSoftwareRenderer(s.get()) : nullptr);
  if (!r) {
    error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
    return nullptr;
  }
  const uint32_t format = s->format->format;
  return std::unique_ptr<Renderer>(
      new Renderer(std::move(r), std::move(s), format, log, std::move(fonts)));
}

Renderer::~Renderer() = default;

bool Renderer::FollowPage() {
  if (!page_) return true;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(page_, &w, &h);
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (surface_ && surface_->w == w && surface_->h == h) return true;
  // A software renderer draws into one surface for good: a new size is a new renderer, and every
  // texture is made again for it.
  OwnedSurface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pixelFormat_));
  OwnedRenderer r(s ? SDL_CreateSoftwareRenderer(s.get()) : nullptr);
  if (!r) {
    // Too large to draw: the picture stays at the size it had, if it had one.
    if (renderer_ && pageRefused_ != Size{w, h})
      log_.Error(std::string("cannot draw the page at its new size: ") + SDL_GetError());
    pageRefused_ = {w, h};
    return renderer_ != nullptr;
  }
  // The old textures, then the old renderer, then the surface it drew into.
  ForgetTextures();
  textures_.UseRenderer(r.get());
  renderer_ = std::move(r);
  surface_ = std::move(s);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  return true;
}

Size Renderer::OutputSize() const {
  Size s;
  SDL_GetRendererOutputSize(renderer_.get(), &s.width, &s.height);
  return s;
}

void Renderer::Draw(Scene& scene) {
  FollowPage();
  textures_.StartFrame();
  const Size out = OutputSize();
  frame_.StartFrame();
  lister_.List(scene, out, frame_.Items());
  // Pictures new to this frame were left out: made now, they are listed with the rest.
  if (textures_.WantsPictures()) {
    textures_.MakeWantedPictures();
    lister_.List(scene, out, frame_.Items());
  }
  frame_.Compose(renderer_.get(), pixelFormat_, out);
  textures_.Evict(out);
}

std::optional<TextOnScreen> Renderer::Measure(const Component& component) {
  return text_.Measure(component, OutputSize());
}

void Renderer::ForgetBackdrop() { frame_.ForgetBackdrop(); }

void Renderer::ForgetTextures() {
  frame_.ForgetBackdropTexture();
  textures_.Forget();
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
  if (!surface_) SDL_RenderPresent(renderer_.get());
}

bool Renderer::SavePng(const fs::path& file, std::string& error) {
  // What was drawn, as ARGB8888: the offscreen surface itself, or the window's pixels read back.
  SDL_Surface* shot =
      surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface_.get() : nullptr;
  OwnedSurface read;
  if (!shot) {
    const Size out = OutputSize();
    read.reset(
        SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (read && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     read->pixels, read->pitch) != 0)
      read.reset();
    shot = read.get();
  }
  std::string png, why = shot ? "" : SDL_GetError();
  const bool encoded = shot && EncodePng(shot, png, why);
  read.reset();
  error = encoded ? WriteFileAtomically(file, png, WriteTo::kNamedFile)
                  : "cannot make the picture for " + QuotedFile(file) + ": " + why;
  return error.empty();
}

}  // namespace vorandel
