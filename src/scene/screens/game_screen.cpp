#include "scene/screens/game_screen.h"

#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "scene/menu_pictures.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "scene/table_layout.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

// How far past the settings button its switches fold out, in canvas units: they come to rest 50
// and 100 from it (see GameSettings), 48 across to its 56.
constexpr float kFoldOutReach = 100 + 24 - 28;

// The x of the two-value pop-up while it is shown, or null.
Button* ChoiceCloser() {
  const GamePlayManager* game = GamePlayManager::instance;
  if (!game || !ShownSelf(game->choiceDiceInMove)) return nullptr;
  const auto* option = game->choiceDiceInMove->GetComponent<DiceOption>();
  return option ? option->closeButton : nullptr;
}

}  // namespace

GameScreen::GameScreen(const ScreenPlaces& places)
    : Screen(ScreenId::Game, BackLayer::Game), ui_(places.ui) {
  using namespace palette;
  GameObject& canvas = places.game.AddChild("Game_Play_Canvas");
  root_ = &canvas;
  canvas.AddComponent<Canvas>().sortingOrder = 6;
  UiManager& ui = ui_;
  Button& back = AddIconButton(canvas, "Back_Button", {0, 1}, {48, -48, 0}, 56, kRed, kRedDark,
                               "icon_back", pictures::IconBack());
  back.SetOnClick([&ui] { ui.BackToLobbyPanel(); });
  Button& settings = AddIconButton(canvas, "SettingButton", {1, 1}, {-48, -48, 0}, 56, kBlue,
                                   kBlueDark, "icon_settings", pictures::IconSettings());
  settings.SetOnClick([&ui] { ui.GamePlaySetting(); });
  places.layout.topLeftButton = &back.Object();
  places.layout.topRightButton = &settings.Object();
  places.layout.topRightFoldOut = kFoldOutReach;
}

bool GameScreen::Back() {
  if (!ShownSelf(ui_.gamePlay)) return false;
  // The two-value pop-up lies over the board: it goes first, as its x takes it away. Folded-out
  // settings keep their way: they fold as the question comes, over the pop-up.
  if (Button* closer = ShownSelf(ui_.setting_game_play) ? nullptr : ChoiceCloser())
    closer->Click();
  else
    ui_.BackToLobbyPanel();
  return true;
}

}  // namespace vorandel
