#pragma once

// The rules of the game as a plain value: a Table is the whole position (seats, tokens, walls,
// the dice store, whose turn, the doubles, the winners, the rules it plays by), and commands
// change it. `Apply` carries out a command and tells what happened, in order, as events; the
// screen, the simulator, the computer's look-ahead, a saved game and a server all drive it the
// same way. Nothing here draws a random number: the dice come in with the throw.
//
// What the older names of the game mean here:
//   TURN_INDEX                  Table::turn, the player (index in turn order) to move
//   diceStoreInList             Table::store, the values still to spend, bonuses at the front
//   DICE_ONE, DICE_TWO          Table::dice, the last throw (FIRST_DICE/SECOND_DICE are the dice
//                               pictures' copies, -1 once a die is spent)
//   turnCounter                 Table::doubles, the doubles thrown in a row this turn
//   isTurnRepet                 Table::repeat, this turn's throw was doubles: the player throws
//   again last_wall_broken_token_pos  Table::brokenWall, the cell (local index) of a wall just
//   broken
//                               after doubles; the token left there sits out one value
//   wallPositionList            Table::walls
//   winnerPlayerIndex           Table::winners, the finishing order
//   isWin                       Table::finished
//   tokenLocalIndex             Table::local, steps along the owner's path (-1 the nest)
//   tokenGlobalIndex            CellOf, the board cell (-1 the nest)
//   GetMovebleTokenList         LegalMoves, and the step of the turn that acts on it
//   PerfomeDiceOnToken          the step after each throw and move: what the values left allow
//   MovebleToken                one legal choice: a token and the values it may walk
//   TurnManager                 the turn passing on (or coming back after doubles)
//   WinnerDisaid                finished players counted, the end of the game
//   SkipTurnAndHigherTokenPutHome  the third-doubles penalty

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rules/table/fixed_list.h"
#include "rules/table/moveble_token.h"
#include "rules/table/numbers.h"
#include "rules/table/paths.h"
#include "rules/table/rule_set.h"

namespace vorandel {

// The bonuses one turn can win: a kill of each opponent's token (a token sent to its nest does
// not come back within the turn) and each of its own tokens home.
inline constexpr size_t kMostBonuses = (kSeats - 1) * kTokensPerPlayer + kTokensPerPlayer;
// The dice store: two dice a throw, and the bonuses won before they are spent, those a table
// may rest with (CheckInvariants holds them to kMostBonuses) and those its next turn wins.
inline constexpr size_t kMostStoreValues = 2 + 2 * kMostBonuses;
using DiceStore = FixedList<int, kMostStoreValues>;
inline constexpr size_t kMostWalls = kSeats * kTokensPerPlayer / 2;
using WallList = FixedList<int, kMostWalls>;
using PlayerList = FixedList<int, kSeats>;

struct Table {
  RuleSet rules;
  int players = 0;                   // seated, 2 to 4, in turn order
  std::array<int, kSeats> seat{};    // each player's seat, which gives its path
  std::array<int, kSeats> colour{};  // the colour each player's tokens wear
  std::array<std::array<int, kTokensPerPlayer>, kSeats> local{};  // -1 in the nest
  std::array<bool, kSeats> finished{};                            // every token home
  WallList walls;  // ring cells holding a wall, as they were made
  DiceStore store{};
  std::array<int, 2> dice{};  // the last throw
  int turn = -1;              // -1 before the first turn
  int doubles = 0;
  bool repeat = false;
  int brokenWall = -1;
  PlayerList winners{};

  int Local(int p, int t) const { return local[Index(p)][Index(t)]; }
  const GlobalPath& PathOf(int p) const { return kSeatPaths[Index(seat[Index(p)])]; }
  // The board cell of step `localIndex` of player p's path.
  int Cell(int p, int localIndex) const { return PathOf(p)[Index(localIndex)]; }
  // Where player p's token t stands on the board; -1 in the nest.
  int CellOf(int p, int t) const { return Local(p, t) < 0 ? -1 : Cell(p, Local(p, t)); }
  int Tokens() const { return rules.tokens; }

