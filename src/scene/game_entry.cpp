#include "scene/game_entry.h"

#include <array>
#include <string>

#include "board/board_set_up.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"

namespace vorandel {

namespace {

void SetPlaceholders(const std::array<const char*, 4>& names) {
  auto& fields = BoardSetUP::instance->playerNameListInPutFilds;
  for (size_t k = 0; k < 4 && k < fields.size(); ++k)
    if (names[k] && fields[k]->placeholder) fields[k]->placeholder->SetText(names[k]);
}

}  // namespace

void StartGame(PlayerModeSelection mode, int players, int colour) {
  UiManager::instance->myMode = mode;
  BoardSetUP::playerSize = players;
  BoardSetUP& setUp = *BoardSetUP::instance;
  // A local game plays with whatever colour the set-up holds; here the caller says which.
  setUp.playerTokenColorValue = colour;
  if (mode == PlayerModeSelection::cpu) {
    if (players == 4)
      SetPlaceholders({"Player", "Computer 1", "Computer 2", "Computer 3"});
    else
      SetPlaceholders({"Player", nullptr, "Computer", nullptr});
  } else {
    if (players == 2)
      SetPlaceholders({"Player 1", nullptr, "Player 2", nullptr});
    else
      SetPlaceholders({"Player 1", "Player 2", "Player 3", "Player 4"});
  }
  setUp.BoardRotate();
}

namespace {

// Starts after the managers, which register when they start, because it is made after them.
class QuickStart : public Component {
 protected:
  void Start() override { StartGame(PlayerModeSelection::local, 4, 0); }
};

}  // namespace

void AddQuickStart(Scene& scene) { scene.Root().AddChild("Quick_Start").AddComponent<QuickStart>(); }

void LeaveGame() {
  if (GamePlayManager::instance) GamePlayManager::instance->GameReset();
  if (BoardSetUP::instance && BoardSetUP::instance->Board) BoardSetUP::instance->Board->SetLocalRotation(0);
}

}  // namespace vorandel
