/*
 * Folds the sound and vibration switches out of the settings button over the board and puts them
 * back. The constructor stacks both switches and the closing x on one spot and hides them; Open
 * shows them and slides the switches apart, and Close hides them and sends the switches back to
 * that spot. Taps go to UiManager, which also gets the pop-out's pointer.
 */
#include "scene/screens/game_settings.h"

#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

// The switches rest under the settings button, this far from the pop-out's origin, and fold out
// this far apart.
constexpr Vector3 kPopOutRest{-40, -35, 0};
constexpr float kPopOutStep = 50;

}  // namespace

GameSettings::GameSettings(const ScreenPlaces& places)
    : Screen(ScreenId::GameSettings, BackLayer::Game), ui_(places.ui) {
  using namespace palette;
  UiManager& ui = ui_;
  // The pop-out hangs on GameScreen's canvas, so that screen must be built first. Its origin plus
  // kPopOutRest gives (-8 - 40, -13 - 35) = (-48, -48), exactly where the settings button stands,
  // so moving that button means changing these numbers too.
  GameObject& popOut = AddUi(places.game.Require("Game_Play_Canvas"), "Setting_Pop_Out", {1, 1},
                             {-8, -13, 0}, {0, 0});
  root_ = &popOut;
  AddSwitch(popOut, "Music", {0.5f, 0.5f}, kPopOutRest, 48, true, nullptr,
            [&ui] { ui.MusicOnOffButton(); });
  AddSwitch(popOut, "Vibration", {0.5f, 0.5f}, kPopOutRest, 48, false, nullptr,
            [&ui] { ui.VibrateOnOffButton(); });
  AddButton(popOut, "Cencel", {0.5f, 0.5f}, kPopOutRest, {56, 56}, "x", 28, kRed, kRedDark)
      .SetOnClick([&ui] { ui.settingOff(); });
  popOut.SetActive(false);
  ui_.setting_game_play = &popOut;
}

void GameSettings::Open() {
  root_->SetActive(true);
  ui_.CheckSettings();
  // The two switches stand one and two steps from the button.
  const Vector3 step =
      ui_.settingsFoldDown ? Vector3{0, -kPopOutStep, 0} : Vector3{-kPopOutStep, 0, 0};
  // Folding down, Music goes to (-40, -85) and Vibration to (-40, -135); folding left, they go to
  // (-90, -35) and (-140, -35).
  if (GameObject* music = root_->Find("Music"))
    MoveLocal(*music, kPopOutRest + step, kPopOutOpenSeconds, Ease::OutBounce);
  if (GameObject* vibration = root_->Find("Vibration"))
    MoveLocal(*vibration, kPopOutRest + step * 2, kPopOutOpenSeconds, Ease::OutBounce);
  if (GameObject* cancel = root_->Find("Cencel")) cancel->SetActive(true);
}

void GameSettings::Close() {
  root_->SetActive(false);
  // The x is left out because it never moves from the rest place.
  for (const char* name : {"Music", "Vibration"})
    if (GameObject* o = root_->Find(name))
      MoveLocal(*o, kPopOutRest, kPopOutOpenSeconds, Ease::OutBounce);
}

}  // namespace vorandel
