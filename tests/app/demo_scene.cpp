/*
 * Draws a board and dice as SVG text and builds a scene around them in which a tap rolls the dice.
 * BoardSvg and DiceSvg write the pictures; BuildDemoScene turns them into sprites, lays out the
 * name field, button and result line, and hands the parts to a DemoController on the canvas. A tap
 * runs Roll, which draws two numbers, swaps the faces and writes who rolled what. The controller
 * is added before most of the parts it points to and filled in at the end, so it is ready only
 * once BuildDemoScene returns.
 */
#include "demo_scene.h"

#include <array>
#include <string>

#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "platform/ui_building.h"

namespace vorandel {

namespace {

// A cross-shaped board with a nest of each colour in the corners.
std::string BoardSvg() {
  // Read with the same index as `corner`: red bottom-left, green bottom-right, yellow top-right,
  // blue top-left. SVG's y grows downwards, so y 94 is the bottom row.
  const std::array<const char*, 4> nest{"#e0473c", "#2f9e5b", "#f2c230", "#2f6fd6"};
  std::string s =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 150 150">)"
      R"(<rect x="1" y="1" width="148" height="148" rx="10" fill="#f6f1e4" stroke="#4a3f35" stroke-width="2"/>)";
  // Corners: bottom-left, bottom-right, top-right, top-left (seat order).
  const std::array<std::pair<int, int>, 4> corner{{{6, 94}, {94, 94}, {94, 6}, {6, 6}}};
  for (int k = 0; k < 4; ++k) {
    const auto [x, y] = corner[k];
    s += "<rect x='" + std::to_string(x) + "' y='" + std::to_string(y) +
         "' width='50' height='50' rx='8' fill='" + nest[k] + "'/>";
    s += "<circle cx='" + std::to_string(x + 25) + "' cy='" + std::to_string(y + 25) +
         "' r='17' fill='#fffaf0' opacity='0.85'/>";
  }
  // The arms' lanes.
  for (int i = 0; i < 8; ++i) {
    // A lane's eight cells start at 6, 11 and so on to 41, each 4.4 long; on the far side 144 - p
    // - 4 runs from 134 back to 99. Lanes start at 62, 71 and 80 and are 8 wide, so an arm spans
    // 62 to 88.
    const int p = 6 + i * 5;
    for (int lane = 0; lane < 3; ++lane) {
      const int q = 62 + lane * 9;
      s += "<rect x='" + std::to_string(q) + "' y='" + std::to_string(p) +
           "' width='8' height='4.4' fill='#fffdf7' stroke='#b9ab93' stroke-width='0.4'/>";
      s += "<rect x='" + std::to_string(q) + "' y='" + std::to_string(144 - p - 4) +
           "' width='8' height='4.4' fill='#fffdf7' stroke='#b9ab93' stroke-width='0.4'/>";
      s += "<rect x='" + std::to_string(p) + "' y='" + std::to_string(q) +
           "' width='4.4' height='8' fill='#fffdf7' stroke='#b9ab93' stroke-width='0.4'/>";
      s += "<rect x='" + std::to_string(144 - p - 4) + "' y='" + std::to_string(q) +
           "' width='4.4' height='8' fill='#fffdf7' stroke='#b9ab93' stroke-width='0.4'/>";
    }
  }
  // The four triangles meet at 75,75, the middle of the view box, and fill the square from 62 to
  // 88 that the arms leave free.
  s += "<polygon points='62,62 88,62 75,75' fill='#f2c230'/>"
       "<polygon points='88,62 88,88 75,75' fill='#2f6fd6'/>"
       "<polygon points='62,88 88,88 75,75' fill='#2f9e5b'/>"
       "<polygon points='62,62 62,88 75,75' fill='#e0473c'/>";
  return s + "</svg>";
}

// `value` must be 1 to 6, as value - 1 indexes pips without a check: 5 takes pips[4], four corners
// and the middle.
std::string DiceSvg(int value) {
  static const std::array<std::vector<std::pair<int, int>>, 6> pips{{
      {{50, 50}},
      {{28, 28}, {72, 72}},
      {{28, 28}, {50, 50}, {72, 72}},
      {{28, 28}, {72, 28}, {28, 72}, {72, 72}},
      {{28, 28}, {72, 28}, {50, 50}, {28, 72}, {72, 72}},
      {{28, 26}, {72, 26}, {28, 50}, {72, 50}, {28, 74}, {72, 74}},
  }};
  std::string s =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
      R"(<rect x="4" y="4" width="92" height="92" rx="18" fill="#fffdf8" stroke="#3b3430" stroke-width="4"/>)";
  for (auto [x, y] : pips[static_cast<size_t>(value - 1)])
    s += "<circle cx='" + std::to_string(x) + "' cy='" + std::to_string(y) +
         "' r='9' fill='#2b2623'/>";
  return s + "</svg>";
}

// Rolls two dice when the button is tapped and says who rolled what.
class DemoController : public Component {
 public:
  // The controller owns none of the objects it points to. Roll uses the pointers unchecked, so
  // they have to be set before the button can be tapped.
  InputField* name = nullptr;
  Text* result = nullptr;
  std::array<SpriteRenderer*, 2> dice{};
  std::array<Sprite, 6> faces;

