/*
 * Assembles UI pieces from objects and components. The two button builders make the outer object
 * and its plate first, then the child with the text or icon, and put the Button on the outer
 * object, so the returned reference is where a caller attaches the tap handler. Pictures are made
 * under an id, so one id must stand for one drawing.
 */
#include "scene/scene_building.h"

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "scene/game_pictures.h"

namespace vorandel {

Image& AddPanel(GameObject& o, int w, int h, const std::string& fill, const std::string& stroke) {
  auto& image = o.AddComponent<Image>();
  // The id holds everything the drawing depends on, so equal panels share a picture and different
  // ones never do: a 320 by 76 plate in kGreen and kGreenDark is "panel_#2e9e5b#1d6b3c320x76".
  const std::string id = "panel_" + fill + stroke + std::to_string(w) + "x" + std::to_string(h);
  image.SetSprite({Picture::FromSvg(id, pictures::Rounded(w, h, fill, stroke)), {}});
  return image;
}

Button& AddButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size,
                  const std::string& label, float fontSize, const std::string& fill, const std::string& stroke) {
  GameObject& o = AddUi(parent, std::move(name), anchor, position, size);
  AddPanel(o, static_cast<int>(size.x), static_cast<int>(size.y), fill, stroke);
  GameObject& text = AddUi(o, "Text", {0.5f, 0.5f}, {}, size);
  AddLabel(text, label, fontSize, Color::Rgb(0xffffff), true);
  return o.AddComponent<Button>();
}

Image& AddPicture(GameObject& o, const std::string& id, std::string svg) {
  auto& image = o.AddComponent<Image>();
  image.SetSprite({Picture::FromSvg(id, std::move(svg)), {}});
  return image;
}

GameObject& AddImage(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size,
                     const std::string& id, std::string svg) {
  GameObject& o = AddUi(parent, std::move(name), anchor, position, size);
  // The picture takes no taps, so an icon on a button does not catch those meant for the button; a
  // caller that wants taps on it sets raycastTarget again.
  AddPicture(o, id, std::move(svg)).raycastTarget = false;
  return o;
}

Image& AddBackdrop(GameObject& parent, std::string name, Color color) {
  GameObject& o = parent.AddChild(std::move(name));
  o.AddComponent<RectTransform>().Stretch();
  auto& image = o.AddComponent<Image>();
  image.SetColor(color);
  return image;
}

Button& AddIconButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, float size,
                      const std::string& fill, const std::string& stroke, const std::string& iconId,
                      std::string iconSvg) {
  GameObject& o = AddUi(parent, std::move(name), anchor, position, {size, size});
  AddPanel(o, static_cast<int>(size), static_cast<int>(size), fill, stroke);
  AddImage(o, "Icon", {0.5f, 0.5f}, {}, {size * 0.62f, size * 0.62f}, iconId, std::move(iconSvg));
  return o.AddComponent<Button>();
}

}  // namespace vorandel
