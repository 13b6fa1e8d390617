#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/draw_list.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/png_files.h"  // WriteSvgAsPng, for the renderer's users
#include "platform/scene_lister.h"
#include "platform/sdl_owned.h"
#include "platform/text_layout.h"
#include "platform/texture_cache.h"

namespace vorandel {

class Component;
class Scene;
struct TextOnScreen;

// Draws a scene through SDL's renderer: into a window, or into an offscreen surface that
// can be written to PNG (or, in a browser without WebGL, copied onto the page's canvas). Pictures
// are rasterised at the size they are drawn, once per size; text is rendered only when it changes.
// A frame is first listed as draw items; the longest start of that list that stayed as it was is
// kept as one picture, the backdrop, so that a frame in which something moves draws the backdrop
// and then only what moves and what lies above it.
class Renderer {
 public:
  static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, Log& log, FontFiles fonts,
                                             std::string& error);
  static std::unique_ptr<Renderer> Offscreen(Size size, Log& log, FontFiles fonts,
                                             std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Size OutputSize() const;
  void Draw(Scene& scene);
  void Present();
  // Writes what the last Draw made.
  bool SavePng(const std::filesystem::path& file, std::string& error);

  // What a Text or a TextMesh draws, placed as the next Draw places it; nothing when it draws
  // nothing. Its rectangle is the one that holds the drawn line, turned as it is drawn.
  std::optional<TextOnScreen> Measure(const Component& component);

  // The colour of one pixel of the last offscreen Draw (tests look at what was drawn).
  Color PixelAt(int x, int y) const;

  // How often pictures and texts were made, and the bytes their textures hold, for tests of
  // the caches.
  int Rasterisations() const { return textures_.Rasterisations(); }
  int TextRenders() const { return textures_.TextRenders(); }
  size_t CachedBytes() const { return textures_.Bytes(); }
  // How many items the last Draw listed, and how many of them it took from the backdrop.
  size_t DrawnItems() const { return frame_.Items().size(); }
  size_t BackdropItems() const { return frame_.BackdropItems(); }
  // Without a backdrop every frame is drawn whole, item by item: what frames drawn over one are
  // compared with, in tests and benchmarks.
  void KeepBackdrop(bool keep) { frame_.KeepBackdrop(keep); }
  // For when SDL says that what textures drawn into held is gone: the next frame is drawn whole.
  void ForgetBackdrop();
  // For when SDL says that the textures themselves are gone (a phone's GPU context was lost):
  // everything is made again as it is next drawn.
  void ForgetTextures();

  // The bytes of texture each cache may hold: what the last frame drew always stays, then the
  // most recently drawn of other sizes (a window resized again and again) and of texts no
  // longer shown. Unset, it follows the screen (see Evict), so that a window shrunk back lets go
  // of what it drew while large.
  void SetCacheBudget(size_t pictureBytes, size_t textBytes) {
    textures_.SetBudget(pictureBytes, textBytes);
  }

 private:
  Renderer(OwnedRenderer renderer, OwnedSurface surface, uint32_t pixelFormat, Log& log,
           FontFiles fonts);

  // In a browser without WebGL the picture is drawn into surface_ and copied onto the page's
  // canvas: makes surface_ and its renderer again when the canvas has changed size. False when
  // there is nothing to draw into.
  bool FollowPage();

  // Declared so that they are let go of in order, the last first: what the cache and the draw
  // list hold (textures of renderer_) before renderer_, and renderer_ before surface_, which it
  // draws into.
  OwnedSurface surface_;        // offscreen target, or null for a window
  OwnedRenderer renderer_;      // null only in a browser's page not drawn into yet
  SDL_Window* page_ = nullptr;  // the window whose canvas shows surface_, in a browser
  Size pageRefused_;            // the canvas size last found too large, said once
  uint32_t pixelFormat_;  // the output's, which the backdrop shares so that copying it is exact
  Log& log_;
  Fonts fonts_;
  TextureCache textures_;
  TextLayout text_;
  SceneLister lister_;
  DrawList frame_;
};

}  // namespace vorandel
