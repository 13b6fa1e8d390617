// What an arrival does to others (kills) and to the mover's own (walls), and the penalty for a
// third doubles, as played back.
#include <algorithm>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "rules/game_play_manager.h"
#include "rules/log_line.h"
#include "rules/table/fixed_list.h"

namespace vorandel {

namespace {

using TokenIds = FixedList<int, kTokensPerPlayer>;

// The ids come out in token order, and the list has room for every token of the player. A token in
// the nest has global index -1, so a cell of -1 would gather the nest; callers pass a real cell.
TokenIds TokensOnCell(const GamePlayManager& manager, int player, int cell) {
  TokenIds ids;
  for (int t = 0; t < kTokensPerPlayer; ++t)
    if (manager.Token(player, t).tokenGlobalIndex == cell)
      ids.push_back(manager.Token(player, t).tokenId);
  return ids;
}

}  // namespace

// Moves only the picture, over a time divided by the pace. The token's indices are left to the
// caller, which sets both to -1.
void GamePlayManager::BounceToNest(int player, int token) {
  const Vector2 nest = (*Player(player).playerTokenNestPosition)[static_cast<size_t>(token)];
  MoveLocal(TokenObject(player, token), {nest.x, nest.y, 0}, Paced(kBackToNestSeconds),
            Ease::OutBounce);
}

// Takes kills until the next event is of another kind, which stays queued. Each is reported once
// its victim's indices and the store are already changed.
void GamePlayManager::ShowKills() {
  while (const Event* kill = Take(EventKind::Kill)) {
    KillOpponetToken(kill->victimPlayer, kill->victimToken);
    Report(*kill);
    Tell(TableNews::KillBonus);
  }
}

void GamePlayManager::KillOpponetToken(int victimPlayer, int victimToken) {
  TokenController& victim = Token(victimPlayer, victimToken);
  TokenScaleManaged(victimPlayer, victimToken);
  PlaySound(TableSound::TokenKilled);
  GetLog().Write("KILL TOKEN");
  WriteLogLine(GetLog(), "PLAYER ONE => ", TURN_INDEX);
  BounceToNest(victimPlayer, victimToken);
  victim.tokenLocalIndex = -1;
  victim.tokenGlobalIndex = -1;
  // One bonus per kill, put at the front: two kills on a store of {3, 5} leave {bonus, bonus, 3,
  // 5}.
  diceStoreInList.insert(diceStoreInList.begin(), table.rules.killBonus);
}

void GamePlayManager::WallCreation(int _playerIndex, int _tokenGlobalIndex) {
  const TokenIds pair = TokensOnCell(*this, _playerIndex, _tokenGlobalIndex);
  if (pair.size() != 2) return;
  // A pair past the ring, in the home column, is never listed as a wall but is still spread below.
  if (_tokenGlobalIndex < kRingCells && table.rules.walls) {
    // Appended at the end, because CheckScreenShowsTable compares this list with the table's walls
    // in order.
    wallPositionList.push_back(_tokenGlobalIndex);
    WallHighlighterOn(_tokenGlobalIndex);
  }
  SetTokenPositionInSamePosition(_tokenGlobalIndex, _playerIndex, pair);
}

// Call this while both tokens still carry the cell: the pair is found by their global indices, so
// once one has changed, only one token is found and the wall stays listed.
void GamePlayManager::RemoveWallPosition(int _playerIndex, int _globalPosition) {
  const TokenIds pair = TokensOnCell(*this, _playerIndex, _globalPosition);
  if (pair.size() != 2) return;
  // A pair may have no wall, in the home column or under rules without walls; its tokens are reset
  // all the same.
  if (auto it = std::find(wallPositionList.begin(), wallPositionList.end(), _globalPosition);
      it != wallPositionList.end()) {
    wallPositionList.erase(it);
    WallHighlighterOff(_globalPosition);
  }
  ResetTokenPositionInSamePosition(_playerIndex, pair);
}

// The highlight tiles are children in ring cell order; a cell without a child is passed over.
void GamePlayManager::WallHighlighterOn(int _token_Globale_Position) {
  if (GameObject* tile = tilesWallHighLighter->GetChild(_token_Globale_Position))
    tile->SetActive(true);
}

void GamePlayManager::WallHighlighterOff(int _token_Globale_Position) {
  if (GameObject* tile = tilesWallHighLighter->GetChild(_token_Globale_Position))
    tile->SetActive(false);
}

// The wall goes first, since SkipTurnAndHigherTokenPutHome sets the token's global index to -1 and
// the pair could then no longer be found.
void GamePlayManager::ShowPenalty(const Event& penalty) {
  const int t = penalty.token;
  const int g = Token(TURN_INDEX, t).tokenGlobalIndex;
  if (IsWallInPossition(g)) WriteLogLine(GetLog(), "Remove Wall When Token Punished => ", g);
  // Also for a pair in the home column: no wall, but spread all the same, and the token left
  // behind must not stay off-centre.
  if (g != -1) RemoveWallPosition(TURN_INDEX, g);
  Report(penalty);
  Tell(TableNews::ThirdDoubles);
  SkipTurnAndHigherTokenPutHome(t);
}

void GamePlayManager::SkipTurnAndHigherTokenPutHome(int t) {
  TokenController& token = Token(TURN_INDEX, t);
  BounceToNest(TURN_INDEX, t);
  // Tested before the indices are cleared below: a token already in the nest makes no sound.
  if (token.tokenLocalIndex != -1) PlaySound(TableSound::TokenKilled);
  TokenScaleManaged(TURN_INDEX, t);
  DiceColliderFalse();
  token.tokenLocalIndex = -1;
  token.tokenGlobalIndex = -1;
  isTurnRepet = false;
}

}  // namespace vorandel
