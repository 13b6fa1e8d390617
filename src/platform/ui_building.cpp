/*
 * Builds pieces of UI by adding child objects and giving them a rectangle, an image, a label or a
 * tap handler's component. The larger helpers are made of the smaller ones: a button is a placed
 * object with a panel image, a child for its label or icon, and a Button on the object itself.
 * Panels are written as SVG text and handed to Picture::FromSvg under an id.
 */
#include "platform/ui_building.h"

#include <algorithm>
#include <charconv>

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace vorandel {

Color Swatch(std::string_view svgColour, float alpha) {
  unsigned rgb = 0;
  // The length is checked first, so that the parse below can read six characters after the "#".
  // Black keeps the alpha asked for.
  if (svgColour.size() != 7 || svgColour[0] != '#') return Color::Rgb(0, alpha);
  const auto [end, error] = std::from_chars(svgColour.data() + 1, svgColour.data() + 7, rgb, 16);
  // Parsing stops at the first character that is not a hex digit without reporting an error, so
  // the end is checked too: "#12x456" stops after "12" and gives black.
  if (error != std::errc{} || end != svgColour.data() + 7) return Color::Rgb(0, alpha);
  return Color::Rgb(rgb, alpha);
}

std::string RoundedPanelSvg(int w, int h, const std::string& fill, const std::string& stroke,
                            double radius, double fillOpacity) {
  const std::string W = std::to_string(w), H = std::to_string(h);
  // Half the shorter side of the inset rectangle is the most a corner can take: a 100 x 40 box
  // allows 40 / 2 - 2 = 18.
  const std::string r = FormatShort(std::min(radius, std::min(w, h) / 2.0 - 2));
  // The rectangle is inset by 2 on each side because half of the 3 wide stroke, 1.5, falls outside
  // its edge and would be cut off by the viewBox.
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + W + "' height='" + H +
         "' viewBox='0 0 " + W + " " + H + "'><rect x='2' y='2' width='" +
         std::to_string(std::max(0, w - 4)) + "' height='" + std::to_string(std::max(0, h - 4)) +
         "' rx='" + r + "' ry='" + r + "' fill='" + fill + "' fill-opacity='" +
         FormatShort(fillOpacity) + "' stroke='" + stroke + "' stroke-width='3'/></svg>";
}

GameObject& AddRect(GameObject& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pivot, Vector3 position, Vector2 size) {
  GameObject& o = parent.AddChild(std::move(name));
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.pivot = pivot;
  rt.sizeDelta = size;
  o.SetLocalPosition(position);
  return o;
}

GameObject& AddUi(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                  Vector2 size) {
  // One point serves as both anchors, so their span is 0 and `size` is the child's full size,
  // centred on its pivot.
  return AddRect(parent, std::move(name), anchor, anchor, {0.5f, 0.5f}, position, size);
}

Text& AddLabel(GameObject& o, std::string_view text, float size, Color color, bool bold) {
  auto& t = o.AddComponent<Text>();
  t.SetText(text);
  t.fontSize = size;
  t.SetColor(color);
  t.bold = bold;
  return t;
}

Image& AddPanel(GameObject& o, int w, int h, const std::string& fill, const std::string& stroke,
                std::optional<double> radius) {
  // A third of the shorter side, at most 24: 120 x 60 gives 20, 300 x 200 gives 24.
  const double r = radius.value_or(std::min(std::min(w, h) / 3.0, 24.0));
  auto& image = o.AddComponent<Image>();
  // The id holds each value that shapes this panel, so that different panels do not share a
  // picture. A new argument to RoundedPanelSvg that varies must join it.
  const std::string id =
      "panel_" + fill + stroke + std::to_string(w) + "x" + std::to_string(h) + "r" + FormatShort(r);
  image.SetSprite({Picture::FromSvg(id, RoundedPanelSvg(w, h, fill, stroke, r)), {}});
  return image;
}

// How far a button's label may shrink to fit.
constexpr float kSmallestLabel = 0.65f;

Button& AddButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                  Vector2 size, const std::string& label, float fontSize, const std::string& fill,
                  const std::string& stroke, std::optional<double> radius) {
  GameObject& o = AddUi(parent, std::move(name), anchor, position, size);
  // The panel is drawn for whole units, fractions dropped, while the object's rectangle keeps the
  // exact size.
  AddPanel(o, static_cast<int>(size.x), static_cast<int>(size.y), fill, stroke, radius);
  GameObject& text = AddUi(o, "Text", {0.5f, 0.5f}, {}, size);
  Text& shown = AddLabel(text, label, fontSize, Swatch(palette::kWhite), true);
  // A label says one thing on one line, in any language: a longer one shrinks to fit.
  shown.shrinkToFit = true;
  // A label of size 20 may go down to 13.
  shown.minFontSize = fontSize * kSmallestLabel;
  return o.AddComponent<Button>();
}

Image& AddPicture(GameObject& o, const std::string& id, std::string svg) {
  auto& image = o.AddComponent<Image>();
  image.SetSprite({Picture::FromSvg(id, std::move(svg)), {}});
  return image;
}

GameObject& AddImage(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                     Vector2 size, const std::string& id, std::string svg) {
  GameObject& o = AddUi(parent, std::move(name), anchor, position, size);
  AddPicture(o, id, std::move(svg)).raycastTarget = false;
  return o;
}

Image& AddBackdrop(GameObject& parent, std::string name, Color color) {
  GameObject& o = parent.AddChild(std::move(name));
  o.AddComponent<RectTransform>().Stretch();
  // No sprite is set, so it is a plain rectangle, and raycastTarget keeps its default of true,
  // which stops the taps.
  auto& image = o.AddComponent<Image>();
  image.SetColor(color);
  return image;
}

Button& AddIconButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                      float size, const std::string& fill, const std::string& stroke,
                      const std::string& iconId, std::string iconSvg) {
  GameObject& o = AddUi(parent, std::move(name), anchor, position, {size, size});
  AddPanel(o, static_cast<int>(size), static_cast<int>(size), fill, stroke);
  // The icon is centred at 62% of the side: 62 on a button of 100, with 19 left on each side for
  // the plate.
  AddImage(o, "Icon", {0.5f, 0.5f}, {}, {size * 0.62f, size * 0.62f}, iconId, std::move(iconSvg));
  return o.AddComponent<Button>();
}

}  // namespace vorandel
