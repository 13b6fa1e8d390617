/*
 * Builds the panel for a game among friends: a choice of two to four players and one name field
 * for each seat. The constructor makes all the rows at once and then hides and shifts some to
 * match the two-player choice it lights. Taps go to LocalMode, while the name fields are handed to
 * the board's set-up, which reads the names from them. The screen itself keeps no choice and no
 * name.
 */
#include "scene/screens/local_set_up.h"

#include <array>
#include <string>
#include <vector>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/screens/registry.h"
#include "scene/screens/set_up_parts.h"
#include "shell/local_mode.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

// Indexed by the choice's place, not by the number of players: entry 0 is for two. The order must
// match `pick` in the constructor.
constexpr std::array<const char*, 3> kCountNames{"Two", "Three", "Four"};

}  // namespace

LocalSetUp::LocalSetUp(const ScreenPlaces& places)
    : Screen(ScreenId::LocalSetUp, BackLayer::SetUp), ui_(places.ui) {
  using namespace palette;
  LocalMode& local = places.local;
  std::vector<InputField*> fields;
  GameObject& panel =
      BuildSetUpPanel(places.menus, "Local_Mode", "Play with friends", "How many players?");
  root_ = &panel;
  const std::array<void (LocalMode::*)(), 3> pick{&LocalMode::TwoPlayer, &LocalMode::ThreePlayer,
                                                  &LocalMode::FourPlayer};
  for (int k = 0; k < 3; ++k) {
    const int players = k + 2;
    // Choice k is for k + 2 players and stands at x = -130 + 130k: k = 0 is "Two" at -130, k = 2
    // is "Four" at 130. The handler copies the method pointer out of `pick`, since that array ends
    // with the constructor.
    AddChoice(panel, kCountNames[static_cast<size_t>(k)], "HighLighter_" + std::to_string(k + 1),
              {-130.f + 130.f * static_cast<float>(k), 211, 0}, 100,
              "count_" + std::to_string(players), pictures::CountButton(players),
              (std::to_string(players) + " players").c_str())
        .SetOnClick([&local, f = pick[static_cast<size_t>(k)]] { (local.*f)(); });
  }
  panel.Require("HighLighter_1").SetActive(true);

  AddLabel(AddUi(panel, "Names", {0.5f, 0.5f}, {0, 107, 0}, {380, 28}),
           "Names (you may leave them empty)", 19, Swatch(kInk));
  // Rows stand 100 apart; with two players row THREE moves up into row TWO's place.
  GameObject& rows = AddUi(panel, "InPutFild", {0.5f, 0.5f}, {-25, -157, 0}, {400, 440});
  // The rows' y runs 216, 116, 16, -84 inside the container, and their x of 25 cancels the
  // container's -25, so they are centred on the panel.
  for (int k = 0; k < kSeats; ++k) {
    GameObject& row = AddUi(rows, LocalMode::kRows[static_cast<size_t>(k)], {0.5f, 0.5f},
                            {25, 216.f - 100.f * static_cast<float>(k), 0}, {366, 60});
    // Row k is seat k's, and a local game gives seat k the k-th colour: a token of that colour
    // beside the field says whose it is.
    AddImage(row, "Colour", {0.5f, 0.5f}, {-165, 0, 0}, {36, 36}, "colour_" + std::to_string(k),
             pictures::ColourChoice(k));
    // The field spans x from -137 to 183 and the token from -183 to -147, so together they fill
    // the row's 366 with a gap of 10 between them.
    GameObject& fieldObject = AddUi(row, "InputField", {0.5f, 0.5f}, {23, 0, 0}, {320, 60});
    AddPanel(fieldObject, 320, 60, kField, kFieldRim);
    auto& field = fieldObject.AddComponent<InputField>();
    field.characterLimit = kNameLimit;
    GameObject& text = AddUi(fieldObject, "Text", {0.5f, 0.5f}, {}, {290, 52});
    field.textComponent = &AddLabel(text, "", 25, Swatch(kDarkInk));
    field.textComponent->shrinkToFit = true;  // the longest name fits on one line
    field.textComponent->minFontSize = 15;
    GameObject& placeholder = AddUi(fieldObject, "Placeholder", {0.5f, 0.5f}, {}, {290, 52});
    field.placeholder =
        &AddLabel(placeholder, "Player " + std::to_string(k + 1), 25, Swatch(kHint));
    // Pushed in seat order, so entry k is seat k's field. Hidden rows are in the list as well: it
    // has kSeats entries whatever the number of players.
    fields.push_back(&field);
  }
  rows.Require("TWO").SetActive(false);
  rows.Require("FOUR").SetActive(false);
  // 116 is the second row's height, 216 - 100. These three lines belong with the lit
  // "HighLighter_1" above: change the starting number of players and both must change.
  rows.Require("THREE").SetLocalPosition({25, 116, 0});

  AddStartButton(panel).SetOnClick([&local] { local.StartGame(); });
  AddBackButton(panel).SetOnClick([&local] { local.Back(); });
  panel.SetActive(false);
  local.localSelection = &panel;
  // Copied now, so ui.gamePlay has to be set before this screen is built.
  local.gamePlay = places.ui.gamePlay;
  // The four name fields are where the board's set-up takes the players' names from.
  places.setUp.playerNameListInPutFilds = fields;
}

bool LocalSetUp::Back() { return SetUpPanelBack(ui_, root_); }

}  // namespace vorandel
