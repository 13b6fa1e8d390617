#pragma once

#include <vector>

#include "platform/device.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace vorandel {

class GameObject;
class Image;
class Scene;
class SpriteRenderer;
class Text;
class TextLayout;
class TextMesh;
class TextureCache;
struct CachedTexture;
struct UiPlacement;

// Lists what a scene draws as draw items, in drawing order: the world's sprites and text meshes
// by sorting layer, order and tree, then each canvas's UI, every element placed in its parent's
// rectangle and a scroll view's content clipped to its viewport. Pictures and texts come from the
// cache; a vector picture not made yet is left out (the cache is asked to make it).
class SceneLister {
 public:
  SceneLister(TextureCache& textures, TextLayout& text) : textures_(textures), text_(text) {}

  void List(Scene& scene, Size out, std::vector<DrawItem>& items);

 private:
  void AddWorld(Scene& scene, Size out);
  void AddSprite(const SpriteRenderer& sprite, const Affine& toScreen);
  void AddTextMesh(const TextMesh& text, const Affine& toScreen);
  void AddCanvas(GameObject& canvas, Size out);
  void AddUi(GameObject& object, const UiPlacement& p, Size out);
  void AddUiImage(const Image& image, const UiPlacement& p);
  void AddUiText(const Text& text, const UiPlacement& p);
  void AddClipped(GameObject& viewport, const UiPlacement& v, Size out);
  void AddTexture(const CachedTexture* texture, const Affine& toScreen, Vector2 size, Color color);
  void AddFill(const Affine& toScreen, Vector2 min, Vector2 max, Color color);

  TextureCache& textures_;
  TextLayout& text_;
  std::vector<DrawItem>* items_ = nullptr;  // while listing
  Clip clip_;                               // while listing
};

}  // namespace vorandel