  friend bool operator==(const Table&, const Table&) = default;

 private:
  static size_t Index(int i) { return static_cast<size_t>(i); }
};

// A new game: the players in turn order, each with its seat and colour, every token in its
// nest. It waits for Begin.
Table NewTable(std::span<const int> seats, std::span<const int> colours, const RuleSet& rules = {});

// The commands that change a table.
struct Begin {  // the first turn of a new table
  friend bool operator==(const Begin&, const Begin&) = default;
};
struct Throw {
  int one = 0, two = 0;  // the two dice
  friend bool operator==(const Throw&, const Throw&) = default;
};
struct Choose {
  int token = 0;
  int value = 0;  // one of the values the token is offered
  friend bool operator==(const Choose&, const Choose&) = default;
};
using Command = std::variant<Begin, Throw, Choose>;

// What a table waits for: the first turn, a throw, a choice among LegalMoves, or nothing
// (the game is over).
enum class Awaiting { Begin, Throw, Choice, Nothing };
Awaiting WaitsFor(const Table& table);

// The moves the player to move may choose among now: empty unless a choice is awaited.
MoveList LegalMoves(const Table& table);

// What happened, in order. The first ten kinds are those of --trace; Pass and BonusLost are
// told to the players but not traced.
enum class EventKind : uint8_t {
  Turn,       // the turn is offered to `player` (again after doubles, or passed over)
  Throw,      // `dice` were thrown
  Options,    // `moves` are the legal moves with `store` as it stands
  Leave,      // `token` comes out of its nest; `value` is the 5 spent, 0 when both dice made
              // it, -1 when none is (a kill on the start cell put a bonus before a sum of 5)
  Move,       // `token` walks `value` cells
  Kill,       // `victimPlayer`'s `victimToken` is sent back to its nest
  Home,       // `token` reaches home
  Win,        // `player` has every token home
  Penalty,    // third doubles: `token` goes back to its nest and the turn passes
  Over,       // the game is over; `winners` is the finishing order
  Pass,       // no token can move: the `value` values left are dropped and the turn passes
  BonusLost,  // no token can use the bonus: it is dropped
};
inline constexpr int kTracedEventKinds = 10;

// "turn", "throw", "options", …: the names of the trace.
std::string_view EventName(EventKind kind);

struct Event {
  EventKind kind = EventKind::Turn;
  int player = -1;  // the player to move when it happened
  int token = -1;
  int value = 0;
  int victimPlayer = -1;
  int victimToken = -1;
  std::array<int, 2> dice{};
  DiceStore store{};
  MoveList moves{};
  PlayerList winners{};
};
using Events = std::vector<Event>;

// Why `command` cannot be carried out on `table` now; nullopt when it can.
std::optional<std::string_view> Refusal(const Table& table, const Command& command);

// Carries out `command` and appends what happened to `events`; a command that Refusal refuses
// changes nothing and appends nothing, and false is returned. Moves that leave no choice (a
// token out of its nest, a single move) are made at once, so the table stops only where it
// waits for a throw or a choice, or at the end.
bool Apply(Table& table, const Command& command, Events& events);
Events Apply(Table& table, const Command& command);

// The table as text, one line of `key value…` each, and back. FromText refuses text that is no
// table of this version or whose table breaks a rule (see CheckInvariants), with the reason.
inline constexpr int kTableTextVersion = 1;
std::string ToText(const Table& table);
struct TableFromText {
  std::optional<Table> table;
  std::string error;  // why not, when there is no table
};
TableFromText FromText(std::string_view text);

// What must hold of any table: one line for each broken rule, empty when all is well.
std::vector<std::string> CheckInvariants(const Table& table);
// The same, where the caller has the moves legal now (those of the options event that the last
// command ended on), as working them out again costs as much as the rest of the check.
std::vector<std::string> CheckInvariants(const Table& table, const MoveList& legalMoves);

}  // namespace vorandel
