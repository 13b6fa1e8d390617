#pragma once

#include <vector>

#include "platform/component.h"

namespace vorandel {

class GameObject;

enum class PlayerModeSelection { local = 0, cpu = 1 };

// The screens around the board. For now: the mode of the game and the winner list.
class UiManager : public Component {
 public:
  UiManager() { SkipsUpdates(); }
  static UiManager* instance;

  PlayerModeSelection myMode = PlayerModeSelection::local;
  GameObject* winnerPanel = nullptr;  // rows "0".."3", each with "Eclips/Text"

  // Shows the finishers in finishing order, then the others in seat order.
  // `_playerWinnerIndex` holds player indices of the running game.
  void SetWinnerPlayer(const std::vector<int>& _playerWinnerIndex);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace vorandel
