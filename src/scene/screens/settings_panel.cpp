#include "scene/screens/settings_panel.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "services/google_ads_plugin.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

using namespace palette;

namespace {

// How fast the table plays: three buttons in a row under a caption, the chosen one framed.
void AddSpeedChoice(GameObject& panel, UiManager& ui) {
  GameObject& speed = AddUi(panel, "Speed", {0.5f, 0.5f}, {0, -22, 0}, {360, 100});
  AddText(speed, "Caption", {0.5f, 1}, {0, -14, 0}, {340, 28}, "Game speed", 19, true);
  constexpr std::array<const char*, 3> kLabels{"Normal", "Fast", "Very fast"};
  constexpr float kWidth = 108, kHeight = 44, kGap = 6;
  for (size_t k = 0; k < kPaceChoices.size(); ++k) {
    const int pace = kPaceChoices[k].first;  // a plain name: clang 14 captures no bindings
    const char* name = kPaceChoices[k].second;
    const float x = (static_cast<float>(k) - 1) * (kWidth + kGap);
    Button& b = AddButton(speed, name, {0.5f, 0.5f}, {x, -16, 0}, {kWidth, kHeight}, kLabels[k], 18,
                          kBlue, kBlueDark);
    b.SetOnClick([&ui, pace] { ui.SetPace(pace); });
    AddImage(b.Object(), "Chosen", {0.5f, 0.5f}, {}, {kWidth + 10, kHeight + 10}, "speed_frame",
             pictures::ChoiceBar(kWidth + 10, kHeight + 10))
        .SetActive(false);
  }
}

// The language of every text: a button for each language whose table the game has, named after
// its code and labelled with the name the table gives it, the chosen one framed. Two to four share
// the row, narrower as they are more (a longer name shrinks to fit).
void AddLanguageChoice(GameObject& panel, UiManager& ui) {
  GameObject& row = AddUi(panel, "Language", {0.5f, 0.5f}, {0, -112, 0}, {360, 100});
  AddText(row, "Caption", {0.5f, 1}, {0, -14, 0}, {340, 28}, "Language", 19, true);
  const std::vector<LanguageTable>& languages = ui.Languages();
  constexpr float kRowWidth = 350, kMostWidth = 150, kHeight = 44, kGap = 8;
  const auto count = static_cast<float>(languages.size());
  const float width = std::min(kMostWidth, (kRowWidth - kGap * (count - 1)) / count);
  // Narrow buttons take a smaller face, so that their names shrink alike.
  const float fontSize = width < 100 ? 16 : 19;
  for (size_t k = 0; k < languages.size(); ++k) {
    const std::string code = languages[k].code;
    const float x = (static_cast<float>(k) - (count - 1) / 2) * (width + kGap);
    Button& b = AddButton(row, code, {0.5f, 0.5f}, {x, -16, 0}, {width, kHeight}, languages[k].name,
                          fontSize, kBlue, kBlueDark);
    b.Object().Find("Text")->GetComponent<Text>()->translated = false;
    b.SetOnClick([&ui, code] { ui.SetLanguage(code); });
    AddImage(b.Object(), "Chosen", {0.5f, 0.5f}, {}, {width + 10, kHeight + 10}, "language_frame",
             pictures::ChoiceBar(static_cast<int>(width) + 10, static_cast<int>(kHeight) + 10))
        .SetActive(false);
  }
}

}  // namespace

SettingsPanel::SettingsPanel(const ScreenPlaces& places)
    : PopUp(ScreenId::Settings, BackLayer::Settings), ui_(places.ui) {
  using namespace palette;
  UiManager& ui = ui_;
  GameObject& panel = AddPopUp(places.menus, "Setting_Panel");
  root_ = &panel;
  // A tap on the dimmed screen closes the panel too.
  panel.Require("BG").AddComponent<Button>().SetOnClick([&ui] { ui.SettingPanelOff(); });
  GameObject& card = AddCard(panel, "Card", {0, 0, 0}, 380, 520);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {340, 44}, "Settings", 30, true);
  AddButton(panel, "Cancel_Setting", {0.5f, 0.5f}, {156, 226, 0}, {48, 48}, "x", 26, kRed, kRedDark)
      .SetOnClick([&ui] { ui.SettingPanelOff(); });
  // About the game, in the card's other top corner.
  Button& about =
      AddButton(panel, "About", {0.5f, 0.5f}, {-156, 226, 0}, {48, 48}, "i", 26, kBlue, kBlueDark);
  about.Object().Require("Text").GetComponent<Text>()->translated = false;
  about.SetOnClick([&ui] { ui.OpenScreen(ScreenId::About); });
  // Both switches rest in the middle and slide apart when the panel opens.
  AddSwitch(panel, "Vibration", {0.5f, 0.5f}, {0, 105, 0}, 96, false, "Vibration",
            [&ui] { ui.VibrateOnOffButton(); });
  AddSwitch(panel, "Music", {0.5f, 0.5f}, {0, 105, 0}, 96, true, "Sound",
            [&ui] { ui.MusicOnOffButton(); });
  AddSpeedChoice(panel, ui);
  AddLanguageChoice(panel, ui);
  AddButton(panel, "Privacy", {0.5f, 0.5f}, {0, -205, 0}, {220, 48}, "Privacy policy", 21, kBlue,
            kBlueDark)
      .SetOnClick([] {
        if (GoogleAdsPlugin::Instance) GoogleAdsPlugin::Instance->OpenPrivacy();
      });
  panel.SetActive(false);
  ui_.setting_panel = &panel;
}

void SettingsPanel::Open() {
  PopUp::Open();
  ui_.ShowMenuButtons(false);
  if (GameObject* music = root_->Find("Music"))
    MoveLocalX(*music, 120, kPopOutOpenSeconds, Ease::OutBounce);
  if (GameObject* vibration = root_->Find("Vibration"))
    MoveLocalX(*vibration, -120, kPopOutOpenSeconds, Ease::OutBounce);
  ui_.CheckSettings();
}

void SettingsPanel::Close() {
  if (GameObject* music = root_->Find("Music"))
    MoveLocalX(*music, 0, kPopOutCloseSeconds, Ease::OutBounce);
  if (GameObject* vibration = root_->Find("Vibration"))
    MoveLocalX(*vibration, 0, kPopOutCloseSeconds, Ease::OutBounce, [this] {
      PopUp::Close();
      ui_.ShowMenuButtons(true);
    });
}

bool SettingsPanel::Back() {
  if (!ShownSelf(ui_.main_Menu) || !ShownSelf(root_)) return false;
  ui_.ShowMenuButtons(true);
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->ClosePopUp();
  return true;
}

}  // namespace vorandel
