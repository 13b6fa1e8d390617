// How a Normal or Hard computer seat weighs the legal moves. Each move is made on a copy of the
// table, by the table's own rules: what it wins at once is read from what happened (a kill, a
// token home, the bonus either brings, a wall made), and how the table stands after it from the
// copy (progress, tokens out of the nest, tokens safe on a starred cell or in a wall, tokens in
// reach of an opponent's throw). Hard weighs the opponents' tokens as its own, so its own threats
// count too, sees which walls shut an opponent's way, and plans the rest of the turn (its other
// die and the bonuses won on the way) by making the copy's next choices as well.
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

size_t Index(int i) { return static_cast<size_t>(i); }

// How a table stands for the player weighing it, `me`: its tokens' worth against the
// opponents', less what the next throws may take. `sharp` is Hard's reading of the dangers.
// What the dangers ask of each player is read once: where its way starts, its tokens on the
// ring, the walls on its way, whether a token waits in its nest.
class Outlook {
 public:
  Outlook(const Table& table, int me, bool sharp) : t_(table), me_(me), sharp_(sharp) {
    for (int q = 0; q < t_.players; ++q) {
      Way& way = ways_[Index(q)];
      way.start = t_.Cell(q, 0);
      for (int u = 0; u < t_.Tokens(); ++u) {
        const int L = t_.Local(q, u);
        if (L < 0)
          way.nestToken = true;
        else if (L <= kLastRingStep)
          way.ring[Index(way.onRing++)] = L;
        if (L >= 0 && L < kLastRingStep)  // the steps after L that a throw reaches
          way.reach |=
              (~uint64_t{0} >> (kLastRingStep - std::min(L + kFarthestThrow, kLastRingStep))) &
              (~uint64_t{1} << L);
      }
    }
    for (int cell : t_.walls) {
      wall_[Index(cell)] = true;
      for (int q = 0; q < t_.players; ++q)
        if (const int step = StepOf(q, cell); step <= kLastRingStep)
          ways_[Index(q)].walls |= uint64_t{1} << step;
    }
  }

  // My worth against the opponents'.
  double Standing() const {
    double opponents = 0;
    for (int q = 0; q < t_.players; ++q)
      if (q != me_) opponents += Worth(q, sharp_);
    return Worth(me_, true) - kOpponentShare * opponents;
  }

 private:
  struct Way {
    int start = 0;                             // its first cell
    std::array<int, kTokensPerPlayer> ring{};  // the steps of its tokens on the ring
    int onRing = 0;
    bool nestToken = false;
    // By step of its way: a wall stands there; a token of its stands 1 to 12 steps before it.
    uint64_t walls = 0, reach = 0;
  };

  // The step of player q's path on a ring cell (beyond the ring steps: not on q's way).
  int StepOf(int q, int cell) const {
    const int step = cell - ways_[Index(q)].start;
    return step < 0 ? step + kRingCells : step;
  }

  // What player p's tokens are worth, less what the next throws may take of it.
  double Worth(int p, bool withDanger) const {
    double worth = 0;
    for (int t = 0; t < t_.Tokens(); ++t) {
      const int L = t_.Local(p, t);
      if (L < 0) continue;
      const double token = kOutOfNestWorth + L + (L == kHomeIndex ? kHomeWorth : 0);
      worth += token;
      if (withDanger && L <= kLastRingStep)
        worth -= Danger(p, t_.Cell(p, L)) * (token + kKilledCost);
    }
    return worth;
  }

  // The chance that player p's token on ring cell `cell` is sent back to its nest before p's
  // next turn.
  double Danger(int p, int cell) const {
    if (wall_[Index(cell)]) return 0;
    double missed = 1;
    for (int q = 0; q < t_.players; ++q)
      if (q != p) missed *= 1 - Threat(q, cell);
    return 1 - missed;
  }

  // The chance that player q's next throw lands one of its tokens on a lone token on `cell`.
  double Threat(int q, int cell) const {
    const Way& way = ways_[Index(q)];
    // Only a token leaving its nest kills on a starred cell: its own start.
    if (IsSafeCell(cell)) return cell == way.start && way.nestToken ? kFiveChance : 0;
    const int to = StepOf(q, cell);
    if (to > kLastRingStep || (way.reach >> to & 1) == 0) return 0;  // beyond q's throw
    double missed = 1;
    for (int k = 0; k < way.onRing; ++k) {
      const int from = way.ring[Index(k)];
      const int d = to - from;
      if (d < 1 || d > kFarthestThrow) continue;
      // A wall on one of the steps between shuts the way.
      const uint64_t between = (uint64_t{1} << to) - (uint64_t{2} << from);
      if (sharp_ && (way.walls & between) != 0) continue;
      missed *= 1 - kHitChance[Index(d)];
    }
    return 1 - missed;
  }

  const Table& t_;
  int me_;
  bool sharp_;
  std::array<Way, kSeats> ways_{};
  std::array<bool, kRingCells> wall_{};
};

