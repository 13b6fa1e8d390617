#include "scene/menu_driver.h"

#include "platform/game_object.h"
#include "platform/guard.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/stack_manager.h"

namespace vorandel {

namespace {

// A set-up panel left open (a person's taps may open one) is closed with its back button first,
// so that only one panel ever starts the game.
void CloseOpenSetUpPanels() {
  if (LocalMode* local = LocalMode::instince;
      local && local->localSelection && local->localSelection->ActiveSelf())
    local->Back();
  if (ComputerMode* computer = ComputerMode::instince;
      computer && computer->compureSelection && computer->compureSelection->ActiveSelf())
    computer->Back();
}

void StartComputerGame(UiManager& ui, int players, int colour) {
  ComputerMode* computer = ComputerMode::instince;
  if (!computer) return;
  ui.Computer();
  computer->ColorSelect(colour);
  players == 4 ? computer->FourPlayer() : computer->TwoPlayer();
  computer->StartGame();
}

void StartLocalGame(UiManager& ui, int players, int colour) {
  LocalMode* local = LocalMode::instince;
  if (!local) return;
  // A local game plays in the colour the computer panel holds: pick it there and go back with
  // the back key, which keeps it.
  if (colour != 0 && Present(ComputerMode::instince, "ComputerMode::instince")) {
    ui.Computer();
    ComputerMode::instince->ColorSelect(colour);
    if (Present(StackManager::instance, "StackManager::instance"))
      StackManager::instance->ClosePopUp();
    if (ui.main_Menu) ui.main_Menu->SetActive(true);
  }
  ui.Local();
  if (players == 3) local->ThreePlayer();
  if (players == 4) local->FourPlayer();
  local->StartGame();
}

}  // namespace

void PlayFromMenu(PlayerModeSelection mode, int players, int colour) {
  UiManager* ui = UiManager::instance;
  if (!ui) return;
  CloseOpenSetUpPanels();
  if (mode == PlayerModeSelection::cpu)
    StartComputerGame(*ui, players, colour);
  else
    StartLocalGame(*ui, players, colour);
}

void LeaveToMenu() {
  UiManager* ui = UiManager::instance;
  if (!ui || !ui->gamePlay || !ui->gamePlay->ActiveSelf()) return;
  if (ui->winnerPanel && ui->winnerPanel->ActiveSelf()) {
    ui->Home();
  } else {
    ui->BackToLobbyPanel();
    ui->BackButtonOk();
  }
}

}  // namespace vorandel
