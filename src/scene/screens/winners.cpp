/*
 * Builds the hidden panel shown over the board at the end of a game: a shade, a card, a row for
 * each seat and two buttons. The rows start empty and switched off, to be filled through the
 * pointer left in ui.winnerPanel. The buttons call straight into the UiManager, which therefore
 * has to outlive the panel.
 */
#include "scene/screens/winners.h"

#include <string>

#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/screens/registry.h"
#include "shell/ui_manager.h"

namespace vorandel {

Winners::Winners(const ScreenPlaces& places) : Screen(ScreenId::Winners, BackLayer::Game) {
  using namespace palette;
  UiManager& ui = places.ui;
  // The panel hangs under the game's own canvas, which must already exist when this constructor
  // runs.
  GameObject& panel =
      AddUi(places.game.Require("Game_Play_Canvas"), "Winner_Panel", {0.5f, 0.5f}, {}, {0, 0});
  root_ = &panel;
  panel.GetComponent<RectTransform>()->Stretch();
  AddBackdrop(panel, "BG", Swatch(kShade, 0.45f));
  AddImage(panel, "Card", {0.5f, 0.5f}, {0, -15, 0}, {380, 540}, "card_380x540",
           pictures::Card(380, 540));
  AddImage(panel, "Trophy", {0.5f, 0.5f}, {0, 282, 0}, {96, 96}, "icon_coin", pictures::IconCoin());
  AddLabel(AddUi(panel, "Title", {0.5f, 0.5f}, {0, 227, 0}, {340, 44}), "Game over", 32,
           Swatch(kInk), true);
  // Rows are named by place from zero and stand 66 apart: row 0 at y = 150, row 1 at 84, row 2 at
  // 18. Being 52 high, they leave gaps of 14.
  for (int r = 0; r < kSeats; ++r) {
    GameObject& row = AddUi(panel, std::to_string(r), {0.5f, 0.5f},
                            {0, 150.f - 66.f * static_cast<float>(r), 0}, {300, 52});
    GameObject& eclips = AddImage(row, "Eclips", {0.5f, 0.5f}, {}, {300, 52},
                                  "winner_row_" + std::to_string(r), pictures::WinnerRow(r));
    // The text is a child of the row's picture, not of the row, so its path from the row is
    // "Eclips/Text".
    GameObject& text = AddUi(eclips, "Text", {0.5f, 0.5f}, {20, 0, 0}, {230, 46});
    Text& label = AddLabel(text, "", 25, Swatch(kDarkInk), r == 0);
    label.shrinkToFit = true;
    label.minFontSize = 16;
    // A row stays hidden until it is given a player, so a shorter finishing order shows no empty
    // plates.
    row.SetActive(false);
  }
  AddButton(panel, "Play_Again", {0.5f, 0.5f}, {0, -132, 0}, {240, 64}, "Play again", 28, kGreen,
            kGreenDark)
      .SetOnClick([&ui] { ui.PlayAgain(); });
  AddButton(panel, "Home", {0.5f, 0.5f}, {0, -210, 0}, {240, 64}, "Home", 28, kBlue, kBlueDark)
      .SetOnClick([&ui] { ui.Home(); });
  panel.SetActive(false);
  ui.winnerPanel = &panel;
}

}  // namespace vorandel
