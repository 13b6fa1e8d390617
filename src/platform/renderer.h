#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace vorandel {

class GameObject;
class Component;
class Image;
class Scene;
class SpriteRenderer;
class Text;
class TextMesh;
struct Picture;
struct TextOnScreen;
struct UiPlacement;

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
  int Rasterisations() const { return rasterisations_; }
  int TextRenders() const { return textRenders_; }
  size_t CachedBytes() const { return pictureBytes_ + textBytes_; }
  // How many items the last Draw listed, and how many of them it took from the backdrop.
  size_t DrawnItems() const { return items_.size(); }
  size_t BackdropItems() const { return backdropItems_.size(); }
  // Without a backdrop every frame is drawn whole, item by item: what frames drawn over one are
  // compared with, in tests and benchmarks.
  void KeepBackdrop(bool keep) { keepBackdrop_ = keep; }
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
    pictureBudget_ = pictureBytes;
    textBudget_ = textBytes;
  }

 private:
  Renderer(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t pixelFormat, Log& log,
           FontFiles fonts);

  // A texture made once and drawn until unused; a picture that failed at one size is kept
  // with no texture, so that it is not tried again at that size while it is drawn.
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    std::shared_ptr<const Picture> keepAlive;  // so that the key stays unique
    size_t bytes = 0;
    uint64_t serial = 0;  // never given to another texture, unlike the pointer
  };
  using PictureKey = std::tuple<const Picture*, int, int>;
  using TextKey = std::tuple<std::string, int, bool, int, int>;  // text, px, bold, wrap, align
  using FitKey = std::tuple<std::string, int, int, int, bool>;   // text, px, min px, width, bold

  // The rectangle drawing is cut to, when on.
  struct Clip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Clip&, const Clip&) = default;
  };
  // One thing a frame draws, as SDL is asked to draw it: a texture placed, turned and tinted,
  // or a filled rectangle when there is no texture, inside a clip. Equal items draw equal pixels.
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

  // Listing a frame's items, in drawing order.
  void List(Scene& scene, Size out);
  void AddWorld(Scene& scene, Size out);
  void AddSprite(const SpriteRenderer& sprite, const Affine& toScreen);
  void AddTextMesh(const TextMesh& text, const Affine& toScreen);
  void AddCanvas(GameObject& canvas, Size out);
  void AddUi(GameObject& object, const UiPlacement& p, Size out);
  void AddUiImage(const Image& image, const UiPlacement& p);
  void AddUiText(const Text& text, const UiPlacement& p);
  // A text's texture, where its centre goes (the matrix) and its size in the frame's units.
  struct PlacedText {
    const CachedTexture* texture = nullptr;
    Affine at;
    Vector2 size;
    FittedLine line;
  };
  std::optional<PlacedText> PlaceUiText(const Text& text, const UiPlacement& p);
  std::optional<PlacedText> PlaceTextMesh(const TextMesh& text, const Affine& toScreen);
  // The line drawn for a text that fits a width, remembered.
  const FittedLine& Fitted(const std::string& text, int px, int minPx, int widthPx, bool bold);
  void AddClipped(GameObject& viewport, const UiPlacement& v, Size out);
  void AddTexture(const CachedTexture* texture, const Affine& toScreen, Vector2 size, Color color);
  void AddFill(const Affine& toScreen, Vector2 min, Vector2 max, Color color);

  // Drawing the listed items.
  void Compose(Size out);
  void MakeBackdrop(size_t count, Size out);
  void ClearToBackground();
  void Replay(size_t begin, size_t end);

  // A picture at a drawn size from the cache, or null while it is yet to be made (a vector picture
  // new to the frame: see MakeWantedPictures) or when it cannot be.
  const CachedTexture* PictureTexture(const std::shared_ptr<const Picture>& picture, int w, int h);
  // A picture made into pixels at w x h (a bitmap at its own size), or why it could not be. Safe
  // on any thread for a vector picture, and so is its message, taken on the thread that made it.
  struct Rasterised {
    SDL_Surface* surface = nullptr;
    std::string error;
  };
  static Rasterised Rasterise(const Picture& picture, int w, int h);
  void MakeWantedPictures();
  const CachedTexture* StorePicture(const std::shared_ptr<const Picture>& picture, int w, int h,
                                    const Rasterised& made);
  const CachedTexture* TextTexture(const std::string& text, int px, bool bold, int wrapPx,
                                   int align);
  void Evict(Size out);

  // In a browser without WebGL the picture is drawn into surface_ and copied onto the page's
  // canvas: makes surface_ and its renderer again when the canvas has changed size. False when
  // there is nothing to draw into.
  bool FollowPage();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;        // offscreen target, or null for a window
  SDL_Window* page_ = nullptr;  // the window whose canvas shows surface_, in a browser
  Size pageRefused_;            // the canvas size last found too large, said once
  uint32_t pixelFormat_;  // the output's, which the backdrop shares so that copying it is exact
  Log& log_;
  Fonts fonts_;
  std::map<PictureKey, CachedTexture> pictures_;
  std::map<TextKey, CachedTexture> texts_;
  std::map<FitKey, FittedLine> fits_;
  std::set<std::string> failureLogged_;  // picture ids, so that each is reported once
  struct WantedPicture {
    std::shared_ptr<const Picture> picture;
    int w, h;
  };
  std::vector<WantedPicture> wanted_;  // while listing a frame
  size_t pictureBytes_ = 0, textBytes_ = 0;
  size_t pictureBudget_ = 0, textBudget_ = 0;  // 0: from the screen's size
  uint64_t frame_ = 0;
  uint64_t serials_ = 0;
  int rasterisations_ = 0;
  int textRenders_ = 0;

  // This frame's items, the last frame's, and the start of the list the backdrop holds. Only this
  // frame's are drawn: the others' textures may be gone, and are only compared by serial.
  std::vector<DrawItem> items_, lastItems_, backdropItems_;
  Clip clip_;  // while listing
  SDL_Texture* backdrop_ = nullptr;
  Size backdropSize_;
  bool backdropRefused_ = false;  // the renderer cannot draw into a texture: frames draw it all
  bool keepBackdrop_ = true;
};

// Draws an SVG document as a square PNG of `size` pixels (icons).
bool WriteSvgAsPng(const std::string& svg, int size, const std::filesystem::path& file,
                   std::string& error);

}  // namespace vorandel
