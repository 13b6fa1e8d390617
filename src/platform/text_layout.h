#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/math.h"

namespace vorandel {

class Component;
class Text;
class TextMesh;
struct CachedTexture;
class TextureCache;
struct TextOnScreen;
struct UiPlacement;

// The pixel sizes a text fitted to a width may take: its own, and its floor (`minSize`, or its
// own size when unset), from sizes in the frame's units.
std::pair<int, int> FitSizes(float size, float minSize, float scale);

// A text's texture, where its centre goes (the matrix) and its size in the frame's units.
struct PlacedText {
  const CachedTexture* texture = nullptr;
  Affine at;
  Vector2 size;
  FittedLine line;
};

// Where the texts of a Text or a TextMesh go: the line fitted to its width (remembered, since
// fitting measures it at several sizes), its texture, and the place and size it is drawn at.
class TextLayout {
 public:
  TextLayout(Fonts& fonts, TextureCache& textures) : fonts_(fonts), textures_(textures) {}

  // Nothing when the text draws nothing.
  std::optional<PlacedText> PlaceUiText(const Text& text, const UiPlacement& p);
  std::optional<PlacedText> PlaceTextMesh(const TextMesh& text, const Affine& toScreen);
  // What a Text or a TextMesh draws on a screen of `out` pixels, as it is next drawn.
  std::optional<TextOnScreen> Measure(const Component& component, Size out);

 private:
  using FitKey = std::tuple<std::string, int, int, int, bool>;  // text, px, min px, width, bold
  const FittedLine& Fitted(const std::string& text, int px, int minPx, int widthPx, bool bold);

  Fonts& fonts_;
  TextureCache& textures_;
  std::map<FitKey, FittedLine> fits_;
};

}  // namespace vorandel
