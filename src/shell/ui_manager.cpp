/*
 * Moves the player between the main menu, the set-up panels, the table and the winner list by
 * showing and hiding their root objects. Local and Computer choose the mode and open a set-up
 * panel; PlayAgain later reads that mode to restart the right kind of game. Panels that are
 * Screens open and close by id through OpenScreen and CloseScreen, which add the click. Leaving a
 * table resets the game, the board's rotation and both set-up modes, so that nothing of it carries
 * over into the next one. Other services are reached through their instance pointers, and a step
 * whose service is absent is skipped.
 */
#include "shell/ui_manager.h"

#include <algorithm>
#include <string>

#include "board/board_set_up.h"
#include "board/player_controller.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "services/admob_manager.h"
#include "services/build_settings.h"
#include "services/share_bunch.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/sounds_manager.h"
#include "shell/stack_manager.h"

namespace vorandel {

UiManager* UiManager::instance = nullptr;

namespace {

void Push(GameObject* o) {
  if (Present(StackManager::instance, "StackManager::instance")) StackManager::instance->Push(o);
}
void ClosePopUp() {
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->ClosePopUp();
}
void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
// A build may leave the ads out: no ad service is a normal state, said nowhere.
void ShowInterstitial() {
  if (AdmobManager::instance) AdmobManager::instance->ShowInterstitial();
}
// The board may be left turned by the last game; the ways out of a table and PlayAgain all set it
// straight here.
void ResetBoardTurn() {
  if (Present(BoardSetUP::instance, "BoardSetUP::instance") && BoardSetUP::instance->Board)
    BoardSetUP::instance->Board->SetLocalRotation(0);
}

}  // namespace

void UiManager::Awake() {
  instance = this;
  // An address given before Awake is kept; the build's own fills in only for an empty one.
  if (URL.empty()) URL = std::string(build_settings::shareStoreUrl);
  GetDevice().KeepScreenOn(true);
  // Vibration is off until the player turns it on; a default is not a change, so it is never
  // what rewrites the settings file.
  if (!Settings().HasKey("Vibrate")) Settings().SetDefaultInt("Vibrate", 0);
}

void UiManager::Start() { ApplyLanguage(); }

void UiManager::OnDestroy() {
  GetScene().SetTranslations(nullptr);  // the table goes with this component
  if (instance == this) instance = nullptr;
}

GameObject* UiManager::Child(GameObject* parent, const std::string& path) {
  return parent ? parent->Find(path) : nullptr;
}

void UiManager::Show(GameObject* parent, const std::string& path, bool shown) {
  SetShown(Child(parent, path), shown);
}

// Shared by both set-up paths and ResumeTable. The settings button must be shown again here
// because BackToMenu and the winner list hide it.
void UiManager::LeaveMenuForSetUp() {
  SetShown(main_Menu, false);
  Show(setting_game_play, "Cencel", false);
  Show(gamePlay, "Game_Play_Canvas/SettingButton", true);
}

void UiManager::Local() {
  PlayClick();
  myMode = PlayerModeSelection::local;
  if (LocalMode* local = LocalMode::instince; Present(local, "LocalMode::instince")) {
    SetShown(local->localSelection, true);
    // Pushed so that ClosePopUp, from the back key or BackButtonOk, can find the panel and hide
    // it.
    Push(local->localSelection);
    local->ResetLocalMode();
  }
  LeaveMenuForSetUp();
}

void UiManager::Computer() {
  PlayClick();
  // Set before anything else opens: IsComputer and PlayAgain go by this value, not by which panel
  // is showing.
  myMode = PlayerModeSelection::cpu;
  if (ComputerMode* computer = ComputerMode::instince;
      Present(computer, "ComputerMode::instince")) {
    SetShown(computer->compureSelection, true);
    Push(computer->compureSelection);
  }
  LeaveMenuForSetUp();
}

void UiManager::AddScreen(std::unique_ptr<Screen> screen) {
  // Takes ownership. Null is dropped, so the loops over the screens need no check of their own.
  // The order of adding matters: GetScreen returns the first match, and the back key asks screens
  // of one layer in this order.
  if (screen) screens_.push_back(std::move(screen));
}

Screen* UiManager::GetScreen(ScreenId id) const {
  for (const auto& screen : screens_)
    if (screen->Id() == id) return screen.get();
  return nullptr;
}

void UiManager::OpenScreen(ScreenId id) {
  PlayClick();
  // The click has already sounded by now, so a button whose screen was never made still clicks but
  // opens nothing.
  if (Screen* screen = GetScreen(id)) screen->Open();
}

void UiManager::CloseScreen(ScreenId id) {
  PlayClick();
  if (Screen* screen = GetScreen(id)) screen->Close();
}

void UiManager::QustionPanelOpen() { OpenScreen(ScreenId::Question); }

int UiManager::TableLevel() const {
  return Present(ComputerMode::instince, "ComputerMode::instince")
             ? static_cast<int>(ComputerMode::instince->level)
             : 0;
}

void UiManager::StatisticsPanelOpen() { OpenScreen(ScreenId::Statistics); }

void UiManager::StatisticsPanelClose() { CloseScreen(ScreenId::Statistics); }

void UiManager::CencelQustion() { CloseScreen(ScreenId::Question); }

void UiManager::BackToLobbyPanel() {
  PlayClick();
  // The settings pop-out closes before the leave question opens, so the two are not up together.
  settingOff();
  if (Screen* leave = GetScreen(ScreenId::Leave)) leave->Open();
}

// Both modes are reset whichever was played, so the caller need not look at myMode.
void UiManager::LeaveTable() {
  if (Present(ComputerMode::instince, "ComputerMode::instince"))
    ComputerMode::instince->ResetComputerMoad();
  if (Present(LocalMode::instince, "LocalMode::instince")) LocalMode::instince->ResetLocalMode();
}

// The confirmed way out of a running game. Unlike BackToMenu it also hides the top pop-up on the
// stack and ends with an ad, and it leaves the settings button shown.
void UiManager::BackButtonOk() {
  PlayClick();
  ResetBoardTurn();
  Show(gamePlay, "Game_Play_Canvas/Back_Button", true);
  Show(gamePlay, "Game_Play_Canvas/SettingButton", true);
  if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
    GamePlayManager::instance->GameReset();
  SetShown(main_Menu, true);
  SetShown(gamePlay, false);
  LeaveTable();
  SetShown(askForConfirmation, false);
  ClosePopUp();
  WinnerlistFalse();
  ShowInterstitial();
}

void UiManager::CancelLobby() { CloseScreen(ScreenId::Leave); }

void UiManager::Home() {
  PlayClick();
  BackToMenu();
}

// Local and Computer leave the game screen to the set-up that follows; a kept game has no set-up,
// so the screen is shown here.
void UiManager::ResumeTable() {
  LeaveMenuForSetUp();
  SetShown(gamePlay, true);
}

// Also hides the winner list, so it serves after a finished game as well as during one. The
// settings button stays hidden until LeaveMenuForSetUp shows it for the next game.
void UiManager::BackToMenu() {
  SetShown(main_Menu, true);
  SetShown(gamePlay, false);
  SetShown(askForConfirmation, false);
  SetShown(winnerPanel, false);
  LeaveTable();
  if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
    GamePlayManager::instance->GameReset();
  ResetBoardTurn();
  Show(gamePlay, "Game_Play_Canvas/Back_Button", true);
  Show(gamePlay, "Game_Play_Canvas/SettingButton", false);
  WinnerlistFalse();
}

// LeaveTable is deliberately not part of this path: it would reset the set-up panels, and
// StartGame needs the names, seats and colours they hold. GameReset has to come before StartGame,
// or it would undo the new game.
void UiManager::PlayAgain() {
  SetShown(winnerPanel, false);
  WinnerlistFalse();
  if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
    GamePlayManager::instance->GameReset();
  ResetBoardTurn();
  Show(gamePlay, "Game_Play_Canvas/Back_Button", true);
  Show(gamePlay, "Game_Play_Canvas/SettingButton", true);
  if (myMode == PlayerModeSelection::cpu) {
    if (Present(ComputerMode::instince, "ComputerMode::instince"))
      ComputerMode::instince->StartGame();
  } else if (Present(LocalMode::instince, "LocalMode::instince")) {
    LocalMode::instince->StartGame();
  }
}

// SetWinnerPlayer only turns rows on. Without this between games, a table of two after one of four
// would still show the last two rows of the old list.
void UiManager::WinnerlistFalse() {
  for (const char* row : {"0", "1", "2", "3"}) Show(winnerPanel, row, false);
}

// Hides the panel alone; rows already filled stay active under it until WinnerlistFalse.
void UiManager::HideWinnerList() {
  if (winnerPanel) winnerPanel->SetActive(false);
}

void UiManager::SetWinnerPlayer(const std::vector<int>& _playerWinnerIndex) {
  GamePlayManager* game = GamePlayManager::instance;
  SetShown(winnerPanel, true);
  settingOff();
  Show(gamePlay, "Game_Play_Canvas/SettingButton", false);
  Show(gamePlay, "Game_Play_Canvas/Back_Button", false);
  GetLog().Write("WINNER => " + std::to_string(_playerWinnerIndex.size()));

  int row = 0;
  auto fillRow = [&](int playerIndex) {
    // The row number moves on even when the player index is refused below, so a bad index leaves a
    // gap in the list and does not shift the players after it.
    GameObject* r = Child(winnerPanel, std::to_string(row++));
    if (!r || !game || playerIndex < 0 || playerIndex >= game->SeatedCount()) return;
    r->SetActive(true);
    if (GameObject* label = r->Find("Eclips/Text"))
      if (auto* text = label->GetComponent<Text>())
        text->SetText(game->Player(playerIndex).playerName, !game->Player(playerIndex).nameTyped);
  };
  // With four seated and finishers 2 and 0, rows 0 and 1 go to players 2 and 0, and the second
  // loop gives rows 2 and 3 to players 1 and 3.
  for (int i : _playerWinnerIndex) fillRow(i);
  const int seated = game ? game->SeatedCount() : 0;
  for (int i = 0; i < seated; ++i)
    if (std::find(_playerWinnerIndex.begin(), _playerWinnerIndex.end(), i) ==
        _playerWinnerIndex.end())
      fillRow(i);

  ShowInterstitial();
}

void UiManager::QuitPanel() { OpenScreen(ScreenId::Quit); }

void UiManager::CancelQuit() { CloseScreen(ScreenId::Quit); }

void UiManager::Quit() {
  PlayClick();
  GetDevice().Quit();
}

void UiManager::RateUs() {
  PlayClick();
  GetDevice().OpenUrl(std::string(build_settings::storeListingUrl));
}

void UiManager::ShareApp() {
  PlayClick();
  if (ShareBunch* share = ShareBunch::GetInstance())
    share->ShareText("Vorandel \n Download From " + URL);
}

namespace {

void SetNote(GameObject* menu, const std::string& note) {
  if (GameObject* label = menu ? menu->Find("UpDate_Panel/Text") : nullptr)
    if (auto* text = label->GetComponent<Text>()) text->SetText(note);
}

// Null when the menu, the path or its Button is missing, so callers test the result before setting
// a handler.
Button* ButtonAt(GameObject* menu, const char* path) {
  GameObject* o = menu ? menu->Find(path) : nullptr;
  return o ? o->GetComponent<Button>() : nullptr;
}

}  // namespace

// The optional update: the update button sits left of centre, at -70, beside Cancel, and both get
// their handlers here.
void UiManager::GameUpdatePanel(const std::string& _upDateNote) {
  Show(main_Menu, "UpDate_Panel", true);
  if (GameObject* update = Child(main_Menu, "UpDate_Panel/UpDate_Button"))
    update->SetLocalPosition({-70, -70, 0});
  SetNote(main_Menu, _upDateNote);
  // The handlers hold a bare pointer to this component, so the buttons must not be clicked after
  // it is gone.
  if (Button* b = ButtonAt(main_Menu, "UpDate_Panel/UpDate_Button"))
    b->SetOnClick([this] { UpDateButton(); });
  if (Button* b = ButtonAt(main_Menu, "UpDate_Panel/Cancel"))
    b->SetOnClick([this] { CancleUpdateButton(); });
}

// The update that cannot be put off: Cancel is hidden and the update button moves to the centre,
// at 0.
void UiManager::ForceGameUpDateNote(const std::string& _upDateNote) {
  Show(main_Menu, "UpDate_Panel", true);
  Show(main_Menu, "UpDate_Panel/Cancel", false);
  if (GameObject* update = Child(main_Menu, "UpDate_Panel/UpDate_Button"))
    update->SetLocalPosition({0, -70, 0});
  SetNote(main_Menu, _upDateNote);
  if (Button* b = ButtonAt(main_Menu, "UpDate_Panel/UpDate_Button"))
    b->SetOnClick([this] { UpDateButton(); });
}

void UiManager::UpDateButton() {
  PlayClick();
  GetDevice().OpenUrl(std::string(build_settings::storeListingUrl));
}

void UiManager::CancleUpdateButton() {
  PlayClick();
  Show(main_Menu, "UpDate_Panel", false);
}

void UiManager::ShowMenuButtons(bool shown) {
  for (const char* name : {"RatUs", "Share", "Setting"}) Show(main_Menu, name, shown);
}

}  // namespace vorandel
