/*
 * Lays out the statistics panel once, with its value texts empty and its bars at zero width, and
 * leaves it hidden. The constructor moves a running height y down the card as it adds headings and
 * rows, so the order of the calls is the order on screen. Open has the Statistics object write the
 * figures before the panel is shown, and Back uses the same helper as other pop-ups over the main
 * menu.
 */
#include "scene/screens/statistics_panel.h"

#include <string>

#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "shell/stack_manager.h"
#include "shell/statistics.h"
#include "shell/ui_manager.h"

namespace vorandel {

StatisticsPanel::StatisticsPanel(const ScreenPlaces& places)
    : PopUp(ScreenId::Statistics, BackLayer::OverMenu), ui_(places.ui) {
  using namespace palette;
  // The click action captures this reference, so it needs the UiManager itself to outlive the
  // panel, not this constructor's locals.
  UiManager& ui = ui_;
  GameObject& panel = AddPopUp(places.menus, "Statistics_Panel");
  root_ = &panel;
  constexpr float kCardHeight = 560;
  AddClosableCard(panel, 420, static_cast<int>(kCardHeight), 360, "Statistics",
                  [&ui] { ui.StatisticsPanelClose(); });

  // Rows hang under the panel, from the card's top down.
  float y = kCardHeight / 2 - 76;
  // Both helpers place at y and then lower it. From 560 / 2 - 76 = 204, the first heading leaves y
  // at 172, its row leaves 142, and the gap of 10 puts the next heading at 132.
  auto heading = [&](const char* name, const char* text) {
    AddText(panel, name, {0.5f, 0.5f}, {0, y, 0}, {380, 30}, text, 21, true).shrinkToFit = true;
    y -= 32;
  };
  // Label and value split the 380 wide row: 180 centred at -100 and 200 centred at 90 meet at x =
  // -10. The row is returned so that the dice rows can add a bar to it.
  auto row = [&](const std::string& name, const std::string& label) {
    GameObject& o = AddUi(panel, name, {0.5f, 0.5f}, {0, y, 0}, {380, 30});
    Text& left = AddText(o, "Label", {0.5f, 0.5f}, {-100, 0, 0}, {180, 28}, label, 19);
    left.horizontal = Align::Start;
    Text& right = AddText(o, "Value", {0.5f, 0.5f}, {90, 0, 0}, {200, 28}, "", 19, true);
    right.horizontal = Align::End;
    right.shrinkToFit = true;
    right.minFontSize = 14;
    y -= 30;
    return &o;
  };
  heading("Friends_Heading", "With friends");
  row("Friends", "Games played");
  y -= 10;
  heading("Computer_Heading", "Against the computer");
  for (const char* level : Statistics::kLevelNames) row(std::string("Level_") + level, level);
  y -= 10;
  heading("Faces_Heading", "Dice faces in all games");
  for (int face = 1; face <= kDieFaces; ++face) {
    GameObject& o = *row("Face_" + std::to_string(face), std::to_string(face));
    // The bar grows to the right from just after the face's number.
    GameObject& bar =
        AddImage(o, "Bar", {0.5f, 0.5f}, {-160, 0, 0}, {0, 18}, "chart_bar", pictures::ChartBar());
    // With the pivot on the left edge, a change of width leaves that edge at x = -160.
    bar.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  }
  // Placed from the final y, so it moves down by itself when rows are added above.
  Text& total = AddText(panel, "Total", {0.5f, 0.5f}, {0, y - 24, 0}, {370, 56}, "", 17);
  total.wrap = true;
  panel.SetActive(false);
  ui_.statisticsPanel = &panel;
}

void StatisticsPanel::Open() {
  // Filled first, so the old figures don't show; without a Statistics object the panel still
  // opens, with its texts as they were.
  if (Present(Statistics::instance, "Statistics::instance")) Statistics::instance->FillPanel();
  PopUp::Open();
}

bool StatisticsPanel::Back() { return BackClosesPopUp(ui_.main_Menu, root_); }

}  // namespace vorandel
