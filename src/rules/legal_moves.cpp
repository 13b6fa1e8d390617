// What the table offers the player to move, and the nests as the table has them.
#include <algorithm>

#include "board/game_numbers.h"
#include "rules/game_play_manager.h"

namespace vorandel {

// The optional returned always holds a list; when there is nothing to choose, that list is empty.
std::optional<MoveList> GamePlayManager::GetMovebleTokenList() const { return LegalMoves(table); }

// Looks at the walls shown, which can lag behind the table's while events are played back.
bool GamePlayManager::IsWallInPossition(int global_pos) const {
  return std::find(wallPositionList.begin(), wallPositionList.end(), global_pos) !=
         wallPositionList.end();
}

bool GamePlayManager::IsAllTokenOutOfNest(int _PlayerIndex) const {
  return GetTokenCountInSideNest(_PlayerIndex) == 0;
}

// Gives the lowest id in the nest, but also 0 when the nest is empty, so the count must be asked
// to tell these apart.
int GamePlayManager::GetTokenAtNest(int _PlayerIndex) const {
  for (int t = 0; t < kTokensPerPlayer; ++t)
    if (table.Local(_PlayerIndex, t) < 0) return t;
  return 0;
}

// Local indices of -1, 5, -1 and 12 give 2. A token that has reached home counts as out.
int GamePlayManager::GetTokenCountInSideNest(int _PlayerIndex) const {
  int n = 0;
  for (int t = 0; t < kTokensPerPlayer; ++t) n += table.Local(_PlayerIndex, t) < 0;
  return n;
}

int GamePlayManager::GetTokenCountOutOfNest(int _PlayerIndex) const {
  return kTokensPerPlayer - GetTokenCountInSideNest(_PlayerIndex);
}

// Here too 0 means either token 0 or no token at all.
int GamePlayManager::GetTokenIdOutOfNest(int _PlayerIndex) const {
  for (int t = 0; t < kTokensPerPlayer; ++t)
    if (table.Local(_PlayerIndex, t) >= 0) return t;
  return 0;
}

}  // namespace vorandel
