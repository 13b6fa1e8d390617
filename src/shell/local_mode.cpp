/*
 * Runs the set-up panel for people sharing the device. A count button records the choice in size
 * and isCheck, then SetInputFild redraws markers, rows and default names to match; StartGame
 * passes the count to the board. Leaving or resetting empties the typed names and returns the
 * panel to its two-player look. Objects are found by path under localSelection, so renaming one in
 * the scene silently ends its updates.
 */
#include "shell/local_mode.h"

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "shell/sounds_manager.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

LocalMode* LocalMode::instince = nullptr;

void LocalMode::OnDestroy() {
  // Start overwrites the pointer, so a newer panel may own it by now; that one must keep it.
  if (instince == this) instince = nullptr;
}

void LocalMode::TwoPlayer() {
  PlayClick();
  size = 2;
  SetInputFild(2);
}

void LocalMode::ThreePlayer() {
  PlayClick();
  size = 3;
  isCheck = true;
  SetInputFild(3);
}

void LocalMode::FourPlayer() {
  PlayClick();
  size = 4;
  isCheck = true;
  SetInputFild(4);
}

void LocalMode::StartGame() {
  PlayClick();
  if (localSelection) localSelection->SetActive(false);
  if (BoardSetUP* setUp = BoardSetUP::instance; Present(setUp, "BoardSetUP::instance")) {
    // After a reset size is 0 and isCheck false, so the board gets 2. Choosing three and then two
    // leaves isCheck true with size 2, which also gives 2.
    setUp->playerSize = isCheck ? size : 2;
    setUp->temp();
  }
  if (gamePlay) gamePlay->SetActive(true);
}

void LocalMode::Back() {
  PlayClick();
  StringEmpty();
  isCheck = false;
  size = 0;
  SetInputFild(2);
  if (localSelection) localSelection->SetActive(false);
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->ClosePopUp();
  if (Present(UiManager::instance, "UiManager::instance") && UiManager::instance->main_Menu)
    UiManager::instance->main_Menu->SetActive(true);
}

void LocalMode::ResetLocalMode() {
  StringEmpty();
  isCheck = false;
  size = 0;
  SetInputFild(2);
}

void LocalMode::StringEmpty() {
  if (!localSelection) return;
  // Hidden rows are emptied too, or a name typed for four players would come back when row FOUR is
  // next shown. Placeholders are untouched.
  for (const char* row : kRows)
    if (GameObject* o = localSelection->Find(std::string("InPutFild/") + row + "/InputField"))
      if (auto* field = o->GetComponent<InputField>()) field->SetText("");
}

void LocalMode::SetPlaceholder(const char* row, const char* name) {
  if (!localSelection) return;
  if (GameObject* o =
          localSelection->Find(std::string("InPutFild/") + row + "/InputField/Placeholder"))
    if (auto* text = o->GetComponent<Text>()) text->SetText(name);
}

void LocalMode::SetInputFild(int _size) {
  // A count out of range changes nothing, so the panel keeps its last valid layout.
  if (!localSelection || _size < kMinPlayers || _size > kSeats) return;
  auto show = [&](const std::string& path, bool shown) {
    if (GameObject* o = localSelection->Find(path)) o->SetActive(shown);
  };
  // Marker k stands for k + 1 players: with _size 3 only HighLighter_2 is lit.
  for (int k = 1; k <= 3; ++k) show("HighLighter_" + std::to_string(k), k == _size - 1);
  show("InPutFild/ONE", true);
  // Two players use ONE and THREE, not ONE and TWO; the third player brings in TWO, the fourth
  // FOUR.
  show("InPutFild/TWO", _size >= 3);
  show("InPutFild/THREE", true);
  show("InPutFild/FOUR", _size == 4);
  // With two players row THREE moves up into the place of the hidden row TWO.
  if (GameObject* three = localSelection->Find("InPutFild/THREE"))
    three->SetLocalPosition(_size == 2 ? Vector3{25, 116, 0} : Vector3{25, 16, 0});
  // Row THREE is named in both branches because its player changes: the second of two, but the
  // third of three or four.
  if (_size == 2) {
    SetPlaceholder("ONE", "Player 1");
    SetPlaceholder("THREE", "Player 2");
  } else {
    SetPlaceholder("TWO", "Player 2");
    SetPlaceholder("THREE", "Player 3");
    if (_size == 4) SetPlaceholder("FOUR", "Player 4");
  }
}

}  // namespace vorandel
