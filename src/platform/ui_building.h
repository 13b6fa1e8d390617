#pragma once

#include <string>

#include "platform/math.h"

namespace vorandel {

class GameObject;
class Text;

// Building UI trees in code.

// A child placed at `position` from an anchor point of its parent, `size` in canvas units.
GameObject& AddUi(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size);
Text& AddLabel(GameObject& o, std::string text, float size, Color color, bool bold = false);

}  // namespace vorandel
