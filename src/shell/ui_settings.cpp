// UiManager's settings operations: the main menu's panel and the game's pop-out, which show
// one state and switch it through the same two toggles.
#include "board/game_numbers.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "shell/sounds_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

// The panel and the pop-out open and close as their screens say.
void UiManager::Setting() { OpenScreen(ScreenId::Settings); }

void UiManager::SettingPanelOff() { CloseScreen(ScreenId::Settings); }

void UiManager::GamePlaySetting() { OpenScreen(ScreenId::GameSettings); }

void UiManager::settingOff() { CloseScreen(ScreenId::GameSettings); }

void UiManager::SetSwitch(const char* name, bool on) {
  const std::string base = std::string(name) + "/Button/";
  for (GameObject* place : {setting_game_play, setting_panel}) {
    Show(place, base + "Off", !on);
    Show(place, base + "On", on);
  }
}

void UiManager::CheckSettings() {
  SetSwitch("Music", Settings().GetInt("Music", 1) != 0);
  SetSwitch("Vibration", Settings().GetInt("Vibrate", 1) != 0);
  const int pace = Pace();
  for (const auto& [value, name] : kPaceChoices)
    Show(setting_panel, std::string("Speed/") + name + "/Chosen", value == pace);
  if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
    GamePlayManager::instance->pace = pace;
}

int UiManager::Pace() {
  const int stored = Settings().GetInt(kPaceKey, kPaceNormal);
  for (const auto& choice : kPaceChoices)
    if (choice.first == stored) return stored;
  return kPaceNormal;  // a value from elsewhere plays at the normal pace
}

bool UiManager::ShowsSpanish() {
  switch (static_cast<Language>(Settings().GetInt(kLanguageKey, 0))) {
    case Language::English:
      return false;
    case Language::Spanish:
      return true;
    default:  // the system's, also for a value from elsewhere
      return GetDevice().PreferredLanguage() == "es";
  }
}

void UiManager::SetLanguage(Language language) {
  PlayClick();
  Settings().SetInt(kLanguageKey, static_cast<int>(language));
  ApplyLanguage();
}

void UiManager::ApplyLanguage() {
  const bool spanish = ShowsSpanish();
  if (spanish && !spanishRead_) {
    spanishRead_ = true;
    std::string why;
    const auto path = GetScene().AssetPath("strings/es.txt");
    if (auto table = ReadAssetFile(path, why)) why = spanish_.Parse(*table);
    if (!why.empty())
      GetLog().Error("the Spanish texts in " + QuotedFile(path) + " are not used: " + why +
                     "; the game speaks English");
  }
  GetScene().SetTranslations(spanish && !spanish_.Empty() ? &spanish_ : nullptr);
  for (const auto& [language, name] : kLanguageChoices)
    Show(setting_panel, std::string("Language/") + name + "/Chosen",
         (language == Language::Spanish) == spanish);
}

void UiManager::SetPace(int pace) {
  PlayClick();
  Settings().SetInt(kPaceKey, pace);
  CheckSettings();
}

namespace {

bool OnShown(GameObject* panel, const char* path) {
  GameObject* on = panel ? panel->FindQuiet(path) : nullptr;
  return on && on->ActiveSelf();
}

}  // namespace

void UiManager::MusicOnOffButton() {
  GetLog().Write("Music");
  PlayClick();
  if (OnShown(setting_panel, "Music/Button/On")) {
    GetLog().Write("Music if");
    Settings().SetInt("Music", 0);
    SetSwitch("Music", false);
    if (Present(SoundsManager::instance, "SoundsManager::instance"))
      SoundsManager::instance->SoundOff();
  } else {
    GetLog().Write("Music else");
    Settings().SetInt("Music", 1);
    SetSwitch("Music", true);
    if (Present(SoundsManager::instance, "SoundsManager::instance"))
      SoundsManager::instance->SoundOn();
  }
}

void UiManager::TurnBuzz() {
  if (Settings().GetInt("Vibrate", 1) == 1) GetDevice().Vibrate();
}

void UiManager::VibrateOnOffButton() {
  PlayClick();
  if (OnShown(setting_panel, "Vibration/Button/On")) {
    Settings().SetInt("Vibrate", 0);
    SetSwitch("Vibration", false);
  } else {
    Settings().SetInt("Vibrate", 1);
    SetSwitch("Vibration", true);
  }
}

}  // namespace vorandel
