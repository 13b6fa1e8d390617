/*
 * Pairs each screen id with a function that builds that screen, and creates screens from this
 * table. The static_assert compares the table with ScreenId while compiling. MakeScreen looks up a
 * single id, while BuildScreens walks the lines from top to bottom and hands each new screen to
 * the UiManager, so the order of the lines is also the order of building.
 */
#include "scene/screens/registry.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "scene/screens/about_panel.h"
#include "scene/screens/computer_set_up.h"
#include "scene/screens/game_screen.h"
#include "scene/screens/game_settings.h"
#include "scene/screens/leave_dialog.h"
#include "scene/screens/local_set_up.h"
#include "scene/screens/main_menu.h"
#include "scene/screens/question_panel.h"
#include "scene/screens/quit_dialog.h"
#include "scene/screens/settings_panel.h"
#include "scene/screens/statistics_panel.h"
#include "scene/screens/update_note.h"
#include "scene/screens/winners.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

using Maker = std::unique_ptr<Screen> (*)(const ScreenPlaces&);

// Wraps the constructor of S in a plain function, since a constructor has no address to store;
// screens of different types can then share the Maker pointer type.
template <class S>
std::unique_ptr<Screen> Make(const ScreenPlaces& places) {
  return std::make_unique<S>(places);
}

// Every screen, a line each, in the order of ScreenId.
// clang-format off
constexpr std::pair<ScreenId, Maker> kScreens[]{
    {ScreenId::Game, Make<GameScreen>},
    {ScreenId::GameSettings, Make<GameSettings>},
    {ScreenId::Winners, Make<Winners>},
    {ScreenId::MainMenu, Make<MainMenu>},
    {ScreenId::UpdateNote, Make<UpdateNote>},
    {ScreenId::Question, Make<QuestionPanel>},
    {ScreenId::Settings, Make<SettingsPanel>},
    {ScreenId::Statistics, Make<StatisticsPanel>},
    {ScreenId::Quit, Make<QuitDialog>},
    {ScreenId::Leave, Make<LeaveDialog>},
    {ScreenId::LocalSetUp, Make<LocalSetUp>},
    {ScreenId::ComputerSetUp, Make<ComputerSetUp>},
    {ScreenId::About, Make<AboutPanel>},
};
// clang-format on

constexpr bool EveryIdInOrder() {
  // The lengths are compared first, so a new id without a line here stops the build.
  if (std::size(kScreens) != static_cast<size_t>(ScreenId::Count)) return false;
  // Line k must hold id k: with the first two lines swapped, k = 0 would find GameSettings instead
  // of Game.
  for (size_t k = 0; k < std::size(kScreens); ++k)
    if (kScreens[k].first != static_cast<ScreenId>(k)) return false;
  return true;
}
static_assert(EveryIdInOrder(), "a line for each screen, in the order of ScreenId");

}  // namespace

std::unique_ptr<Screen> MakeScreen(ScreenId id, const ScreenPlaces& places) {
  for (const auto& [screen, make] : kScreens)
    if (screen == id) return make(places);
  // ScreenId::Count ends here, as it matches no line, so callers must be ready for null.
  return nullptr;
}

void BuildScreens(const ScreenPlaces& places) {
  // UpdateNote's constructor picks its parent by reading ui.main_Menu, so it depends on what has
  // been set by its turn.
  for (const auto& [id, make] : kScreens) places.ui.AddScreen(make(places));
}

}  // namespace vorandel
