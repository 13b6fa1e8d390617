#pragma once

#include <string>

#include "platform/math.h"

namespace vorandel {

class Button;
class GameObject;
class Image;
class Text;

// Small helpers for building UI trees in code.

// A child placed at `position` from an anchor point of its parent, `size` in canvas units.
GameObject& AddUi(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size);
Text& AddLabel(GameObject& o, std::string text, float size, Color color, bool bold = false);
// A rounded panel drawn for its box (w x h canvas units), so that corners and border stay even.
Image& AddPanel(GameObject& o, int w, int h, const std::string& fill, const std::string& stroke);
// A button on such a panel with a centred bold white label, its child "Text".
Button& AddButton(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size,
                  const std::string& label, float fontSize, const std::string& fill, const std::string& stroke);

}  // namespace vorandel
