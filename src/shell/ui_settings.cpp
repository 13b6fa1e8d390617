// UiManager's settings operations: the main menu's panel and the game's pop-out, which show
// one state and switch it through the same two toggles.
#include "board/game_numbers.h"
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

// For "Music" the paths are "Music/Button/Off" and "Music/Button/On". One of the pair is hidden as
// the other shows, and the toggles below read the On object back as the current state.
void UiManager::SetSwitch(const char* name, bool on) {
  const std::string base = std::string(name) + "/Button/";
  for (GameObject* place : {setting_game_play, setting_panel}) {
    Show(place, base + "Off", !on);
    Show(place, base + "On", on);
  }
}

// Brings both settings places and the running game into line with the stored values. Music counts
// as on when nothing is stored.
void UiManager::CheckSettings() {
  SetSwitch("Music", Settings().GetInt("Music", 1) != 0);
  SetSwitch("Vibration", Settings().GetInt("Vibrate", 1) != 0);
  const int pace = Pace();
  for (const auto& [value, name] : kPaceChoices)
    Show(setting_panel, std::string("Speed/") + name + "/Chosen", value == pace);
  if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
    GamePlayManager::instance->pace = pace;
}

// The stored number is returned only if it is one of kPaceChoices, so the button marks and the
// game receive a pace they know.
int UiManager::Pace() {
  const int stored = Settings().GetInt(kPaceKey, kPaceNormal);
  for (const auto& choice : kPaceChoices)
    if (choice.first == stored) return stored;
  return kPaceNormal;  // a value from elsewhere plays at the normal pace
}

// The flag, not an empty list, tells that the search was made, so finding no table does not repeat
// it. The list is not refilled afterwards, which keeps valid the pointers that Table returns and
// the scene is given.
const std::vector<LanguageTable>& UiManager::Languages() {
  if (!languagesFound_) {
    languagesFound_ = true;
    languages_ = FindLanguageTables(GetScene().AssetPath("strings"), kGameLanguage, GetLog());
  }
  return languages_;
}

const LanguageTable* UiManager::Table(const std::string& code) {
  for (const LanguageTable& table : Languages())
    if (table.code == code) return &table;
  return nullptr;
}

std::string UiManager::ChosenLanguage() {
  // Numbers 1 and 2 are the older form of the setting and become codes here, so the other methods
  // deal with codes alone.
  switch (Settings().GetInt(kLanguageKey, 0)) {
    case 1:
      return "en";
    case 2:
      return "es";
    default:  // a code, or the system's
      return Settings().GetText(kLanguageKey, "");
  }
}

// Tries the chosen language, then the device's, then the game's own. With "es" chosen but no table
// for it, and a device language without a table either, the result is "en".
std::string UiManager::ShownLanguage() {
  std::string code = ChosenLanguage();
  if (!code.empty() && !Table(code)) {
    // ApplyLanguage may run many times with the same setting; remembering the code keeps the error
    // to one line until another missing language is chosen.
    if (goneLogged_ != code)
      GetLog().Error("the language " + Quoted(code) + " chosen in the settings has no table in " +
                     QuotedFile(GetScene().AssetPath("strings")) +
                     " that reads; the game speaks the system's language");
    goneLogged_ = code;
    code.clear();
  }
  if (code.empty()) code = GetDevice().PreferredLanguage();
  return Table(code) ? code : kGameLanguage.code;
}

void UiManager::SetLanguage(const std::string& code) {
  PlayClick();
  // Must be stored before ApplyLanguage, which reads the choice back from the settings and takes
  // no argument.
  Settings().SetText(kLanguageKey, code);
  ApplyLanguage();
}

void UiManager::ApplyLanguage() {
  const std::string shown = ShownLanguage();
  const LanguageTable* table = Table(shown);
  // A missing or empty table gives the scene null, so it translates nothing. Otherwise the scene
  // gets a pointer into languages_, which OnDestroy takes back.
  GetScene().SetTranslations(table && !table->texts.Empty() ? &table->texts : nullptr);
  // The mark goes to the language really shown, which differs from the chosen one when that has no
  // table.
  for (const LanguageTable& language : Languages())
    Show(setting_panel, "Language/" + language.code + "/Chosen", language.code == shown);
}

void UiManager::SetPace(int pace) {
  PlayClick();
  Settings().SetInt(kPaceKey, pace);
  // Reads the stored pace back through Pace, moves the Chosen mark and hands the pace to the game.
  CheckSettings();
}

namespace {

// A missing panel or switch counts as off, so the toggles then switch the setting on.
bool OnShown(GameObject* panel, const char* path) {
  GameObject* on = panel ? panel->FindQuiet(path) : nullptr;
  return on && on->ActiveSelf();
}

}  // namespace

void UiManager::MusicOnOffButton() {
  GetLog().Write("Music");
  PlayClick();
  // The switch on the settings panel decides, not the stored value, so CheckSettings must have
  // matched the two beforehand. The pop-out's button goes by the same object, and SetSwitch keeps
  // both places alike.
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

// Only the setting and the switches change; TurnBuzz reads the setting afresh at each turn, so
// nothing else has to be told.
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
