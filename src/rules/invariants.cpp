#include "rules/invariants.h"

#include <algorithm>
#include <array>
#include <set>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "rules/game_play_manager.h"

namespace vorandel {

std::vector<std::string> CheckInvariants(const GamePlayManager& game) {
  std::vector<std::string> broken;
  auto fail = [&](std::string what) { broken.push_back(std::move(what)); };
  const int n = game.SeatedCount();

  if (n == 0) {
    if (GamePlayManager::TURN_INDEX != -1) fail("no game, but TURN_INDEX is " + std::to_string(GamePlayManager::TURN_INDEX));
    return broken;
  }
  if (n < kMinPlayers || n > kSeats) fail("seated players: " + std::to_string(n));
  if (GamePlayManager::TURN_INDEX < 0 || GamePlayManager::TURN_INDEX >= n)
    fail("TURN_INDEX out of range: " + std::to_string(GamePlayManager::TURN_INDEX));

  // At most two tokens of a colour stand on a cell, in the home column as on the ring; only the
  // nest and the final home cell hold more. Ring cells holding a pair must be exactly the walls.
  std::set<int> pairs;
  for (int p = 0; p < n; ++p) {
    const PlayerController& player = game.Player(p);
    // Messages are made only when something is wrong: this runs after every move.
    auto who = [p] { return "player " + std::to_string(p); };
    if (player.playerTokenList.size() != kTokensPerPlayer) {
      fail(who() + " has " + std::to_string(player.playerTokenList.size()) + " tokens");
      continue;
    }
    std::array<int, kCells> onCell{};
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      const TokenController& token = player.Token(t);
      auto which = [&] { return who() + " token " + std::to_string(t); };
      if (token.tokenId != t || token.myPlayerId != p) fail(which() + " carries the wrong ids");
      const int L = token.tokenLocalIndex, g = token.tokenGlobalIndex;
      if (L == -1) {
        if (g != -1) fail(which() + " is in the nest but on cell " + std::to_string(g));
      } else if (L < 0 || L > GamePlayManager::LAST_TOKEN_HOME_POSITION) {
        fail(which() + " has local index " + std::to_string(L));
      } else if (g != player.PathCell(L)) {
        fail(which() + " at local " + std::to_string(L) + " is on cell " + std::to_string(g) + ", not " +
             std::to_string(player.PathCell(L)));
      } else if (L < GamePlayManager::LAST_TOKEN_HOME_POSITION) {
        ++onCell[static_cast<size_t>(g)];
      }
    }
    for (int cell = 0; cell < kCells; ++cell) {
      const int count = onCell[static_cast<size_t>(cell)];
      if (count > 2) fail(who() + " has " + std::to_string(count) + " tokens on cell " + std::to_string(cell));
      if (count == 2 && cell < kRingCells) pairs.insert(cell);
    }
  }
  const std::set<int> walls(game.wallPositionList.begin(), game.wallPositionList.end());
  if (walls.size() != game.wallPositionList.size()) fail("a wall is listed twice");
  if (walls != pairs) fail("the walls listed are not the ring cells holding a pair");

  for (int v : game.diceStoreInList)
    if (!((v >= 1 && v <= kDieFaces) || v == kHomeBonus || v == kKillBonus)) fail("dice store holds " + std::to_string(v));

  std::set<int> winners;
  for (int w : game.winnerPlayerIndex) {
    if (w < 0 || w >= n) fail("winner index out of range: " + std::to_string(w));
    if (!winners.insert(w).second) fail("winner listed twice: " + std::to_string(w));
    else if (!game.Player(w).isWin) fail("winner " + std::to_string(w) + " has not finished");
  }
  return broken;
}

}  // namespace vorandel
