#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace vorandel {

// The source of a picture: SVG text (drawn crisp at any size) or a PNG/SVG file.
struct Picture {
  std::string id;
  std::string svg;             // inline SVG document, or empty
  std::filesystem::path file;  // used when svg is empty

  static std::shared_ptr<const Picture> FromSvg(std::string id, std::string svg);
  static std::shared_ptr<const Picture> FromFile(std::filesystem::path file);
};

// A picture with the size it is drawn at, in world units at scale 1.
struct Sprite {
  std::shared_ptr<const Picture> picture;
  Vector2 size{1, 1};
  explicit operator bool() const { return picture != nullptr; }
  friend bool operator==(const Sprite& a, const Sprite& b) {
    return a.picture == b.picture && a.size == b.size;
  }
};

// World renderers share a sorting layer and an order within it.
class WorldRenderer : public Component {
 public:
  const std::string& SortingLayerName() const { return layer_; }
  void SetSortingLayerName(std::string_view layer);
  int SortingOrder() const { return order_; }
  void SetSortingOrder(int order);
  const Color& GetColor() const { return color_; }
  void SetColor(Color color);

 private:
  std::string layer_ = "Default";
  int order_ = 0;
  Color color_{};
};

class SpriteRenderer : public WorldRenderer {
 public:
  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(const Sprite& sprite);

 private:
  Sprite sprite_;
};

// Text drawn in the world, centred on its object; size is the line height in world units.
class TextMesh : public WorldRenderer {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  // The text and whether it is shown in the player's language (off for a player's own words).
  void SetText(std::string_view text, bool inLanguage);
  float fontSize = 0.2f;
  bool bold = true;
  // When above 0, the line fits this width in local units: shrunk from fontSize as far as
  // minFontSize (unset: fontSize), then, when still too wide, cut after a whole character and
  // ended with "…".
  float fitWidth = 0;
  float minFontSize = 0;
  // When above 0, the text is first drawn in outlineColor this far (local units) towards each
  // of its four corners, so that it reads on any ground.
  float outlineWidth = 0;
  Color outlineColor;
  bool translated = true;  // shown in the player's language (Scene::Shown)

 private:
  std::string text_;
};

// A rectangle on a world object that reacts to taps while it is enabled and shown.
// The frontmost area (by sorting layer, then order) under a tap receives it.
class TapArea : public Component {
 public:
  Vector2 size{1, 1};  // local units, centred on offset
  Vector2 offset{0, 0};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  std::function<void()> onTap;

  bool Contains(Vector2 world) const;
};

// The world camera: orthographic, 10 units tall, centred on the world's origin.
struct WorldCamera {
  static constexpr float kHeight = 10.f;
  static Affine WorldToScreen(int widthPx, int heightPx);
};

}  // namespace vorandel
