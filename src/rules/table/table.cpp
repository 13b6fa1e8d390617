// The turn as the rules play it: the throw, what its values allow, the move chosen, what the
// arrival does (kills, walls, home), the third-doubles penalty, the turn passing on, the end.
#include "rules/table/table.h"

#include <algorithm>

namespace vorandel {

namespace {

template <class List>
bool Contains(const List& list, int value) {
  for (int v : list)  // a handful of values: a plain loop
    if (v == value) return true;
  return false;
}

template <class List>
void EraseFirst(List& list, int value) {
  if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

constexpr size_t Index(int i) { return static_cast<size_t>(i); }

bool HasBonus(const Table& t) {
  return Contains(t.store, t.rules.killBonus) || Contains(t.store, t.rules.homeBonus);
}

bool IsDie(int value) { return value >= 1 && value <= kDieFaces; }

// {a leave-nest value is there, it is the sum of both dice}. Only dice make it: a bonus is
// cells to walk, never a throw.
std::array<bool, 2> LeaveValueInDice(const Table& t) {
  const int five = t.rules.leaveNestValue;
  if (IsDie(five) && Contains(t.store, five)) return {true, false};
  if (t.store.size() == 2 && IsDie(t.store[0]) && IsDie(t.store[1]) &&
      t.store[0] + t.store[1] == five)
    return {true, true};
  return {false, false};
}

int NestToken(const Table& t, int p) {
  for (int k = 0; k < t.Tokens(); ++k)
    if (t.Local(p, k) < 0) return k;
  return -1;
}

// Each seat's step on each board cell, -1 where its path does not pass: the kills and the walls
// ask which tokens stand on a cell, without going through each token's path.
using StepsOfCells = std::array<std::array<int8_t, kCells>, kSeats>;
constexpr StepsOfCells MakeStepsOfCells() {
  StepsOfCells steps{};
  for (auto& seat : steps) seat.fill(-1);
  for (size_t seat = 0; seat < kSeats; ++seat)
    for (int L = 0; L < kPathLength; ++L)
      steps[seat][Index(kSeatPaths[seat][Index(L)])] = static_cast<int8_t>(L);
  return steps;
}
constexpr StepsOfCells kStepsOfCells = MakeStepsOfCells();

// Player p's step on `cell` (a board cell), -1 where its path does not pass.
int StepOn(const Table& t, int p, int cell) {
  return kStepsOfCells[Index(t.seat[Index(p)])][Index(cell)];
}

int TokensOn(const Table& t, int p, int cell) {
  const int step = StepOn(t, p, cell);
  int n = 0;
  for (int k = 0; k < t.Tokens(); ++k) n += t.Local(p, k) == step;
  return step < 0 ? 0 : n;
}

// The mover's token farthest on its path short of home (the first of them on a tie; token 0
// when none is out).
int Farthest(const Table& t) {
  const int me = t.turn;
  int best = t.Local(me, 0);
  if (best > kHomeIndex - 1) best = -2;
  int result = 0;
  for (int k = 1; k < t.Tokens(); ++k) {
    const int L = t.Local(me, k);
    if (L > best && L <= kHomeIndex - 1) {
      best = L;
      result = k;
    }
  }
  return result;
}

// The step of the mover's ring on which another seat's token stands, when that is a starred
// cell: by the mover's seat, the other's seat and the other's step + 1 (0 the nest); -1 where
// it is none. The opponents on starred cells are looked for on every evaluation of the moves.
using StarredSteps = std::array<std::array<std::array<int8_t, kPathLength + 1>, kSeats>, kSeats>;
constexpr StarredSteps MakeStarredSteps() {
  StarredSteps steps{};
  for (size_t mover = 0; mover < kSeats; ++mover)
    for (size_t other = 0; other < kSeats; ++other)
      for (int L = -1; L < kPathLength; ++L) {
        int step = -1;
        if (const int cell = L < 0 ? -1 : kSeatPaths[other][Index(L)]; IsSafeCell(cell)) {
          step = (cell - kSeatPaths[mover][0] + kRingCells) % kRingCells;
          if (step >= kRingSteps) step = -1;
        }
        steps[mover][other][Index(L + 1)] = static_cast<int8_t>(step);
      }
  return steps;
}
constexpr StarredSteps kStarredSteps = MakeStarredSteps();

// Where the player to move may walk: the walls on its way, the opponents on starred cells, its
// own pairs, all seen once along its path, since the moves ask for every token and value.
class Ways {
 public:
  explicit Ways(const Table& table) : t_(table), me_(table.turn), start_(table.Cell(me_, 0)) {
    for (int cell : t_.walls) wallSteps_ |= CellBit(cell);
    const auto& starred = kStarredSteps[Index(t_.seat[Index(me_)])];
    for (int p = 0; p < t_.players; ++p) {
      if (p == me_) continue;
      const auto& steps = starred[Index(t_.seat[Index(p)])];
      for (int k = 0; k < t_.Tokens(); ++k) barredSteps_ |= StepBit(steps[Slot(t_.Local(p, k))]);
    }
    for (int k = 0; k < t_.Tokens(); ++k) ++own_[Slot(t_.Local(me_, k))];
  }

  // Whether the mover's token at step L may walk v cells: home at most, no wall passed or
  // reached, no opponent on a starred cell at the end (nobody is killed there), no third token
  // of its own on a cell (home holds them all).
  bool MayWalk(int L, int v) const {
    const int E = L + v;
    if (E > kHomeIndex) return false;
    if (L + 1 < kRingSteps) {
      const int last = E < kRingSteps ? E : kRingSteps - 1;
      const uint64_t way = (~uint64_t{0} >> (kRingSteps - 1 - last)) & (~uint64_t{0} << (L + 1));
      if (wallSteps_ & way) return false;
      if (E < kRingSteps && (barredSteps_ >> E & 1)) return false;
    }
    return E == kHomeIndex || Own(E) != 2;
  }

  // After doubles a wall of the mover's that one die can move must be broken first: the token
  // of it that goes, or -1.
  int WallToBreak() const {
    if (!t_.rules.walls || t_.store.size() != 2 || t_.store[0] != t_.store[1]) return -1;
    const int d = t_.store[0];
    for (int a = 0; a < t_.Tokens(); ++a) {
      const int L = t_.Local(me_, a);
      if (L >= 0 && L < kRingSteps && Own(L) >= 2 && MayWalk(L, d)) return a;
    }
    return -1;
  }

  // Adds the moves of the mover's tokens on the board with the values of the store to `moves`:
  // while a bonus waits at the front, only it. The partner of a wall just broken sits out the
  // first value it could walk; returns whether that happened. `only`: that token's moves alone,
  // or -1.
  bool TokenMoves(bool bonus, int only, MoveList& moves) const {
    const size_t tried = bonus ? 1 : t_.store.size();
    int broken = t_.brokenWall;
    for (int k = 0; k < t_.Tokens(); ++k) {
      const int L = t_.Local(me_, k);
      if (L < 0 || (only != -1 && k != only)) continue;
      ValueList& values = moves.emplace_back(k).MovebleDiceList;
      for (size_t i = 0; i < tried; ++i) {
        const int v = t_.store[i];
        if (!MayWalk(L, v)) continue;
        if (broken != -1 && broken == L) {
          broken = -1;
          continue;
        }
        if (!Contains(values, v)) values.push_back(v);
      }
      if (values.empty()) moves.pop_back();
    }
    return broken != t_.brokenWall;
  }

 private:
  // The bit of a ring cell's step along the mover's path; none past its last ring step.
  uint64_t CellBit(int cell) const {
    const int step = cell >= start_ ? cell - start_ : cell - start_ + kRingCells;
    return step < kRingSteps ? uint64_t{1} << step : 0;
  }
  // The bit of a step of the mover's ring, none for -1. Worked out as a value, not a jump:
  // which tokens stand on starred cells follows no pattern that a processor could guess, and a
  // wrong guess costs more than the whole loop.
  static uint64_t StepBit(int step) { return uint64_t{step >= 0} << (step & (kRingSteps - 1)); }

  const Table& t_;
  int me_;
  int start_;                 // the mover's start cell, its step 0
  uint64_t wallSteps_ = 0;    // by step of the mover's ring steps: a wall stands there
  uint64_t barredSteps_ = 0;  // a starred cell an opponent stands on
  // Tables by step are kept by step + 1, so that a token in the nest needs no test.
  static size_t Slot(int L) { return Index(L + 1); }
  // The mover's tokens on step L.
  int Own(int L) const { return own_[Slot(L)]; }
  std::array<int8_t, kPathLength + 1> own_{};
};

// What the table's next step does, and the moves it offers. Its moves (for Moves and
// WallBreak) are added to a list the caller gives empty, so that they are written once, where
// they are read; and it is made in the caller's place, not returned, as a small value written
// field by field and read back whole is slow.
struct Offer {
  enum Kind { Moves, WallBreak, LeaveNest, BonusLost, Nothing } kind = Nothing;
  int token = -1;       // WallBreak, LeaveNest
  bool sitOut = false;  // Moves: the broken wall's partner sat a value out

  // `only`: the moves of that token alone, for a choice to be checked; all of them where a
  // broken wall's partner may sit a value out, as which one does depends on the tokens before.
  Offer(const Table& t, MoveList& moves, int only = -1) {
    const Ways ways(t);
    if (const int a = ways.WallToBreak(); a != -1) {
      kind = WallBreak;
      token = a;
      moves.emplace_back(a).MovebleDiceList.push_back(t.store.front());
      return;
    }
    // A wall on the start cell keeps every token in; so do two of its own there without walls.
    if (LeaveValueInDice(t)[0] && !Contains(t.walls, t.Cell(t.turn, 0)) &&
        TokensOn(t, t.turn, t.Cell(t.turn, 0)) < 2) {
      if (const int n = NestToken(t, t.turn); n != -1) {
        kind = LeaveNest;
        token = n;
        return;
      }
    }
    const bool bonus = HasBonus(t);
    sitOut = ways.TokenMoves(bonus, t.brokenWall == -1 ? only : -1, moves);
    if (!moves.empty()) {
      kind = Moves;
    } else if (bonus) {
      kind = BonusLost;
    }
  }
};

// One command carried out on a table, its events written as they happen.
class Turn {
 public:
  Turn(Table& table, Events& events) : t_(table), events_(events) {}

  void Begin() { PassTurn(); }

  void Throw(int one, int two) {
    t_.dice = {one, two};
    t_.store.push_back(one);
    t_.store.push_back(two);
    Emit(EventKind::Throw).dice = t_.dice;
    if (one == two) {
      t_.repeat = true;
      ++t_.doubles;
    }
    if (t_.doubles == t_.rules.penaltyDoubles) {
      Penalty();
    } else {
      t_.brokenWall = -1;
      PlayValues();
    }
  }

  // `offer` is the table's offer, of which (token, value) is one.
  void Choose(const Offer& offer, int token, int value) {
    SitOut(offer);
    Walk(token, value);
  }

 private:
  // A new event of the player to move: a copy of a blank one, as one made afresh (value-
  // initialised) has every place of its store and moves written, where a copy writes only
  // their counts.
  Event& Emit(EventKind kind) {
    static const Event kBlank{};
    Event& event = events_.emplace_back(kBlank);
    event.kind = kind;
    event.player = t_.turn;
    return event;
  }

  // What the values left allow: a move made at once where there is no choice, a token out of
  // its nest, a lost bonus, the turn passing; it stops where a choice waits.
  void PlayValues() {
    for (;;) {
      // The moves are written straight into the event that tells them, which is taken back
      // when the step offers none.
      Event& options = Emit(EventKind::Options);
      const Offer offer(t_, options.moves);
      if (offer.kind != Offer::Moves && offer.kind != Offer::WallBreak) events_.pop_back();
      switch (offer.kind) {
        case Offer::LeaveNest:
          LeaveNest(offer.token);
          return;
        case Offer::BonusLost:
          SitOut(offer);
          EraseFirst(t_.store, t_.rules.killBonus);
          EraseFirst(t_.store, t_.rules.homeBonus);
          Emit(EventKind::BonusLost);
          continue;
        case Offer::Nothing:
          SitOut(offer);
          // None dropped when a lost bonus was all that was left: that has been told.
          Emit(EventKind::Pass).value = static_cast<int>(t_.store.size());
          t_.store.clear();
          PassTurn();
          return;
        case Offer::WallBreak:
          t_.brokenWall = t_.Local(t_.turn, offer.token);
          break;
        case Offer::Moves:
          break;
      }
      options.store = t_.store;
      const MoveList& moves = options.moves;
      // One token with one value, or every listed token on one cell: no choice to make. Where
      // there is one, the table waits, and Choose goes on from here.
      const int cell = t_.Local(t_.turn, moves[0].id);
      const bool atOnce = moves.size() == 1
                              ? moves[0].MovebleDiceList.size() == 1
                              : std::all_of(moves.begin(), moves.end(), [&](const MovebleToken& m) {
                                  return t_.Local(t_.turn, m.id) == cell;
                                });
      if (atOnce) {
        SitOut(offer);
        Walk(moves[0].id, moves[0].MovebleDiceList[0]);
      }
      return;
    }
  }

  // The partner of a broken wall has sat its value out once the offer it sat out of is taken
  // up: LegalMoves keeps offering what was offered until then.
  void SitOut(const Offer& offer) {
    if (offer.sitOut) t_.brokenWall = -1;
  }

  void LeaveNest(int token) {
    const int me = t_.turn;
    Emit(EventKind::Leave).token = token;
    const size_t leave = events_.size() - 1;
    t_.local[Index(me)][Index(token)] = 0;
    const int start = t_.Cell(me, 0);
    Kill(start);
    Wall(start);
    // Asked again: a kill on the start cell has put its bonus in front of the dice by now.
    if (LeaveValueInDice(t_)[1]) {
      t_.store.clear();
    } else {
      auto it = std::find(t_.store.begin(), t_.store.end(), t_.rules.leaveNestValue);
      const bool spent = it != t_.store.end();
      if (spent) t_.store.erase(it);
      events_[leave].value = spent ? t_.rules.leaveNestValue : -1;
    }
    if (t_.store.empty())
      PassTurn();
    else
      PlayValues();
  }

  void Walk(int token, int value) {
    const int me = t_.turn;
    Event& move = Emit(EventKind::Move);
    move.token = token;
    move.value = value;
    Unwall(t_.CellOf(me, token));
    int& L = t_.local[Index(me)][Index(token)];
    L += value;
    EraseFirst(t_.store, value);
    if (L == kHomeIndex) {
      Emit(EventKind::Home).token = token;
      bool allHome = true;
      for (int t = 0; t < t_.Tokens(); ++t) allHome &= t_.Local(me, t) == kHomeIndex;
      if (allHome) {
        t_.finished[Index(me)] = true;
        Emit(EventKind::Win);
      } else {
        t_.store.insert(t_.store.begin(), t_.rules.homeBonus);
      }
    } else {
      const int cell = t_.Cell(me, L);
      Kill(cell);
      Wall(cell);
    }
    if (t_.store.empty() || t_.finished[Index(me)])
      PassTurn();
    else
      PlayValues();
  }

  // A token of each opponent on `cell` goes back to its nest, each kill a bonus.
  void Kill(int cell) {
    for (int p = 0; p < t_.players; ++p) {
      if (p == t_.turn) continue;
      const int step = StepOn(t_, p, cell);
      if (step < 0) continue;
      for (int t = 0; t < t_.Tokens(); ++t) {
        if (t_.Local(p, t) != step) continue;
        t_.local[Index(p)][Index(t)] = -1;
        t_.store.insert(t_.store.begin(), t_.rules.killBonus);
        Event& kill = Emit(EventKind::Kill);
        kill.victimPlayer = p;
        kill.victimToken = t;
        break;  // one token of each opponent at most
      }
    }
  }

  // Two of the mover's tokens on a ring cell make a wall there.
  void Wall(int cell) {
    if (!t_.rules.walls || cell >= kRingCells) return;
    if (TokensOn(t_, t_.turn, cell) == 2) t_.walls.push_back(cell);
  }
  // A token leaves `cell`: a wall it made there is no more.
  void Unwall(int cell) {
    if (TokensOn(t_, t_.turn, cell) == 2) EraseFirst(t_.walls, cell);
  }

  void Penalty() {
    const int me = t_.turn;
    const int token = Farthest(t_);
    if (const int cell = t_.CellOf(me, token); cell != -1) Unwall(cell);
    Emit(EventKind::Penalty).token = token;
    t_.local[Index(me)][Index(token)] = -1;
    t_.repeat = false;
    PassTurn();
  }

  // The turn passes on, or comes back after doubles; a finished player is passed over, and
  // the game ends when one player is left.
  void PassTurn() {
    if (!t_.repeat) {
      t_.store.clear();
      t_.doubles = 0;
      t_.brokenWall = -1;
      t_.turn = t_.turn == t_.players - 1 ? 0 : t_.turn + 1;
    }
    Emit(EventKind::Turn);
    t_.repeat = false;
    int finished = 0;
    for (int p = 0; p < t_.players; ++p) {
      if (!t_.finished[Index(p)]) continue;
      if (!Contains(t_.winners, p)) t_.winners.push_back(p);
      ++finished;
    }
    if (finished == t_.players - 1) {
      Emit(EventKind::Over).winners = t_.winners;
      return;
    }
    if (t_.finished[Index(t_.turn)]) PassTurn();
  }

  Table& t_;
  Events& events_;
};

}  // namespace

Table NewTable(std::span<const int> seats, std::span<const int> colours, const RuleSet& rules) {
  Table t;
  t.rules = rules;
  t.players = static_cast<int>(std::min(seats.size(), size_t{kSeats}));
  for (int p = 0; p < t.players; ++p) {
    t.seat[Index(p)] = seats[Index(p)];
    t.colour[Index(p)] = p < static_cast<int>(colours.size()) ? colours[Index(p)] : p;
  }
  for (auto& tokens : t.local) tokens.fill(-1);  // the empty seats' too, as the text has them
  return t;
}

Awaiting WaitsFor(const Table& t) {
  if (t.turn < 0) return Awaiting::Begin;
  if (static_cast<int>(t.winners.size()) >= t.players - 1) return Awaiting::Nothing;
  return t.store.empty() ? Awaiting::Throw : Awaiting::Choice;
}

MoveList LegalMoves(const Table& t) {
  MoveList moves;  // one list returned, made in the caller's place
  if (WaitsFor(t) == Awaiting::Choice) Offer(t, moves);
  return moves;
}

std::string_view EventName(EventKind kind) {
  static constexpr std::array<std::string_view, 12> kNames{
      "turn", "throw", "options", "leave", "move", "kill",
      "home", "win",   "penalty", "over",  "pass", "bonus-lost"};
  return kNames[static_cast<size_t>(kind)];
}

namespace {

bool Offers(const MoveList& moves, const Choose& chosen, std::optional<std::string_view>& why) {
  for (const MovebleToken& m : moves)
    if (m.id == chosen.token) {
      if (Contains(m.MovebleDiceList, chosen.value)) return true;
      why = "that token is not offered that value";
      return false;
    }
  why = "that token has no move";
  return false;
}

// Why `command` is refused, except for what the offer says of a choice.
std::optional<std::string_view> RefusalBeforeTheOffer(const Table& t, const Command& command) {
  const Awaiting awaiting = WaitsFor(t);
  if (std::holds_alternative<Begin>(command))
    return awaiting == Awaiting::Begin ? std::nullopt
                                       : std::optional<std::string_view>("the game has begun");
  if (awaiting == Awaiting::Begin) return "the game has not begun";
  if (awaiting == Awaiting::Nothing) return "the game is over";
  if (const auto* thrown = std::get_if<Throw>(&command)) {
    if (awaiting != Awaiting::Throw) return "a move is to be chosen, not a throw";
    for (int die : {thrown->one, thrown->two})
      if (die < 1 || die > kDieFaces) return "a die shows 1 to 6";
    return std::nullopt;
  }
  if (awaiting != Awaiting::Choice) return "the dice are to be thrown, not a move chosen";
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> Refusal(const Table& t, const Command& command) {
  if (auto why = RefusalBeforeTheOffer(t, command)) return why;
  std::optional<std::string_view> why;
  if (const auto* chosen = std::get_if<Choose>(&command)) Offers(LegalMoves(t), *chosen, why);
  return why;
}

bool Apply(Table& table, const Command& command, Events& events) {
  if (RefusalBeforeTheOffer(table, command)) return false;
  Turn turn(table, events);
  if (std::holds_alternative<Begin>(command)) {
    turn.Begin();
  } else if (const auto* thrown = std::get_if<Throw>(&command)) {
    turn.Throw(thrown->one, thrown->two);
  } else {
    const Choose& chosen = std::get<Choose>(command);
    MoveList moves;
    const Offer offer(table, moves, chosen.token);
    std::optional<std::string_view> why;
    if (!Offers(moves, chosen, why)) return false;
    turn.Choose(offer, chosen.token, chosen.value);
  }
  return true;
}

Events Apply(Table& table, const Command& command) {
  Events events;
  Apply(table, command, events);
  return events;
}

}  // namespace vorandel
