/*
 * Lays out the menu the player starts from and sends each button's tap on. Most taps go to
 * UiManager; Continue goes to SavedGame and the video button to the ads plugin, both looked up at
 * the moment of the tap. The upper parts are placed from the top edge, the ways to play from the
 * middle and the round buttons from the bottom, so the three groups shift against each other with
 * the screen's height. The finished menu is put in ui_.main_Menu, which the back key handling of
 * the pop-ups over it checks.
 */
#include "scene/screens/main_menu.h"

#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/saved_game.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "services/google_ads_plugin.h"
#include "shell/coin_counter.h"
#include "shell/sounds_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

MainMenu::MainMenu(const ScreenPlaces& places)
    : Screen(ScreenId::MainMenu, BackLayer::Menu), ui_(places.ui) {
  using namespace palette;
  // The handlers capture the UiManager through this reference and not the screen, so they need
  // only the UiManager to outlive the buttons.
  UiManager& ui = ui_;
  GameObject& menu = AddUi(places.menus, "Main_Menu", {0.5f, 0.5f}, {}, {0, 0});
  root_ = &menu;
  // Created with no size; stretching makes it fill its parent, which the edge-anchored children
  // and the backdrop rely on.
  menu.GetComponent<RectTransform>()->Stretch();
  AddMenuBackdrop(menu);

  AddImage(menu, "Title_Art", {0.5f, 1}, {0, -150, 0}, {400, 150}, "title", pictures::Title());
  AddText(menu, "Title", {0.5f, 1}, {0, -150, 0}, {340, 70}, "Vorandel", 58, true);
  AddText(menu, "Subtitle", {0.5f, 1}, {0, -245, 0}, {400, 34}, "Race your four tokens home", 22);

  // Only while a game is kept; the column below moves down to make room (SavedGame).
  Button& resume = AddButton(menu, "Continue", {0.5f, 0.5f}, {0, 116, 0}, {320, 76}, "Continue", 28,
                             kGold, kGoldDark);
  resume.SetOnClick([] {
    PlayClick();
    if (Present(SavedGame::instance, "SavedGame::instance")) SavedGame::instance->Continue();
  });
  // At these places Continue would overlap the button below: its lower edge is at 116 - 38 = 78,
  // the other's upper edge at 70 + 38 = 108. So it must not be shown before the column has moved
  // down.
  resume.Object().SetActive(false);
  AddButton(menu, "Local", {0.5f, 0.5f}, {0, 70, 0}, {320, 76}, "Play with friends", 28, kGreen,
            kGreenDark)
      .SetOnClick([&ui] { ui.Local(); });
  AddButton(menu, "Computer", {0.5f, 0.5f}, {0, -22, 0}, {320, 76}, "Play the computer", 28, kBlue,
            kBlueDark)
      .SetOnClick([&ui] { ui.Computer(); });

  // Coins come from watching videos; the button shows one and loads the next.
  GameObject& coins = AddUi(menu, "Coins", {0.5f, 0.5f}, {0, -112, 0}, {320, 44});
  AddImage(coins, "Icon", {0.5f, 0.5f}, {-70, 0, 0}, {38, 38}, "icon_coin", pictures::IconCoin());
  auto& counter = coins.AddComponent<CoinCounter>();
  counter.label = &AddText(coins, "Text", {0.5f, 0.5f}, {30, 0, 0}, {170, 40}, "0 coins", 24, true);
  Button& video = AddButton(menu, "Watch_Video", {0.5f, 0.5f}, {0, -172, 0}, {320, 60},
                            "Watch a video: +250", 23, kGold, kGoldDark);
  video.SetOnClick([] {
    // Without the plugin a tap does nothing. The loaded video is shown first and the next one
    // asked for after it, so the order of the two calls matters.
    if (GoogleAdsPlugin* ads = GoogleAdsPlugin::Instance) {
      ads->ShowRewardedAd();
      ads->CreateAndLoadRewardedAd();
    }
  });

  // Five round buttons along the bottom, 88 apart.
  const float y = 96, step = 88, size = 72;
  // The x values are -176, -88, 0, 88 and 176, which leaves 16 between buttons 72 wide. A sixth
  // button needs a new step and new multiples to keep the row centred.
  AddIconButton(menu, "Question", {0.5f, 0}, {-2 * step, y, 0}, size, kBlue, kBlueDark,
                "icon_question", pictures::IconQuestion())
      .SetOnClick([&ui] { ui.QustionPanelOpen(); });
  AddIconButton(menu, "Statistics", {0.5f, 0}, {-step, y, 0}, size, kGreen, kGreenDark,
                "icon_statistics", pictures::IconStatistics())
      .SetOnClick([&ui] { ui.StatisticsPanelOpen(); });
  AddIconButton(menu, "RatUs", {0.5f, 0}, {0, y, 0}, size, kGold, kGoldDark, "icon_star",
                pictures::IconStar())
      .SetOnClick([&ui] { ui.RateUs(); });
  AddIconButton(menu, "Share", {0.5f, 0}, {step, y, 0}, size, kBlue, kBlueDark, "icon_share",
                pictures::IconShare())
      .SetOnClick([&ui] { ui.ShareApp(); });
  AddIconButton(menu, "Setting", {0.5f, 0}, {2 * step, y, 0}, size, kRed, kRedDark, "icon_settings",
                pictures::IconSettings())
      .SetOnClick([&ui] { ui.Setting(); });
  ui_.main_Menu = &menu;
}

// Answers true only when the menu's own flag is on, as the key has then been used; false leaves it
// unused.
bool MainMenu::Back() {
  if (!ShownSelf(root_)) return false;
  ui_.QuitPanel();
  return true;
}

}  // namespace vorandel
