#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/game_numbers.h"
#include "platform/component.h"
#include "platform/language_tables.h"
#include "shell/screen.h"

namespace vorandel {

class GameObject;

enum class PlayerModeSelection { local = 0, cpu = 1 };

// The settings panel's pace buttons: the pace and the button's name under "Speed".
inline constexpr std::array<std::pair<int, const char*>, 3> kPaceChoices{
    {{kPaceNormal, "Normal"}, {kPaceFast, "Fast"}, {kPaceVeryFast, "Very_Fast"}}};
inline constexpr const char* kPaceKey = "Pace";

// The language the texts show in, by the code of its table in assets/strings ("es"); none is the
// system's. The game before kept a number here: 0 the system's, 1 English, 2 Spanish.
inline constexpr const char* kLanguageKey = "Language";
// The language the game's texts are written in.
inline const OwnLanguage kGameLanguage{"en", "English"};

// The screens around the board: the main menu, the game screen, the question panel, the leave
// and quit confirmations, the winner list, the update note and both settings places. Each is a
// Screen the scene makes; the fields below are their roots, and the operations open, close and
// move between them.

class UiManager : public Component {
 public:
  static UiManager* instance;

  std::string URL;  // the store page put into the share text
  GameObject* main_Menu = nullptr;
  GameObject* gamePlay = nullptr;
  GameObject* winnerPanel = nullptr;  // rows "0".."3", each with "Eclips/Text"
  GameObject* setting_panel = nullptr;
  PlayerModeSelection myMode = PlayerModeSelection::local;
  GameObject* statisticsPanel = nullptr;
  // The level the computer seats play at, by number (0 is the first, "Easy").
  int TableLevel() const;
  GameObject* setting_game_play = nullptr;
  // Whether the in-game switches fold out in a column below the settings button or in a row to
  // its left: whichever keeps the seats clear on this screen (the game screen's layout says).
  bool settingsFoldDown = true;
  GameObject* qustion_Panel = nullptr;
  GameObject* askForConfirmation = nullptr;
  GameObject* QuitPanelObject = nullptr;

  // Menus and panels.
  void Local();
  void Computer();
  void QustionPanelOpen();
  void StatisticsPanelOpen();
  void StatisticsPanelClose();
  void CencelQustion();
  void BackToLobbyPanel();
  void BackButtonOk();
  void CancelLobby();
  void Home();
  // The winner list's "Play again": the same table once more (names, seats, colours), as the
  // set-up panels still hold it.
  void PlayAgain();
  // Home without its click: the game goes and the menu comes back.
  void BackToMenu();
  // A kept game has been laid out: the menu goes and the game screen shows, as for a new game.
  void ResumeTable();
  void WinnerlistFalse();
  // Shows the finishers in finishing order, then the others in seat order.
  // `_playerWinnerIndex` holds player indices of the running game.
  void SetWinnerPlayer(const std::vector<int>& _playerWinnerIndex);
  void HideWinnerList();
  // The computer plays every player but the first in a computer game.
  bool IsComputer(int playerIndex) const {
    return myMode == PlayerModeSelection::cpu && playerIndex != 0;
  }
  // A person's turn: a short buzz when vibration is switched on.
  void TurnBuzz();
  void QuitPanel();
  void CancelQuit();
  void Quit();
  void RateUs();
  void ShareApp();
  void GameUpdatePanel(const std::string& _upDateNote);
  void ForceGameUpDateNote(const std::string& _upDateNote);
  void UpDateButton();
  void CancleUpdateButton();

  // Settings, in the main menu's panel and the game's pop-out.
  void Setting();
  void SettingPanelOff();
  void GamePlaySetting();
  void settingOff();
  void CheckSettings();
  void MusicOnOffButton();
  void VibrateOnOffButton();
  // The game's pace from the settings panel: kPaceNormal, kPaceFast or kPaceVeryFast,
  // remembered and given to the table at once.
  void SetPace(int pace);
  int Pace();
  // The languages offered, those whose tables read (found once): the game's own first. The
  // settings panel has a button for each, named after its code under "Language".
  const std::vector<LanguageTable>& Languages();
  // The language the texts show in, by its code: chosen on the settings panel ("" for the
  // system's), else the system's when the game has its table, else English.
  void SetLanguage(const std::string& code);

  // The main menu's "RatUs", "Share" and "Setting" buttons, hidden while settings are open.
  void ShowMenuButtons(bool shown);

  // The screens the scene made, kept in the order they came.
  void AddScreen(std::unique_ptr<Screen> screen);
  Screen* GetScreen(ScreenId id) const;  // null when the scene made none
  const std::vector<std::unique_ptr<Screen>>& Screens() const { return screens_; }
  // A screen opened or closed by a button: with its click.
  void OpenScreen(ScreenId id);
  void CloseScreen(ScreenId id);

 protected:
  void Awake() override;
  void Start() override;  // the texts take their language
  void OnDestroy() override;

 private:
  // `path` under `parent`, or null (logged) when either is missing.
  static GameObject* Child(GameObject* parent, const std::string& path);
  static void Show(GameObject* parent, const std::string& path, bool shown);
  void SetSwitch(const char* name, bool on);  // both places, the game's pop-out first
  void LeaveTable();                          // resets both set-up panels
  void LeaveMenuForSetUp();                   // the menu goes; the next game's buttons are ready
  void ApplyLanguage();                       // the scene shows the texts in the language chosen

  std::vector<std::unique_ptr<Screen>> screens_;
  // The code the settings hold, also as the game before kept it; "" for the system's.
  std::string ChosenLanguage();
  std::string ShownLanguage();  // the code of the texts shown, as SetLanguage says
  const LanguageTable* Table(const std::string& code);

  std::vector<LanguageTable> languages_;
  bool languagesFound_ = false;
  std::string goneLogged_;  // a chosen language whose table is gone, told once
};

}  // namespace vorandel
