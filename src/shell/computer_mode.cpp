/*
 * Runs the set-up panel for a game against the computer: each choice lights its marker and goes to
 * the board set-up, the settings or the local panel's placeholders. The seat count takes two
 * steps: the buttons keep it in size and isCheck, and StartGame settles it for the board before
 * the play area is shown. The panel, board, local panel and managers are each checked before use,
 * so a scene without one of them still works in part.
 */
#include "shell/computer_mode.h"

#include <array>
#include <string>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "shell/local_mode.h"
#include "shell/sounds_manager.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

ComputerMode* ComputerMode::instince = nullptr;

namespace {

// Default names go into the local panel's placeholders; null leaves a row's text as it is.
void SetPlaceholders(const std::array<const char*, kSeats>& names) {
  // Names are matched to rows by index, so names[2] goes to row THREE.
  if (LocalMode* local = LocalMode::instince; Present(local, "LocalMode::instince"))
    for (size_t k = 0; k < kSeats; ++k)
      if (names[k]) local->SetPlaceholder(LocalMode::kRows[k], names[k]);
}

}  // namespace

void ComputerMode::Start() {
  if (!instince) instince = this;
  const int stored = Settings().GetInt(kLevelKey, 0);
  // The stored number serves as an index here while LevelSelect writes the enum's value, so
  // kComputerLevels must keep the enum's order. A number outside the table, such as -1, gives
  // Easy.
  level = stored >= 0 && stored < static_cast<int>(kComputerLevels.size())
              ? kComputerLevels[static_cast<size_t>(stored)]
              : ComputerLevel::Easy;
  ShowLevel();
}

void ComputerMode::ShowLevel() {
  if (!compureSelection) return;
  // Every marker is set, not just the chosen one, so the level chosen before loses its highlight.
  for (ComputerLevel each : kComputerLevels)
    if (GameObject* marker =
            compureSelection->Find("Level_HighLighter_" + std::string(LevelLabel(each))))
      marker->SetActive(each == level);
}

void ComputerMode::LevelSelect(ComputerLevel chosen) {
  PlayClick();
  level = chosen;
  Settings().SetInt(kLevelKey, static_cast<int>(chosen));
  ShowLevel();
}

void ComputerMode::OnDestroy() {
  // Only the registered panel clears the pointer; a second one going away leaves the first in
  // place.
  if (instince == this) instince = nullptr;
}

void ComputerMode::TwoPlayer() {
  PlayClick();
  size = 2;
  SetPlayer(2);
}

void ComputerMode::FourPlayer() {
  PlayClick();
  size = 4;
  isCheck = true;
  SetPlayer(4);
}

void ComputerMode::ColorSelect(int _colorNumber) {
  PlayClick();
  if (Present(BoardSetUP::instance, "BoardSetUP::instance"))
    BoardSetUP::instance->playerTokenColorValue = _colorNumber;
  if (!compureSelection) return;
  // Colours count from 0 and markers from 1: colour 0 lights Color_HighLighter_1.
  for (int k = 0; k < kColours; ++k)
    if (GameObject* marker = compureSelection->Find("Color_HighLighter_" + std::to_string(k + 1)))
      marker->SetActive(k == _colorNumber);
}

void ComputerMode::SetPlayer(int _size) {
  auto show = [&](const char* name, bool shown) {
    if (compureSelection)
      if (GameObject* o = compureSelection->Find(name)) o->SetActive(shown);
  };
  if (_size == 4) {
    if (Present(BoardSetUP::instance, "BoardSetUP::instance")) BoardSetUP::instance->playerSize = 4;
    isCheck = true;
    show("HighLighter_1", false);
    show("HighLighter_2", true);
    SetPlaceholders({"Player", "Computer 1", "Computer 2", "Computer 3"});
  } else if (_size == 2) {
    if (Present(BoardSetUP::instance, "BoardSetUP::instance")) BoardSetUP::instance->playerSize = 2;
    show("HighLighter_2", false);
    // Two players use rows ONE and THREE, the same pair LocalMode shows for two. The nulls leave
    // rows TWO and FOUR with their earlier text.
    SetPlaceholders({"Player", nullptr, "Computer", nullptr});
    show("HighLighter_1", true);
  }
}

void ComputerMode::StartGame() {
  PlayClick();
  if (BoardSetUP* setUp = BoardSetUP::instance; Present(setUp, "BoardSetUP::instance")) {
    // Until four seats are chosen the board gets 2, whatever size holds. After FourPlayer and then
    // TwoPlayer, isCheck is still true but size is 2, so the result is 2 again.
    setUp->playerSize = isCheck ? size : 2;
    setUp->BoardRotate();
  }
  if (gamePlay) gamePlay->SetActive(true);
  if (compureSelection) compureSelection->SetActive(false);
}

void ComputerMode::Back() {
  PlayClick();
  ColorSelect(0);
  SetPlayer(2);
  // SetPlayer(2) leaves isCheck alone and size may still be 4, so without this the next StartGame
  // would seat four.
  isCheck = false;
  if (compureSelection) compureSelection->SetActive(false);
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->ClosePopUp();
  if (Present(UiManager::instance, "UiManager::instance") && UiManager::instance->main_Menu)
    UiManager::instance->main_Menu->SetActive(true);
}

void ComputerMode::ResetComputerMoad() {
  ColorSelect(0);
  SetPlayer(2);
  isCheck = false;
}

}  // namespace vorandel
