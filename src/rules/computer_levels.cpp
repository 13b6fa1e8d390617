// How a Normal or Hard computer seat weighs the legal moves: what a move wins at once (a kill,
// a token home, the bonus either brings) and how the table stands after it (progress, tokens
// out of the nest, tokens safe on a starred cell or in a wall, tokens in reach of an
// opponent's throw). Hard weighs the opponents' tokens as its own, so its own threats count
// too, sees which walls shut an opponent's way, and plans the rest of the turn's dice.
#include "rules/computer_levels.h"

#include <algorithm>
#include <cstdint>

namespace vorandel {

namespace {

// What a token is worth, in steps along its path.
constexpr double kOutOfNestWorth = 12;  // a token on the board, before its first step
constexpr double kHomeWorth = 24;       // on top of the path's steps, once home
constexpr double kKilledCost = 8;       // beyond the steps lost: the killer's bonus move

// What a move brings at once, in the same steps.
constexpr double kKillBonusWorth = 40;  // the 20 to play, and the tempo the victim loses
constexpr double kHomeBonusWorth = 7;   // the 10 to play
constexpr double kWallWorth = 2;        // a wall shuts the way of the tokens behind it

// How much an opponent's token counts against one's own (Hard takes its dangers off it too, so
// it sees the kills it threatens).
constexpr double kOpponentShare = 0.5;

constexpr int kLastRingStep = kRingSteps - 1;
constexpr int kFarthestThrow = 2 * kDieFaces;

// The chance that a throw of two dice takes a token exactly `d` cells on: one die shows d,
// or the two together make it.
constexpr std::array<double, kFarthestThrow + 1> MakeHitChance() {
  std::array<double, kFarthestThrow + 1> chance{};
  for (int d = 1; d <= kFarthestThrow; ++d) {
    int throws = 0;
    for (int a = 1; a <= kDieFaces; ++a)
      for (int b = 1; b <= kDieFaces; ++b) throws += a == d || b == d || a + b == d;
    chance[static_cast<size_t>(d)] = throws / 36.0;
  }
  return chance;
}
constexpr std::array<double, kFarthestThrow + 1> kHitChance = MakeHitChance();

// A 5 on one die or as the sum: a token leaves its nest onto its start cell.
constexpr double kFiveChance = 15 / 36.0;

// A position being weighed, with a move made on it. `sharp` is Hard's reading of the dangers.
class Table {
 public:
  Table(const TableView& view, bool sharp) : view_(view), sharp_(sharp) {
    for (int p = 0; p < view_.players; ++p)
      for (int t = 0; t < kTokensPerPlayer; ++t) Count(p, Local(p, t), +1);
  }

  int Local(int p, int t) const { return view_.local[Index(p)][Index(t)]; }
  // The board cell of a step of player p's path.
  int Cell(int p, int local) const { return (*view_.path[Index(p)])[Index(local)]; }
  int StartCell(int p) const { return Cell(p, 0); }

  bool IsWall(int cell) const { return walls_[Index(cell)] > 0; }
  int CountOn(int p, int cell) const { return onCell_[Index(p)][Index(cell)]; }
  bool OpponentOn(int cell) const {
    for (int p = 0; p < view_.players; ++p)
      if (p != view_.mover && CountOn(p, cell) > 0) return true;
    return false;
  }
  bool HasNestToken(int p) const {
    for (int t = 0; t < kTokensPerPlayer; ++t)
      if (Local(p, t) < 0) return true;
    return false;
  }

  // As the rules allow it: home exactly at most, no wall passed, no opponent on a starred cell,
  // no third token of one's own on a cell.
  bool CanMove(int t, int value) const {
    const int p = view_.mover, L = Local(p, t);
    if (L < 0 || L + value > kHomeIndex) return false;
    const int E = L + value;
    for (int i = L + 1; i <= E && i <= kLastRingStep; ++i)
      if (IsWall(Cell(p, i))) return false;
    if (E <= kLastRingStep && GlobalPositions::IsSafe(Cell(p, E)) && OpponentOn(Cell(p, E)))
      return false;
    if (E < kHomeIndex) {
      int own = 0;
      for (int u = 0; u < kTokensPerPlayer; ++u) own += Local(p, u) == E;
      if (own == 2) return false;
    }
    return true;
  }

  // The chance that player p's token t is sent back to its nest before p's next turn.
  double Danger(int p, int t) const {
    const int L = Local(p, t);
    if (L < 0 || L > kLastRingStep) return 0;
    const int cell = Cell(p, L);
    if (CountOn(p, cell) == 2) return 0;  // a wall
    double missed = 1;
    for (int q = 0; q < view_.players; ++q)
      if (q != p) missed *= 1 - Threat(q, cell);
    return 1 - missed;
  }

  // The chance that player q's next throw lands one of its tokens on a lone token on `cell`.
  double Threat(int q, int cell) const {
    // Only a token leaving its nest kills on a starred cell: its own start.
    if (GlobalPositions::IsSafe(cell))
      return cell == StartCell(q) && HasNestToken(q) ? kFiveChance : 0;
    const int to = StepOf(q, cell);
    if (to > kLastRingStep) return 0;  // not on q's way
    double missed = 1;
    for (int u = 0; u < kTokensPerPlayer; ++u) {
      const int from = Local(q, u);
      const int d = to - from;
      if (from < 0 || d < 1 || d > kFarthestThrow) continue;
      if (sharp_ && WallBetween(q, from, to)) continue;
      missed *= 1 - kHitChance[Index(d)];
    }
    return 1 - missed;
  }