  void Roll() {
    // The upper bound 7 is not drawn itself: a 6 takes faces[5], the last entry. The first draw
    // goes to the left die.
    const int a = GetRandom().Range(1, 7, "dice");
    const int b = GetRandom().Range(1, 7, "dice");
    dice[0]->SetSprite(faces[static_cast<size_t>(a - 1)]);
    dice[1]->SetSprite(faces[static_cast<size_t>(b - 1)]);
    // With the field empty the line reads, for example, "You rolled 3 and 5".
    const std::string who = name->GetText().empty() ? "You" : name->GetText();
    result->SetText(who + " rolled " + std::to_string(a) + " and " + std::to_string(b));
  }
};

}  // namespace

SceneHooks BuildDemoScene(Scene& scene) {
  GameObject& root = scene.Root();

  GameObject& board = root.AddChild("Board");
  board.SetLocalPosition({0, 1.0f, 0});
  auto& boardSprite = board.AddComponent<SpriteRenderer>();
  boardSprite.SetSprite({Picture::FromSvg("board", BoardSvg()), {5.4f, 5.4f}});
  boardSprite.SetSortingLayerName("Board");

  std::array<Sprite, 6> faces;
  for (int v = 1; v <= 6; ++v)
    faces[static_cast<size_t>(v - 1)] = {Picture::FromSvg("dice_" + std::to_string(v), DiceSvg(v)),
                                         {0.7f, 0.7f}};
  std::array<SpriteRenderer*, 2> dice{};
  for (int i = 0; i < 2; ++i) {
    GameObject& d = root.AddChild("Dice_" + std::to_string(i + 1));
    d.SetLocalPosition({i == 0 ? -0.45f : 0.45f, -2.3f, 0});
    d.SetLocalRotation(i == 0 ? 8.f : -6.f);
    dice[static_cast<size_t>(i)] = &d.AddComponent<SpriteRenderer>();
    // Index 4 is the five and index 2 the three, so the dice show faces before the first roll.
    dice[static_cast<size_t>(i)]->SetSprite(faces[static_cast<size_t>(i == 0 ? 4 : 2)]);
    dice[static_cast<size_t>(i)]->SetSortingLayerName("Player");
  }

  GameObject& canvas = root.AddChild("Canvas");
  canvas.AddComponent<Canvas>();
  auto& controller = canvas.AddComponent<DemoController>();

  // An anchor with y 1 hangs from the top edge, so its offset is negative; one with y 0 stands on
  // the bottom edge with a positive offset.
  GameObject& title = AddUi(canvas, "Title", {0.5f, 1}, {0, -52, 0}, {440, 60});
  AddLabel(title, "Vorandel", 46, Color::Rgb(0xf6f1e4), true);
  GameObject& subtitle = AddUi(canvas, "Subtitle", {0.5f, 1}, {0, -96, 0}, {440, 30});
  AddLabel(subtitle, "Engine preview", 20, Color::Rgb(0xb9c3cf));

  GameObject& result = AddUi(canvas, "Result", {0.5f, 0}, {0, 190, 0}, {440, 36});
  Text& resultText = AddLabel(result, "Type a name and roll", 22, Color::Rgb(0xf6f1e4));

  GameObject& field = AddUi(canvas, "Name", {0.5f, 0}, {0, 128, 0}, {300, 52});
  AddPanel(field, 300, 52, "#fffdf7", "#8d8170");
  auto& input = field.AddComponent<InputField>();
  input.characterLimit = 16;
  GameObject& fieldText = AddUi(field, "Text", {0.5f, 0.5f}, {}, {270, 44});
  input.textComponent = &AddLabel(fieldText, "", 24, Color::Rgb(0x2b2623));
  GameObject& placeholder = AddUi(field, "Placeholder", {0.5f, 0.5f}, {}, {270, 44});
  input.placeholder = &AddLabel(placeholder, "Your name", 24, Color::Rgb(0x9a8f80));

  GameObject& roll = AddUi(canvas, "Roll", {0.5f, 0}, {0, 58, 0}, {240, 60});
  AddPanel(roll, 240, 60, "#2f9e5b", "#1d6b3c");
  // The lambda holds the controller by reference, so that component must stay in place for as long
  // as the button can be tapped.
  roll.AddComponent<Button>().SetOnClick([&controller] { controller.Roll(); });
  GameObject& rollLabel = AddUi(roll, "Text", {0.5f, 0.5f}, {}, {240, 60});
  AddLabel(rollLabel, "Roll the dice", 26, Color::Rgb(0xffffff), true);

  controller.name = &input;
  controller.result = &resultText;
  controller.dice = dice;
  controller.faces = faces;
  return {};
}

}  // namespace vorandel
