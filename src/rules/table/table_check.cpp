// The table's own consistency check: what must hold of every table the rules can reach.
#include <algorithm>
#include <bitset>
#include <string>
#include <utility>

#include "rules/table/table.h"

namespace vorandel {

namespace {

using Failures = std::vector<std::string>;

std::string Player(int p) { return "player " + std::to_string(p); }

void CheckRules(const RuleSet& r, Failures& broken) {
  if (r.tokens < 1 || r.tokens > kTokensPerPlayer) broken.push_back("rules: tokens out of range");
  if (r.leaveNestValue < 1 || r.leaveNestValue > 2 * kDieFaces)
    broken.push_back("rules: no throw makes the leave-nest value");
  // A bonus must not pass for a die, nor the one for the other.
  if (r.killBonus <= kDieFaces || r.homeBonus <= kDieFaces || r.killBonus == r.homeBonus)
    broken.push_back("rules: the bonuses must differ from the dice and from each other");
  if (r.penaltyDoubles < 1) broken.push_back("rules: the doubles penalty needs a count");
}

// Returns whether every player has a seat, which gives its path.
bool CheckSeats(const Table& t, Failures& broken) {
  bool seated = true;
  for (int p = 0; p < t.players; ++p) {
    const auto i = static_cast<size_t>(p);
    if (t.seat[i] < 0 || t.seat[i] >= kSeats) {
      broken.push_back(Player(p) + " has no seat");
      seated = false;
    }
    if (t.colour[i] < 0 || t.colour[i] >= kColours) broken.push_back(Player(p) + " has no colour");
    for (size_t q = 0; q < i; ++q) {
      if (t.seat[q] == t.seat[i]) broken.push_back(Player(p) + " shares a seat");
      if (t.colour[q] == t.colour[i]) broken.push_back(Player(p) + " shares a colour");
    }
  }
  return seated;
}

using RingCells = std::bitset<kRingCells>;

// How many of player p's tokens stand on step L, and the first of them.
std::pair<int, int> OnStep(const Table& t, int p, int L) {
  int same = 0, first = -1;
  for (int u = 0; u < t.Tokens(); ++u)
    if (t.local[static_cast<size_t>(p)][static_cast<size_t>(u)] == L) {
      if (same++ == 0) first = u;
    }
  return {same, first};
}

// Player p's tokens on their paths, at most two on a cell short of home, and finished exactly
// when every token is home; adds the ring cells holding a pair to `pairs`. Returns whether every
// token is on its path.
bool CheckPlayerTokens(const Table& t, int p, Failures& broken, RingCells& pairs) {
  const auto i = static_cast<size_t>(p);
  bool allHome = true, onPath = true;
  for (int k = 0; k < kTokensPerPlayer; ++k) {
    const int L = t.local[i][static_cast<size_t>(k)];
    if (k >= t.Tokens()) {
      if (L != -1) broken.push_back(Player(p) + " has a token beyond the rules' count");
      continue;
    }
    if (L < -1 || L > kHomeIndex) {
      broken.push_back(Player(p) + " token " + std::to_string(k) + " is off its path");
      allHome = onPath = false;
      continue;
    }
    allHome &= L == kHomeIndex;
    if (L < 0 || L == kHomeIndex) continue;
    const auto [same, first] = OnStep(t, p, L);
    if (same > 2 && first == k)  // told once, at the first of them
      broken.push_back(Player(p) + " has " + std::to_string(same) + " on a cell");
    if (const int cell = t.Cell(p, L); same == 2 && cell < kRingCells)
      pairs.set(static_cast<size_t>(cell));
  }
  if (t.finished[i] != allHome)
    broken.push_back(Player(p) + (allHome ? " is home but not finished" : " finished early"));
  return onPath;
}

// Whether CheckPlayerTokens would find nothing wrong with player p's tokens, which have at most
// one pair short of home (its step in `pairStep`, else -1); false leaves the rest to it. Asked
// without a branch a token, as the simulator checks every table it reaches.
bool PlainTokens(const Table& t, int p, int& pairStep) {
  const auto& row = t.local[static_cast<size_t>(p)];
  const int tokens = t.Tokens();
  // Ints and `&`, not bools and `&&`, so that each test is a value and not a jump.
  int sound = 1, allHome = 1, found = 0;
  for (int k = 0; k < kTokensPerPlayer; ++k) {
    const int L = row[static_cast<size_t>(k)];
    const int counted = k < tokens;
    sound &= counted ? (L >= -1) & (L <= kHomeIndex) : L == -1;
    allHome &= !counted | (L == kHomeIndex);
  }
  pairStep = -1;
  for (int k = 0; k < tokens; ++k)
    for (int u = k + 1; u < tokens; ++u) {
      const int L = row[static_cast<size_t>(k)];
      const int pair = (L == row[static_cast<size_t>(u)]) & (L >= 0) & (L < kHomeIndex);
      found += pair;
      pairStep = pair ? L : pairStep;
    }
  return sound & (found <= 1) & (t.finished[static_cast<size_t>(p)] == (allHome != 0));
}

// Every player's tokens (see CheckPlayerTokens), and the walls exactly the ring cells holding a
// pair. Returns whether every token is on its path and every wall on the ring.
bool CheckTokens(const Table& t, Failures& broken) {
  RingCells pairs;
  bool onPaths = true;
  for (int p = 0; p < t.players; ++p) {
    if (int pairStep = -1; !PlainTokens(t, p, pairStep)) {
      onPaths &= CheckPlayerTokens(t, p, broken, pairs);
    } else if (pairStep >= 0) {
      if (const int cell = t.Cell(p, pairStep); cell < kRingCells)
        pairs.set(static_cast<size_t>(cell));
    }
  }
  RingCells walls;
  for (int cell : t.walls) {
    if (cell < 0 || cell >= kRingCells || walls.test(static_cast<size_t>(cell))) {
      broken.push_back("a wall is off the ring or listed twice");
      return onPaths && cell >= 0 && cell < kRingCells;
    }
    walls.set(static_cast<size_t>(cell));
  }
  if (t.rules.walls ? walls != pairs : !t.walls.empty())
    broken.push_back("the walls listed are not the ring cells holding a pair");
  return onPaths;
}

// The store's values dice or bonuses, and the dice dice; returns whether the store's are.
bool CheckValues(const Table& t, Failures& broken) {
  const RuleSet& r = t.rules;
  bool values = true;
  size_t dice = 0, bonuses = 0;
  for (int v : t.store) {
    if (v >= 1 && v <= kDieFaces) {
      ++dice;
    } else if (v == r.killBonus || v == r.homeBonus) {
      ++bonuses;
    } else {
      broken.push_back("the dice store holds " + std::to_string(v));
      values = false;
    }
  }
  // More, and a turn's kills could overfill the store.
  if (dice > 2 || bonuses > kMostBonuses) {
    broken.push_back("the dice store holds more than one throw and one turn's bonuses");
    values = false;
  }
  for (int die : t.dice)
    if (die < 0 || die > kDieFaces) broken.push_back("a die shows " + std::to_string(die));
  return values;
}

// The winners exactly the finished players, each once.
void CheckWinners(const Table& t, Failures& broken) {
  for (size_t i = 0; i < t.winners.size(); ++i) {
    const int w = t.winners[i];
    if (w < 0 || w >= t.players || !t.finished[static_cast<size_t>(w)] ||
        std::count(t.winners.begin(), t.winners.end(), w) > 1)
      broken.push_back("winner " + std::to_string(w) + " is not a finished player, once");
  }
  for (int p = 0; p < t.players; ++p)
    if (t.finished[static_cast<size_t>(p)] &&
        std::find(t.winners.begin(), t.winners.end(), p) == t.winners.end())
      broken.push_back(Player(p) + " finished but is not among the winners");
}

// `legal`: the moves legal now, when the caller has them; else they are worked out, but only on
// a board whose tokens and walls are all on it (`onBoard`) and whose values are dice or
// bonuses, since they are looked up by step and value.
void CheckTurn(const Table& t, const MoveList* legal, bool onBoard, Failures& broken) {
  const bool values = CheckValues(t, broken);
  const bool seated = t.turn >= -1 && t.turn < t.players;
  if (!seated) broken.push_back("the turn is out of range");
  if (t.doubles < 0 || t.doubles >= t.rules.penaltyDoubles)
    broken.push_back("doubles out of range");
  if (t.brokenWall < -1 || t.brokenWall >= kRingSteps) broken.push_back("broken wall off the ring");
  CheckWinners(t, broken);
  if (!seated) return;  // what follows asks about the player to move
  if (t.turn == -1) {
    if (!t.store.empty() || !t.winners.empty() || t.repeat)
      broken.push_back("a game not begun has moved");
    return;
  }
  const Awaiting awaiting = WaitsFor(t);
  if (awaiting == Awaiting::Choice &&
      (legal ? legal->empty() : onBoard && values && LegalMoves(t).empty()))
    broken.push_back("a choice waits, but no move is legal");
  if (t.repeat && (awaiting != Awaiting::Choice || t.dice[0] != t.dice[1]))
    broken.push_back("a throw again is due, but not after doubles");
  if (awaiting != Awaiting::Nothing && t.finished[static_cast<size_t>(t.turn)])
    broken.push_back("the turn is with a finished player");
}

std::vector<std::string> CheckAll(const Table& t, const MoveList* legal) {
  Failures broken;
  CheckRules(t.rules, broken);
  if (t.players < kMinPlayers || t.players > kSeats) {
    broken.push_back("seated players: " + std::to_string(t.players));
    return broken;
  }
  // The rest reads each player's tokens by the rules' count and its path by its seat.
  if (t.rules.tokens < 1 || t.rules.tokens > kTokensPerPlayer || !CheckSeats(t, broken))
    return broken;
  const bool onBoard = CheckTokens(t, broken);
  CheckTurn(t, legal, onBoard, broken);
  return broken;
}

}  // namespace

std::vector<std::string> CheckInvariants(const Table& t) { return CheckAll(t, nullptr); }

std::vector<std::string> CheckInvariants(const Table& t, const MoveList& legalMoves) {
  return CheckAll(t, &legalMoves);
}

}  // namespace vorandel
