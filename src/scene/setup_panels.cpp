/*
 * Builds the two panels where a game is set up, one for friends on this device and one against the
 * computer, and wires their buttons to LocalMode and ComputerMode. The helpers in the unnamed
 * namespace make the shared parts and belong to this file alone, so changes to them don't reach
 * functions of the same names elsewhere. BuildSetUpPanels runs both builders, then hands out the
 * panels, the game screen and the name fields. The markers and rows switched on here are only the
 * opening look; later choices go through the mode objects.
 */
#include <array>
#include <string>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/scene_parts.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/ui_manager.h"

namespace vorandel {

using namespace palette;

namespace {

// Object names of the player count buttons, where index k stands for k + 2 players.
constexpr std::array<const char*, 3> kCountNames{"Two", "Three", "Four"};

GameObject& BuildPanel(GameObject& canvas, const char* name, const char* title,
                       const char* subtitle) {
  // Zero size is enough here, since Stretch sets the real extent from the canvas.
  GameObject& panel = AddUi(canvas, name, {0.5f, 0.5f}, {}, {0, 0});
  panel.GetComponent<RectTransform>()->Stretch();
  AddMenuBackdrop(panel);
  AddLabel(AddUi(panel, "Title", {0.5f, 1}, {0, -100, 0}, {380, 50}), title, 34, Swatch(kInk),
           true);
  AddLabel(AddUi(panel, "Subtitle", {0.5f, 1}, {0, -140, 0}, {380, 28}), subtitle, 21,
           Swatch(kInk));
  return panel;
}

// A choice button with its caption and, above it, the marker that says it is chosen: a round
// ring round a round swatch, a rounded square one round a card, clear of the card's caption.
Button& AddChoice(GameObject& panel, const std::string& name, const std::string& markerName,
                  Vector3 at, float size, const std::string& pictureId, std::string picture,
                  const char* caption) {
  GameObject& o =
      AddImage(panel, name, {0.5f, 0.5f}, at, {size, size}, pictureId, std::move(picture));
  // Taps must land on this picture, because the Button is added to the same object below.
  o.GetComponent<Image>()->raycastTarget = true;
  if (caption) {
    Text& label = AddLabel(AddUi(o, "Caption", {0.5f, 0}, {0, -24, 0}, {120, 28}), caption, 19,
                           Swatch(kInk), true);
    label.shrinkToFit = true;  // "2 jugadores" as "2 players"
    label.minFontSize = 13;
  }
  // The caption decides more than the text: with one, a choice of 76 gets a "choice_frame" of
  // about 88; without one, a choice of 72 gets a "choice_marker" of about 84.
  const float m = caption ? size * 1.16f : size * 1.17f;
  AddImage(panel, markerName, {0.5f, 0.5f}, at, {m, m}, caption ? "choice_frame" : "choice_marker",
           caption ? pictures::ChoiceFrame() : pictures::ChoiceMarker())
      .SetActive(false);
  // The button comes back without an action; each caller sets its own.
  return o.AddComponent<Button>();
}

Button& AddStartButton(GameObject& panel) {
  return AddButton(panel, "Start", {0.5f, 0}, {0, 96, 0}, {320, 76}, "Start game", 30, kGreen,
                   kGreenDark);
}

Button& AddBackButton(GameObject& panel) {
  return AddIconButton(panel, "Back", {0, 1}, {44, -44, 0}, 56, kRed, kRedDark, "icon_back",
                       pictures::IconBack());
}

// Appends one InputField for each seat to `fields`, in seat order, and doesn't clear it first, so
// the caller passes an empty vector.
GameObject& BuildLocalPanel(GameObject& canvas, LocalMode& local,
                            std::vector<InputField*>& fields) {
  GameObject& panel = BuildPanel(canvas, "Local_Mode", "Play with friends", "How many players?");
  // Must stay in step with kCountNames, as both are indexed by k.
  const std::array<void (LocalMode::*)(), 3> pick{&LocalMode::TwoPlayer, &LocalMode::ThreePlayer,
                                                  &LocalMode::FourPlayer};
  for (int k = 0; k < 3; ++k) {
    const int players = k + 2;
    // For k = 1 this makes "Three" with marker "HighLighter_2" at x = 0, picture "count_3" and
    // caption "3 players". The caption's temporary string lasts until the end of the statement, so
    // its c_str() holds during the call. The action copies the member pointer into f, as `pick` is
    // gone by the time of a click.
    AddChoice(panel, kCountNames[static_cast<size_t>(k)], "HighLighter_" + std::to_string(k + 1),
              {-130.f + 130.f * static_cast<float>(k), 211, 0}, 100,
              "count_" + std::to_string(players), pictures::CountButton(players),
              (std::to_string(players) + " players").c_str())
        .SetOnClick([&local, f = pick[static_cast<size_t>(k)]] { (local.*f)(); });
  }
  // Two players is the opening choice; it has to agree with the rows hidden further down.
  panel.Require("HighLighter_1").SetActive(true);

  AddLabel(AddUi(panel, "Names", {0.5f, 0.5f}, {0, 107, 0}, {380, 28}),
           "Names (you may leave them empty)", 19, Swatch(kInk));
  // Rows stand 100 apart; with two players row THREE moves up into row TWO's place.
  GameObject& rows = AddUi(panel, "InPutFild", {0.5f, 0.5f}, {-25, -157, 0}, {400, 440});
  for (int k = 0; k < kSeats; ++k) {
    // From 216 in steps of 100, the rows stand at y = 216, 116, 16 and so on.
    GameObject& row = AddUi(rows, LocalMode::kRows[static_cast<size_t>(k)], {0.5f, 0.5f},
                            {25, 216.f - 100.f * static_cast<float>(k), 0}, {366, 60});
    // Row k is seat k's, and a local game gives seat k the k-th colour: a token of that colour
    // beside the field says whose it is.
    AddImage(row, "Colour", {0.5f, 0.5f}, {-165, 0, 0}, {36, 36}, "colour_" + std::to_string(k),
             pictures::ColourChoice(k));
    GameObject& fieldObject = AddUi(row, "InputField", {0.5f, 0.5f}, {23, 0, 0}, {320, 60});
    AddPanel(fieldObject, 320, 60, kField, kFieldRim);
    auto& field = fieldObject.AddComponent<InputField>();
    // The limit goes on the field, while the shrinking below only changes how a long name is
    // drawn.
    field.characterLimit = kNameLimit;
    GameObject& text = AddUi(fieldObject, "Text", {0.5f, 0.5f}, {}, {290, 52});
    field.textComponent = &AddLabel(text, "", 25, Swatch(kDarkInk));
    field.textComponent->shrinkToFit = true;  // the longest name fits on one line
    field.textComponent->minFontSize = 15;
    GameObject& placeholder = AddUi(fieldObject, "Placeholder", {0.5f, 0.5f}, {}, {290, 52});
    field.placeholder =
        &AddLabel(placeholder, "Player " + std::to_string(k + 1), 25, Swatch(kHint));
    // The position in this list is the seat number, so rows must be pushed in the order they are
    // built.
    fields.push_back(&field);
  }
  // With TWO and FOUR hidden, ONE and THREE remain for two players, so the second player types
  // into THREE.
  rows.Require("TWO").SetActive(false);
  rows.Require("FOUR").SetActive(false);
  // 116 is the height the loop gives to k = 1; if the spacing there changes, this number must
  // follow.
  rows.Require("THREE").SetLocalPosition({25, 116, 0});

  AddStartButton(panel).SetOnClick([&local] { local.StartGame(); });
  AddBackButton(panel).SetOnClick([&local] { local.Back(); });
  panel.SetActive(false);
  return panel;
}

// Builds seats, colour and level as three separate groups of choices, each with its own marker
// names and one marker switched on at the start.
GameObject& BuildComputerPanel(GameObject& canvas, ComputerMode& computer) {
  GameObject& panel = BuildPanel(canvas, "Computer_Mode", "Play the computer", "How many seats?");
  AddChoice(panel, "Two", "HighLighter_1", {-80, 211, 0}, 100, "count_2", pictures::CountButton(2),
            "2 seats")
      .SetOnClick([&computer] { computer.TwoPlayer(); });
  // The marker's number is the button's place, not its seat count: four seats go with
  // "HighLighter_2", since three seats aren't offered.
  AddChoice(panel, "Four", "HighLighter_2", {80, 211, 0}, 100, "count_4", pictures::CountButton(4),
            "4 seats")
      .SetOnClick([&computer] { computer.FourPlayer(); });
  panel.Require("HighLighter_1").SetActive(true);

  AddLabel(AddUi(panel, "Colour", {0.5f, 0.5f}, {0, 88, 0}, {380, 32}), "Your colour", 24,
           Swatch(kInk), true);
  // Object names count from one, but pictures and ColorSelect count from zero: c = 0 is "Color_1"
  // at x = -150, with "colour_0" and ColorSelect(0). The null caption selects the marker without
  // room for a text below.
  for (int c = 0; c < kColours; ++c)
    AddChoice(panel, "Color_" + std::to_string(c + 1), "Color_HighLighter_" + std::to_string(c + 1),
              {-150.f + 100.f * static_cast<float>(c), 10, 0}, 72, "colour_" + std::to_string(c),
              pictures::ColourChoice(c), nullptr)
        .SetOnClick([&computer, c] { computer.ColorSelect(c); });
  panel.Require("Color_HighLighter_1").SetActive(true);
  AddLabel(AddUi(panel, "Note", {0.5f, 0.5f}, {0, -70, 0}, {380, 60}),
           "You play the first seat and throw first. The computer seats throw by themselves.", 19,
           Swatch(kInk));

  AddLabel(AddUi(panel, "Level", {0.5f, 0.5f}, {0, -125, 0}, {380, 32}), "Computer level", 24,
           Swatch(kInk), true);
  for (size_t k = 0; k < kComputerLevels.size(); ++k) {
    const ComputerLevel level = kComputerLevels[k];
    // The label serves as the caption and as part of both object names, so rewording a level also
    // renames its button and marker.
    const std::string label(LevelLabel(level));
    AddChoice(panel, "Level_" + label, "Level_HighLighter_" + label,
              {-125.f + 125.f * static_cast<float>(k), -190, 0}, 76,
              "level_" + std::to_string(k + 1), pictures::LevelButton(static_cast<int>(k) + 1),
              label.c_str())
        .SetOnClick([&computer, level] { computer.LevelSelect(level); });
  }
  // Depends on one level being labelled exactly "Easy", as the marker's name was made from the
  // label.
  panel.Require("Level_HighLighter_Easy").SetActive(true);

  AddStartButton(panel).SetOnClick([&computer] { computer.StartGame(); });
  AddBackButton(panel).SetOnClick([&computer] { computer.Back(); });
  panel.SetActive(false);
  return panel;
}

}  // namespace

// Call this once ui.gamePlay is set, because its value is copied into both modes here. The click
// actions keep references to `local` and `computer`, so both must live as long as the panels.
void BuildSetUpPanels(GameObject& canvas, UiManager& ui, LocalMode& local, ComputerMode& computer,
                      BoardSetUP& setUp) {
  std::vector<InputField*> fields;
  // This call also fills `fields`, so it has to come before the list is handed to setUp.
  local.localSelection = &BuildLocalPanel(canvas, local, fields);
  computer.compureSelection = &BuildComputerPanel(canvas, computer);
  local.gamePlay = computer.gamePlay = ui.gamePlay;
  // The vector is copied but its pointers still refer to the fields on the local panel, so they
  // are good only while that panel exists.
  setUp.playerNameListInPutFilds = fields;
}

}  // namespace vorandel
