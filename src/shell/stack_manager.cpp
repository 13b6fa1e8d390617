/*
 * Keeps pop-ups in the order they were opened and turns a press of the back key into one step
 * back. Update watches for the key; OnBackKey then offers the press to UiManager's screens, layer
 * by layer, and hides the top pop-up when none takes it.
 */
#include "shell/stack_manager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "shell/screen.h"
#include "shell/sounds_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

StackManager* StackManager::instance = nullptr;

void StackManager::Awake() {
  // The first component to wake keeps the slot, and OnDestroy clears it only for that one, so a
  // later duplicate changes nothing.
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

void StackManager::OnBackKey() {
  UiManager* ui = UiManager::instance;
  if (!ui) return;
  PlayClick();
  // The screens answer from the top layer down, each in the order it was made.
  constexpr BackLayer kTopDown[]{BackLayer::OverGame, BackLayer::Game,     BackLayer::OverSettings,
                                 BackLayer::Settings, BackLayer::OverMenu, BackLayer::Menu,
                                 BackLayer::SetUp};
  // Back() is asked only of screens in the layer being tried, and the first true ends the press.
  for (BackLayer layer : kTopDown)
    for (const auto& screen : ui->Screens())
      if (screen->Layer() == layer && screen->Back()) return;
  ClosePopUp();
}

}  // namespace vorandel