  // What player p's tokens are worth, less what the next throws may take of it.
  double Worth(int p, bool withDanger) const {
    double worth = 0;
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      const int L = Local(p, t);
      if (L < 0) continue;
      const double token = kOutOfNestWorth + L + (L == kHomeIndex ? kHomeWorth : 0);
      worth += token;
      if (withDanger) worth -= Danger(p, t) * (token + kKilledCost);
    }
    return worth;
  }

  // The mover's worth against the opponents'.
  double Standing() const {
    double opponents = 0;
    for (int q = 0; q < view_.players; ++q)
      if (q != view_.mover) opponents += Worth(q, sharp_);
    return Worth(view_.mover, true) - kOpponentShare * opponents;
  }

  // Makes the mover's move: the token walks, an opponent's token on its last cell goes home to
  // its nest. Returns what it brings at once.
  double Play(int t, int value) {
    const int p = view_.mover;
    int& L = Slot(p, t);
    Count(p, L, -1);
    L += value;
    Count(p, L, +1);
    double gain = 0;
    if (L == kHomeIndex) gain += kHomeBonusWorth;
    if (L > kLastRingStep) return gain;
    const int cell = Cell(p, L);
    for (int q = 0; q < view_.players; ++q) {
      if (q == p) continue;
      for (int u = 0; u < kTokensPerPlayer; ++u) {
        if (Local(q, u) < 0 || Local(q, u) > kLastRingStep || Cell(q, Local(q, u)) != cell)
          continue;
        Count(q, Local(q, u), -1);
        Slot(q, u) = -1;
        gain += kKillBonusWorth;
        break;  // one token of each opponent at most
      }
    }
    if (CountOn(p, cell) == 2) gain += kWallWorth;
    return gain;
  }

 private:
  static size_t Index(int i) { return static_cast<size_t>(i); }
  int& Slot(int p, int t) { return view_.local[Index(p)][Index(t)]; }
  // Counts a token of player p in (+1) or out (-1) of the ring cell of its step `local`.
  void Count(int p, int local, int by) {
    if (local < 0 || local > kLastRingStep) return;
    const size_t cell = Index(Cell(p, local));
    int8_t& n = onCell_[Index(p)][cell];
    walls_[cell] = static_cast<int8_t>(walls_[cell] - (n == 2));
    n = static_cast<int8_t>(n + by);
    walls_[cell] = static_cast<int8_t>(walls_[cell] + (n == 2));
  }

  // The step of player q's path on a ring cell (beyond the ring steps: not on q's way).
  int StepOf(int q, int cell) const { return (cell - StartCell(q) + kRingCells) % kRingCells; }
  bool WallBetween(int q, int from, int to) const {
    for (int i = from + 1; i < to; ++i)
      if (IsWall(Cell(q, i))) return true;
    return false;
  }

  TableView view_;
  bool sharp_;
  // Kept with view_: each player's tokens on each ring cell, and the walls standing there.
  std::array<std::array<int8_t, kRingCells>, kSeats> onCell_{};
  std::array<int8_t, kRingCells> walls_{};
};

// The store without one of `value`.
ValueList Without(const ValueList& store, int value) {
  ValueList rest;
  bool taken = false;
  for (int v : store) {
    if (v == value && !taken)
      taken = true;
    else
      rest.push_back(v);
  }
  return rest;
}

// The best that the next of the turn's values makes of `table`: a value that can move must.
double BestRest(const Table& table, const ValueList& rest) {
  std::optional<double> best;
  for (int v : rest)
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      if (!table.CanMove(t, v)) continue;
      Table next = table;
      const double score = next.Play(t, v) + next.Standing();
      if (!best || score > *best) best = score;
    }
  return best ? *best : table.Standing();
}

double Score(ComputerLevel level, const TableView& view, int token, int value) {
  const bool hard = level == ComputerLevel::Hard;
  Table table(view, hard);
  const double gain = table.Play(token, value);
  if (!hard) return gain + table.Standing();
  return gain + BestRest(table, Without(view.store, value));
}

}  // namespace

std::string_view LevelName(ComputerLevel level) {
  switch (level) {
    case ComputerLevel::Normal:
      return "normal";
    case ComputerLevel::Hard:
      return "hard";
    case ComputerLevel::Easy:
      break;
  }
  return "easy";
}

std::string_view LevelLabel(ComputerLevel level) {
  switch (level) {
    case ComputerLevel::Normal:
      return "Normal";
    case ComputerLevel::Hard:
      return "Hard";
    case ComputerLevel::Easy:
      break;
  }
  return "Easy";
}

std::optional<ComputerLevel> ParseLevel(std::string_view name) {
  for (ComputerLevel level : kComputerLevels)
    if (LevelName(level) == name) return level;
  return std::nullopt;
}

ChosenMove ChooseMove(ComputerLevel level, const TableView& table, const MoveList& moves) {
  ChosenMove best{moves[0].id, moves[0].MovebleDiceList[0]};
  double bestScore = 0;
  bool first = true;
  for (const MovebleToken& m : moves)
    for (int value : m.MovebleDiceList) {
      const double score = Score(level, table, m.id, value);
      if (first || score > bestScore) {  // the first of equals, as the rules list them
        best = {m.id, value};
        bestScore = score;
        first = false;
      }
    }
  return best;
}

}  // namespace vorandel
