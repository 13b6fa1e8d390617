#pragma once

#include <string>

#include "platform/math.h"
#include "platform/ui_building.h"

namespace vorandel {

class Button;
class GameObject;
class Image;
class Text;

// Small helpers for building UI trees in code.

// The menus' palette: cream cards with brown ink, buttons in the token colours.
namespace palette {
inline constexpr const char* kCream = "#fdf6e3";
inline constexpr const char* kInk = "#4a3f35";
inline constexpr const char* kGreen = "#2e9e5b";
inline constexpr const char* kGreenDark = "#1d6b3c";
inline constexpr const char* kRed = "#d8433b";
inline constexpr const char* kRedDark = "#8f2a24";
inline constexpr const char* kBlue = "#2f6fd0";
inline constexpr const char* kBlueDark = "#1a458f";
inline constexpr const char* kGold = "#f0b92a";
inline constexpr const char* kGoldDark = "#a8740a";
inline constexpr unsigned kInkRgb = 0x4a3f35;
}  // namespace palette

// A rounded panel drawn for its box (w x h canvas units), so that corners and border stay even.
Image& AddPanel(GameObject& o, int w, int h, const std::string& fill, const std::string& stroke);
// A button on such a panel with a centred bold white label, its child "Text".
Button& AddButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size,
                  const std::string& label, float fontSize, const std::string& fill, const std::string& stroke);

// A picture from an SVG document, drawn to fill the object's rectangle; `id` names the document
// so that each is parsed once.
Image& AddPicture(GameObject& o, const std::string& id, std::string svg);
GameObject& AddImage(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size,
                     const std::string& id, std::string svg);
// A plain rectangle over the whole parent, for dimming what lies under a dialog.
Image& AddBackdrop(GameObject& parent, std::string name, Color color);
// A square button with an icon picture on a rounded plate.
Button& AddIconButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, float size,
                      const std::string& fill, const std::string& stroke, const std::string& iconId,
                      std::string iconSvg);

}  // namespace vorandel
