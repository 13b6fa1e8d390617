/*
 * Builds the panel for setting up a game against the computer and ties each tap on it to a
 * ComputerMode call. The constructor lays out seat counts, colours and levels from the top down,
 * then the start and back buttons, and lights one mark in each group as the starting choice. The
 * screen stores no choice itself: taps go straight to ComputerMode, which also gets a pointer to
 * the panel.
 */
#include "scene/screens/computer_set_up.h"

#include <string>

#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "rules/computer_levels.h"
#include "scene/menu_pictures.h"
#include "scene/screens/registry.h"
#include "scene/screens/set_up_parts.h"
#include "shell/computer_mode.h"
#include "shell/ui_manager.h"

namespace vorandel {

ComputerSetUp::ComputerSetUp(const ScreenPlaces& places)
    : Screen(ScreenId::ComputerSetUp, BackLayer::SetUp), ui_(places.ui) {
  using namespace palette;
  // The handlers capture the ComputerMode, not `places`, since they run after this constructor has
  // returned; it must outlive the buttons.
  ComputerMode& computer = places.computer;
  GameObject& panel =
      BuildSetUpPanel(places.menus, "Computer_Mode", "Play the computer", "How many seats?");
  root_ = &panel;
  AddChoice(panel, "Two", "HighLighter_1", {-80, 211, 0}, 100, "count_2", pictures::CountButton(2),
            "2 seats")
      .SetOnClick([&computer] { computer.TwoPlayer(); });
  AddChoice(panel, "Four", "HighLighter_2", {80, 211, 0}, 100, "count_4", pictures::CountButton(4),
            "4 seats")
      .SetOnClick([&computer] { computer.FourPlayer(); });
  panel.Require("HighLighter_1").SetActive(true);

  AddLabel(AddUi(panel, "Colour", {0.5f, 0.5f}, {0, 88, 0}, {380, 32}), "Your colour", 24,
           Swatch(kInk), true);
  // Colour c stands at x = -150 + 100c, so colour 0 is at -150 and colour 1 at -50. Object names
  // count from 1, but ColorSelect and the picture keys count from 0. Each handler keeps its own
  // copy of c, as the loop variable is gone by the time of a tap.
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
    const std::string label(LevelLabel(level));
    AddChoice(panel, "Level_" + label, "Level_HighLighter_" + label,
              {-125.f + 125.f * static_cast<float>(k), -190, 0}, 76,
              "level_" + std::to_string(k + 1), pictures::LevelButton(static_cast<int>(k) + 1),
              label.c_str())
        .SetOnClick([&computer, level] { computer.LevelSelect(level); });
  }
  // The name is put together from LevelLabel above, so a new label for the easy level has to be
  // changed here too.
  panel.Require("Level_HighLighter_Easy").SetActive(true);

  AddStartButton(panel).SetOnClick([&computer] { computer.StartGame(); });
  AddBackButton(panel).SetOnClick([&computer] { computer.Back(); });
  panel.SetActive(false);
  computer.compureSelection = &panel;
  // The value is copied now, so ui.gamePlay has to be set before this screen is built.
  computer.gamePlay = places.ui.gamePlay;
}

bool ComputerSetUp::Back() { return SetUpPanelBack(ui_, root_); }

}  // namespace vorandel
