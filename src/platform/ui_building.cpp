#include "platform/ui_building.h"

#include "platform/game_object.h"
#include "platform/ui.h"

namespace vorandel {

GameObject& AddUi(GameObject& parent, std::string name, Vector2 anchor, Vector3 position, Vector2 size) {
  GameObject& o = parent.AddChild(std::move(name));
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.sizeDelta = size;
  o.SetLocalPosition(position);
  return o;
}

Text& AddLabel(GameObject& o, std::string text, float size, Color color, bool bold) {
  auto& t = o.AddComponent<Text>();
  t.SetText(std::move(text));
  t.fontSize = size;
  t.SetColor(color);
  t.bold = bold;
  return t;
}

}  // namespace vorandel
