#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace vorandel {

class Button;
class GameObject;
class Image;
class Text;

// Building UI trees in code, in one look.

// The UI's colours: cream cards with brown ink, strong buttons with darker rims, dark plates for
// notices. SVG colours ("#rrggbb"); Swatch() gives the same colour to a label or an image.
namespace palette {
inline constexpr const char* kCream = "#fdf6e3";
inline constexpr const char* kInk = "#4a3f35";
inline constexpr const char* kDarkInk = "#2b2623";  // text on light fields, and the notice plate
inline constexpr const char* kHint = "#9a8f80";     // a field's placeholder
inline constexpr const char* kField = "#fffdf7";
inline constexpr const char* kFieldRim = "#8d8170";
inline constexpr const char* kPlateRim = "#5a4e44";
inline constexpr const char* kShade = "#1b140f";  // dims what lies under a dialog
inline constexpr const char* kWhite = "#ffffff";
inline constexpr const char* kGreen = "#2e9e5b";
inline constexpr const char* kGreenDark = "#1d6b3c";
inline constexpr const char* kRed = "#d8433b";
inline constexpr const char* kRedDark = "#8f2a24";
inline constexpr const char* kBlue = "#2f6fd0";
inline constexpr const char* kBlueDark = "#1a458f";
inline constexpr const char* kGold = "#f0b92a";
inline constexpr const char* kGoldDark = "#a8740a";
}  // namespace palette

// "#rrggbb" as a colour; black for anything else.
Color Swatch(std::string_view svgColour, float alpha = 1);

// A rounded panel w x h as an SVG document; the corner radius is kept inside the box.
std::string RoundedPanelSvg(int w, int h, const std::string& fill, const std::string& stroke,
                            double radius, double fillOpacity = 1);

// A child placed at `position` from an anchor point of its parent, `size` in canvas units.
GameObject& AddUi(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                  Vector2 size);
// The general form: anchors from `anchorMin` to `anchorMax` of the parent, the child's own
// `pivot`, and `size` added to the anchors' span.
GameObject& AddRect(GameObject& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pivot, Vector3 position, Vector2 size);
Text& AddLabel(GameObject& o, std::string_view text, float size, Color color, bool bold = false);

// A rounded panel drawn for its box (w x h canvas units), so that corners and border stay even.
// Without a radius, a button gets round ends and a large panel modest corners.
Image& AddPanel(GameObject& o, int w, int h, const std::string& fill, const std::string& stroke,
                std::optional<double> radius = std::nullopt);
// A button on such a panel with a centred bold white label, its child "Text".
Button& AddButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                  Vector2 size, const std::string& label, float fontSize, const std::string& fill,
                  const std::string& stroke, std::optional<double> radius = std::nullopt);

// A picture from an SVG document, drawn to fill the object's rectangle; `id` names the document
// so that each is parsed once.
Image& AddPicture(GameObject& o, const std::string& id, std::string svg);
// Such a picture on a child of its own, which takes no taps.
GameObject& AddImage(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                     Vector2 size, const std::string& id, std::string svg);
// A plain rectangle over the whole parent, for dimming what lies under a dialog; it takes every
// tap, so that nothing under it reacts.
Image& AddBackdrop(GameObject& parent, std::string name, Color color);
// A square button with an icon picture on a rounded plate.
Button& AddIconButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position,
                      float size, const std::string& fill, const std::string& stroke,
                      const std::string& iconId, std::string iconSvg);

}  // namespace vorandel