template <class List>
bool Contains(const List& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether the k-th of `moves` with `value` is weighed already: the mover's tokens on one cell
// are alike, and the first of them listed speaks for the others.
bool WeighedAlready(const Table& table, const MoveList& moves, size_t k, int value) {
  const int at = table.Local(table.turn, moves[k].id);
  for (size_t j = 0; j < k; ++j)
    if (table.Local(table.turn, moves[j].id) == at && Contains(moves[j].MovebleDiceList, value))
      return true;
  return false;
}

struct Weighed {
  ChosenMove move;
  double score = 0;
};

// The best of `moves` on `table` by `scoreOf`, the first of equals as the rules list them.
template <class ScoreOf>
std::optional<Weighed> Best(const Table& table, const MoveList& moves, ScoreOf scoreOf) {
  std::optional<Weighed> best;
  for (size_t k = 0; k < moves.size(); ++k)
    for (int value : moves[k].MovebleDiceList) {
      if (WeighedAlready(table, moves, k, value)) continue;
      const double score = scoreOf(Choose{moves[k].id, value});
      if (!best || score > best->score) best = Weighed{{moves[k].id, value}, score};
    }
  return best;
}

// The standings weighed so far in one decision, by position: the turn's values spent in either
// order often come to the same table. A position is its tokens and its walls (the players, their
// seats and the rules stay the same through a decision).
class Standings {
 public:
  template <class Weigh>
  double Of(const Table& table, Weigh weigh) {
    const Key key = KeyOf(table);
    size_t slot = Hash(key);
    for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
      Entry& entry = entries_[slot];
      if (!entry.used) {
        entry = {key, weigh(), true};
        return entry.standing;
      }
      if (entry.key == key) return entry.standing;
    }
    return weigh();  // full: weighed afresh
  }

 private:
  static constexpr size_t kSlots = 64;
  using Key = std::array<uint64_t, 4>;  // the tokens a byte each, then the walls a bit a cell
  struct Entry {
    Key key{};
    double standing = 0;
    bool used = false;
  };

  static Key KeyOf(const Table& table) {
    Key key{};
    for (size_t p = 0; p < kSeats; ++p)
      for (size_t t = 0; t < kTokensPerPlayer; ++t) {
        const int step = table.local[p][t] + 1;  // 0 in the nest
        key[p / 2] |= static_cast<uint64_t>(step) << (8 * ((p % 2) * kTokensPerPlayer + t));
      }
    for (int cell : table.walls) key[2 + Index(cell) / 64] |= uint64_t{1} << (cell % 64);
    return key;
  }
  static size_t Hash(const Key& key) {
    uint64_t h = 0;
    for (uint64_t word : key) h = (h ^ word) * 0x9E3779B97F4A7C15u;
    return static_cast<size_t>(h >> 58);  // the top six bits: kSlots
  }

  std::array<Entry, kSlots> entries_{};
};

// Weighs the choices of the player to move on copies of one table.
class Weigher {
 public:
  Weigher(ComputerLevel level, const Table& table)
      : table_(table), me_(table.turn), hard_(level == ComputerLevel::Hard) {}

  ChosenMove Choice(const MoveList& moves) {
    const std::optional<Weighed> best =
        Best(table_, moves, [&](const Choose& choice) { return Score(choice); });
    return best ? best->move : ChosenMove{};
  }

 private:
  double Score(const Choose& choice) {
    Table next = table_;
    const double gain = Make(next, choice, events_[0]);
    return gain + (hard_ ? BestRest(next, 1) : Outlook(next, me_, false).Standing());
  }

  // Makes `choice` on `table`, then what the rules make at once after it; returns what that
  // won at once.
  double Make(Table& table, const Choose& choice, Events& events) const {
    const WallList wallsBefore = table.walls;
    if (events.capacity() == 0) events.reserve(kEventsAMove);
    events.clear();
    Apply(table, choice, events);
    double gain = 0;
    for (size_t i = 0; i < events.size(); ++i) {
      const Event& e = events[i];
      if (e.player != me_) continue;
      if (e.kind == EventKind::Kill) gain += kKillBonusWorth;
      // The last token home wins the game, not a bonus.
      const bool wins = i + 1 < events.size() && events[i + 1].kind == EventKind::Win;
      if (e.kind == EventKind::Home && !wins) gain += kHomeBonusWorth;
    }
    for (int cell : table.walls)
      if (!Contains(wallsBefore, cell)) gain += kWallWorth;
    return gain;
  }

  // The best that the rest of the turn's choices make of `table`, which the choice `depth`
  // of the turn has brought about, or how it stands when the turn leaves none to make.
  double BestRest(const Table& table, size_t depth) {
    if (depth == kPlannedChoices || WaitsFor(table) != Awaiting::Choice || table.turn != me_)
      return SharpStanding(table);
    // A table that waits for a choice has just told the options it waits on.
    const Events& told = events_[depth - 1];
    const bool listed = !told.empty() && told.back().kind == EventKind::Options;
    const MoveList rest = listed ? told.back().moves : LegalMoves(table);
    const std::optional<Weighed> best = Best(table, rest, [&](const Choose& choice) {
      Table next = table;
      return Make(next, choice, events_[depth]) + BestRest(next, depth + 1);
    });
    return best ? best->score : SharpStanding(table);
  }

  double SharpStanding(const Table& table) {
    return standings_.Of(table, [&] { return Outlook(table, me_, true).Standing(); });
  }

  static constexpr size_t kEventsAMove = 8;  // a move, a kill or home, the options, a turn…
  // Hard plans the turn up to this many choices, the first included: the throw's two values
  // and the bonus of a kill or a token home on the way. A turn of more bonuses would have the
  // plan grow with each, for little: the bonus counts as won from the move that wins it.
  static constexpr size_t kPlannedChoices = 3;

  const Table& table_;
  int me_;
  bool hard_;
  // What each choice of the plan made happen, kept from move to move so that they are
  // allocated once.
  std::array<Events, kPlannedChoices> events_;
  Standings standings_;
};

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

ChosenMove ChooseMove(ComputerLevel level, const Table& table, const MoveList& moves) {
  return Weigher(level, table).Choice(moves);
}

}  // namespace vorandel
