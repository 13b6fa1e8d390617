#include "shell/stack_manager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/sounds_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

StackManager* StackManager::instance = nullptr;

void StackManager::Awake() {
  if (!instance) instance = this;
}

void StackManager::Start() { Object().DontDestroyOnLoad(); }

void StackManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void StackManager::Push(GameObject* obj) {
  if (obj) stack.push_back(obj);
}

GameObject* StackManager::Peek() {
  if (stack.empty()) {
    GetLog().Write("Pool is empty!");
    return nullptr;
  }
  return stack.back();
}

GameObject* StackManager::Pop() {
  GameObject* top = Peek();
  if (top) stack.pop_back();
  return top;
}

void StackManager::ClosePopUp() {
  if (GameObject* top = Peek()) top->SetActive(false);
}

void StackManager::Update(float /*dt*/) {
  if (GetScene().GetInput().BackKeyDown()) OnBackKey();
}

namespace {

// The object's own flag, not whether its parents are shown.
bool Shown(const GameObject* o) { return o && o->ActiveSelf(); }
bool Shown(const GameObject* parent, std::string_view child) {
  return parent && Shown(parent->FindQuiet(child));
}

// The x of the two-value pop-up while it is shown, or null.
Button* ChoiceCloser() {
  const GamePlayManager* game = GamePlayManager::instance;
  if (!game || !Shown(game->choiceDiceInMove)) return nullptr;
  const auto* option = game->choiceDiceInMove->GetComponent<DiceOption>();
  return option ? option->closeButton : nullptr;
}

}  // namespace

void StackManager::OnBackKey() {
  UiManager* ui = UiManager::instance;
  if (!ui) return;
  const LocalMode* local = LocalMode::instince;
  const ComputerMode* computer = ComputerMode::instince;
  // The two-value pop-up lies over the board: it goes first, as its x takes it away. Folded-out
  // settings keep their way: they fold as the question comes, over the pop-up.
  Button* choiceCloser =
      Shown(ui->gamePlay) && !Shown(ui->setting_game_play) ? ChoiceCloser() : nullptr;
  PlayClick();
  // The rows of the back key, first match wins: several close the top pop-up, in their place.
  // NOLINTNEXTLINE(bugprone-branch-clone)
  if (Shown(ui->gamePlay) && Shown(ui->askForConfirmation)) {
    ClosePopUp();
  } else if (choiceCloser) {
    choiceCloser->Click();
  } else if (Shown(ui->gamePlay)) {
    ui->BackToLobbyPanel();
  } else if (Shown(ui->main_Menu) && Shown(ui->setting_panel)) {
    ui->ShowMenuButtons(true);
    ClosePopUp();
  } else if (Shown(ui->main_Menu) &&
             (Shown(ui->QuitPanelObject) || Shown(ui->qustion_Panel) ||
              Shown(ui->statisticsPanel) || Shown(ui->main_Menu, "UpDate_Panel"))) {
    ClosePopUp();
  } else if (Shown(ui->main_Menu)) {
    ui->QuitPanel();
  } else if ((local && Shown(local->localSelection)) ||
             (computer && Shown(computer->compureSelection))) {
    ClosePopUp();
    if (ui->main_Menu) ui->main_Menu->SetActive(true);
  } else {
    ClosePopUp();
  }
}

}  // namespace vorandel
