#include "shell/ui_manager.h"

#include <algorithm>
#include <string>

#include "board/player_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "services/admob_manager.h"

namespace vorandel {

UiManager* UiManager::instance = nullptr;

void UiManager::Awake() { instance = this; }

void UiManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UiManager::SetWinnerPlayer(const std::vector<int>& _playerWinnerIndex) {
  GamePlayManager* game = GamePlayManager::instance;
  if (!winnerPanel || !game) return;
  winnerPanel->SetActive(true);
  GetLog().Write("WINNER => " + std::to_string(_playerWinnerIndex.size()));

  int row = 0;
  auto fillRow = [&](int playerIndex) {
    GameObject* r = winnerPanel->Find(std::to_string(row));
    if (!r) return;
    r->SetActive(true);
    if (GameObject* label = r->Find("Eclips/Text"))
      label->GetComponent<Text>()->SetText(game->Player(playerIndex).playerName);
    ++row;
  };
  for (int i : _playerWinnerIndex) fillRow(i);
  for (int i = 0; i < game->SeatedCount(); ++i)
    if (std::find(_playerWinnerIndex.begin(), _playerWinnerIndex.end(), i) == _playerWinnerIndex.end()) fillRow(i);
  for (int r = row; r < 4; ++r)
    if (GameObject* o = winnerPanel->FindQuiet(std::to_string(r))) o->SetActive(false);

  if (AdmobManager::instance) AdmobManager::instance->ShowInterstitial();
}

}  // namespace vorandel
