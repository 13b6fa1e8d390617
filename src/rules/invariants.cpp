#include "rules/invariants.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <utility>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "rules/game_play_manager.h"

namespace vorandel {

namespace {

// This runs at every turn of every simulated game: it allocates nothing while all is well, and
// makes a message only for a broken rule.
using Failures = std::vector<std::string>;
using RingCells = std::bitset<kRingCells>;

// Whether `list[i]` came earlier in `list`. The lists checked hold a few values.
bool SeenBefore(const std::vector<int>& list, size_t i) {
  return std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) !=
         list.begin() + static_cast<std::ptrdiff_t>(i);
}

std::string PlayerName(int p) { return "player " + std::to_string(p); }
std::string TokenName(int p, int t) { return PlayerName(p) + " token " + std::to_string(t); }

// Every token of seat `p` stands where its path puts it; counts how many stand on each cell short
// of the final home, and adds the ring cells holding a pair to `pairs`. `onCell` is all zeros, and
// is left so.
void CheckTokens(const PlayerController& player, int p, std::array<uint8_t, kCells>& onCell,
                 RingCells& pairs, Failures& broken) {
  if (player.playerTokenList.size() != kTokensPerPlayer) {
    broken.push_back(PlayerName(p) + " has " + std::to_string(player.playerTokenList.size()) +
                     " tokens");
    return;
  }
  // The cells of the tokens that count, in token order, counted on `onCell` in the same pass
  // that checks the tokens.
  std::array<int, kTokensPerPlayer> cells{};
  size_t counted = 0;
  for (int t = 0; t < kTokensPerPlayer; ++t) {
    const TokenController& token = player.Token(t);
    if (token.tokenId != t || token.myPlayerId != p)
      broken.push_back(TokenName(p, t) + " carries the wrong ids");
    const int L = token.tokenLocalIndex, g = token.tokenGlobalIndex;
    if (L == -1) {
      if (g != -1)
        broken.push_back(TokenName(p, t) + " is in the nest but on cell " + std::to_string(g));
    } else if (L < 0 || L > GamePlayManager::LAST_TOKEN_HOME_POSITION) {
      broken.push_back(TokenName(p, t) + " has local index " + std::to_string(L));
    } else if (g != player.PathCell(L)) {
      broken.push_back(TokenName(p, t) + " at local " + std::to_string(L) + " is on cell " +
                       std::to_string(g) + ", not " + std::to_string(player.PathCell(L)));
    } else if (L < GamePlayManager::LAST_TOKEN_HOME_POSITION && g >= 0 && g < kCells) {
      // (A path holds board cells only; the bounds just keep `onCell` safe.)
      cells[counted++] = g;
      ++onCell[static_cast<size_t>(g)];
    }
  }
  // At most two tokens of a colour stand on a cell, in the home column as on the ring; only the
  // nest and the final home cell hold more. Four tokens overfill one cell at most: one line.
  // Each cell is judged at its first token, and its count then cleared.
  for (size_t i = 0; i < counted; ++i) {
    const int cell = cells[i];
    const int count = std::exchange(onCell[static_cast<size_t>(cell)], 0);
    if (count > 2)
      broken.push_back(PlayerName(p) + " has " + std::to_string(count) + " tokens on cell " +
                       std::to_string(cell));
    if (count == 2 && cell < kRingCells) pairs.set(static_cast<size_t>(cell));
  }
}

// The ring cells holding a pair must be exactly the walls.
void CheckWalls(const GamePlayManager& game, const RingCells& pairs, Failures& broken) {
  const std::vector<int>& listed = game.wallPositionList;
  RingCells walls;
  bool offTheRing = false, twice = false;
  for (size_t i = 0; i < listed.size(); ++i) {
    const int cell = listed[i];
    twice = twice || SeenBefore(listed, i);
    if (cell < 0 || cell >= kRingCells)
      offTheRing = true;  // no pair stands there
    else
      walls.set(static_cast<size_t>(cell));
  }
  if (twice) broken.push_back("a wall is listed twice");
  if (offTheRing || walls != pairs)
    broken.push_back("the walls listed are not the ring cells holding a pair");
}

void CheckDiceStore(const GamePlayManager& game, Failures& broken) {
  for (int v : game.diceStoreInList)
    if (!((v >= 1 && v <= kDieFaces) || v == kHomeBonus || v == kKillBonus))
      broken.push_back("dice store holds " + std::to_string(v));
}

void CheckWinners(const GamePlayManager& game, int seated, Failures& broken) {
  const std::vector<int>& winners = game.winnerPlayerIndex;
  for (size_t i = 0; i < winners.size(); ++i) {
    const int w = winners[i];
    const bool seatedPlayer = w >= 0 && w < seated;
    if (!seatedPlayer) broken.push_back("winner index out of range: " + std::to_string(w));
    if (SeenBefore(winners, i))
      broken.push_back("winner listed twice: " + std::to_string(w));
    else if (seatedPlayer && !game.Player(w).isWin)
      broken.push_back("winner " + std::to_string(w) + " has not finished");
  }
}

}  // namespace

std::vector<std::string> CheckScreenShowsTable(const GamePlayManager& game) {
  Failures broken;
  if (game.Presenting() || !game.IsGameRunning()) return broken;
  const Table& table = game.table;
  for (const std::string& line : CheckInvariants(table)) broken.push_back("the table: " + line);
  if (table.players != game.SeatedCount()) {
    broken.push_back("the table seats " + std::to_string(table.players) + " players");
    return broken;
  }
  auto same = [](const auto& shown, const auto& kept) {
    return std::equal(shown.begin(), shown.end(), kept.begin(), kept.end());
  };
  if (game.TURN_INDEX != table.turn) broken.push_back("the turn shown is not the table's");
  for (int p = 0; p < table.players; ++p) {
    if (game.Player(p).isWin != table.finished[static_cast<size_t>(p)])
      broken.push_back(PlayerName(p) + " is shown finished otherwise than on the table");
    for (int t = 0; t < kTokensPerPlayer; ++t)
      if (game.Player(p).playerTokenList.size() == kTokensPerPlayer &&
          game.Token(p, t).tokenLocalIndex != table.Local(p, t))
        broken.push_back(TokenName(p, t) + " is shown elsewhere than on the table");
  }
  if (!same(game.wallPositionList, table.walls))
    broken.push_back("the walls shown are not the table's");
  if (!same(game.diceStoreInList, table.store))
    broken.push_back("the store shown is not the table's");
  if (!same(game.winnerPlayerIndex, table.winners))
    broken.push_back("the winners shown are not the table's");
  return broken;
}

std::vector<std::string> CheckInvariants(const GamePlayManager& game) {
  Failures broken;
  const int n = game.SeatedCount();
  const int turn = game.TURN_INDEX;
  if (n == 0) {
    if (turn != -1) broken.push_back("no game, but TURN_INDEX is " + std::to_string(turn));
    return broken;
  }
  if (n < kMinPlayers || n > kSeats) broken.push_back("seated players: " + std::to_string(n));
  if (turn < 0 || turn >= n) broken.push_back("TURN_INDEX out of range: " + std::to_string(turn));

  RingCells pairs;
  std::array<uint8_t, kCells> onCell{};  // tokens of one player on each cell
  for (int p = 0; p < n; ++p) CheckTokens(game.Player(p), p, onCell, pairs, broken);
  CheckWalls(game, pairs, broken);
  CheckDiceStore(game, broken);
  CheckWinners(game, n, broken);
  return broken;
}

}  // namespace vorandel
