// What the table offers or does after every one of the 36 throws, from a handful of set
// positions: the rules' move lists pinned, as a chess engine pins its move counts.
//
// Each position's digest is a grid and a hash. The grid has a row for each value of die one and
// a character for each value of die two: the number of (token, value) choices the table waits
// on after that throw, or what it did at once when it waits for the next throw instead:
// '-' nothing moved, '*' tokens moved, 'p' the penalty, '!' the game is over. The hash covers
// every event of the 36 throws and the table they leave.
//
// When a change of the rules is intended: the failure message prints each changed position's
// new digest, ready to paste into kPinned, and every throw's events; say in the commit which
// rule changed and why the lists differ.
#include <array>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace vorandel::table_test {
namespace {

struct PinnedPosition {
  const char* name;
  const char* lines;  // the table text that differs from a new four-player game
  const char* grid;   // six rows, die one 1 to 6, each die two 1 to 6
  const char* hash;
};

// Four players on seats 0 to 3: player p's path starts on cell 17p, so its token on cell c
// stands at step (c - 17p) mod 68. Player 0's steps are its cells up to 63.
constexpr PinnedPosition kPinned[] = {
    // Walls on the way. Player 2's wall on cell 14 (its step 48) stops token 0 at 10 after 3;
    // player 3's wall on 44 (step 61) stops token 3 at 40 after 3; player 0's own wall on 26
    // is free to walk, and doubles make its token 1 walk first.
    {"WallsOnTheWay", R"(
      tokens0 10 26 26 40
      tokens2 48 48 -1 -1
      tokens3 61 61 -1 -1
      walls 14 26 44)",
     "388666 838666 883666 666*22 6662*2 66622*", "3f5e230624fd177c"},
    // Opponents on starred and on plain cells: token 0 at 5 may not land on player 1's token
    // on cell 7 (starred), kills player 3's on 9; token 1 at 20 may not land on player 2's on
    // 24 (starred), kills player 2's other on 26. A kill's 20 comes before the other die.
    {"OpponentsOnStarredAndPlainCells", R"(
      tokens0 5 20 71 71
      tokens1 58 -1 -1 -1
      tokens2 58 60 -1 -1
      tokens3 26 -1 -1 -1)",
     "234344 3*3233 432344 323233 434324 434342", "066cf3d21d454e86"},
    // Near home: 63 may not land on its own pair at 67 (the home column holds no wall, and
    // after doubles there is no wall to break), the pair walks at most 4, 70 only 1; a token
    // home puts a 10 in front, which no token can use here.
    {"NearHome", R"(
      tokens0 63 67 67 70)",
     "477655 736544 763544 655233 5443*2 54432*", "bf46cdff2d0221ff"},
    // A broken wall's partner: after doubles token 1 breaks the wall on 10 first, and token 3,
    // left there, sits out the next value it could walk; player 1's token on 33 (its step 16)
    // is a kill for token 0 at 29 with a 4. Token 2 waits in the nest for a 5.
    {"BrokenWallPartner", R"(
      tokens0 29 10 -1 10
      tokens1 16 -1 -1 -1
      walls 10)",
     "266*46 62*646 6*2646 *66246 4444*4 666642", "42be840565c9ac58"},
    // Ready to leave the nest: player 2's token on player 0's start cell (its step 34) is
    // killed by a token coming out, with a 5 on a die or as the sum; player 3's token on 11
    // (step 28) is a kill for token 3 at 8 with a 3.
    {"ReadyToLeaveTheNest", R"(
      tokens0 -1 -1 -1 8
      tokens2 34 -1 -1 -1
      tokens3 28 -1 -1 -1)",
     "*22222 2*2222 22*222 222*22 222232 22222*", "56a10a0557ac6614"},
    // A kill's bonus lost: token 0 at 8 kills player 2's token on 11 with a 3, but its 20
    // would pass player 1's wall on 20 (step 3): the 20 is dropped and the other die played.
    // Player 3's token on the starred 12 bars a 4.
    {"KillBonusLost", R"(
      tokens0 8 -1 -1 -1
      tokens1 3 3 -1 -1
      tokens2 45 -1 -1 -1
      tokens3 29 -1 -1 -1
      walls 20)",
     "*22*22 2***22 2***22 ***-** 222**2 222*2*", "cff5b8a278206aa5"},
    // After two doubles: a third sends back the farthest token short of home, token 1 of the
    // wall on 40 (not token 3, home), and the wall opens; other throws are played.
    {"AfterTwoDoubles", R"(
      tokens0 10 40 40 71
      walls 40
      dice 2 2
      doubles 2)",
     "p66666 6p6666 66p666 666p66 6666p6 66666p", "858c2328f36da60f"},
    // The last token of player 0 five cells from home, player 1 finished: bringing it home ends
    // the game of three; a throw that does not passes player 1 over.
    {"LastTokenAndAFinishedPlayer", R"(
      players 3
      tokens0 71 71 71 66
      tokens1 71 71 71 71
      tokens2 10 -1 -1 -1
      finished 0 1 0
      winners 1)",
     "*2222* 2*222* 22*22* 222*2* 2222!! ****!-", "c1f5b54c8ff8f11d"},
};

// What the table does with throw (a, b), and the character of the grid for it.
struct Outcome {
  std::string events;
  char mark = '?';
};

Outcome ThrowOn(Table table, int a, int b) {
  Events events;
  EXPECT_TRUE(Apply(table, Throw{a, b}, events)) << a << "-" << b;
  // The throw itself is known: what follows it is the outcome.
  Outcome o;
  o.events = EventsText(Events(events.begin() + 1, events.end()));
  bool moved = false, penalty = false;
  for (const Event& e : events) {
    moved |= e.kind == EventKind::Leave || e.kind == EventKind::Move;
    penalty |= e.kind == EventKind::Penalty;
  }
  int choices = 0;
  for (const MovebleToken& m : LegalMoves(table))
    choices += static_cast<int>(m.MovebleDiceList.size());
  switch (WaitsFor(table)) {
    case Awaiting::Choice:
      o.mark = static_cast<char>(choices < 10 ? '0' + choices : 'a' + choices - 10);
      break;
    case Awaiting::Nothing:
      o.mark = '!';
      break;
    default:
      o.mark = penalty ? 'p' : moved ? '*' : '-';
  }
  for (const std::string& broken : CheckInvariants(table))
    ADD_FAILURE() << a << "-" << b << ": " << broken;
  o.events += " | " + StateText(table);
  return o;
}

struct Digest {
  std::string grid, hash, listing;
};

Digest DigestOf(const Table& table) {
  Digest d;
  uint64_t hash = Fnv1a("");
  for (int a = 1; a <= kDieFaces; ++a) {
    if (a > 1) d.grid += ' ';
    for (int b = 1; b <= kDieFaces; ++b) {
      const Outcome o = ThrowOn(table, a, b);
      d.grid += o.mark;
      const std::string line = std::to_string(a) + "-" + std::to_string(b) + ": " + o.events;
      hash = Fnv1a(line + "\n", hash);
      d.listing += "  " + line + "\n";
    }
  }
  std::ostringstream hex;
  hex << std::hex << std::setw(16) << std::setfill('0') << hash;
  d.hash = hex.str();
  return d;
}

// What throw (a, b) does from the pinned position of that name: its events after the throw.
std::string AfterThrow(const char* position, int a, int b) {
  for (const PinnedPosition& p : kPinned)
    if (std::string_view(p.name) == position) {
      const std::string all = ThrowOn(Position(p.lines), a, b).events;
      return all.substr(0, all.find(" | "));
    }
  ADD_FAILURE() << "no position " << position;
  return "";
}

TEST(TableMovesTest, EveryThrowFromEachPositionOffersAndDoesAsPinned) {
  for (const PinnedPosition& p : kPinned) {
    SCOPED_TRACE(p.name);
    const Table table = Position(p.lines);
    ASSERT_EQ(WaitsFor(table), Awaiting::Throw);
    const Digest d = DigestOf(table);
    EXPECT_TRUE(d.grid == p.grid && d.hash == p.hash)
        << "new digest:\n    {\"" << p.name << "\", R\"(" << p.lines << ")\",\n     \"" << d.grid
        << "\", \"" << d.hash << "\"},\nthe 36 throws:\n"
        << d.listing;
  }
}

// A few of the pinned throws worked out by hand from the rules, each with why.
TEST(TableMovesTest, ThrowsWorkedOutByHandAgreeWithThePins) {
  // Token 0 at 10 has 3 but not 4 (the wall on 14); the pair on 26 has both; token 3 at 40 has 3
  // but not 4 (it would land on the wall on 44).
  EXPECT_EQ(AfterThrow("WallsOnTheWay", 3, 4), "options[3 4] 0:3 1:3,4 2:3,4 3:3");
  // Doubles: the own wall on 26 must be broken first, by its lower token; then token 2, left
  // there, sits out the second 4, and tokens 0 and 3 are barred by the walls: one move left.
  EXPECT_EQ(AfterThrow("WallsOnTheWay", 4, 4),
            "options[4 4] 1:4; move 1:4; options[4] 1:4; move 1:4; turn 0");
  // 4 from 5 kills on the plain 9, 2 from 5 would land on the starred 7; 4 from 20 would land
  // on the starred 24, 2 from 20 is free.
  EXPECT_EQ(AfterThrow("OpponentsOnStarredAndPlainCells", 4, 2), "options[4 2] 0:4 1:2");
  // The one 2 is made at once; the second 2 would now land on 24: nothing left, doubles again.
  EXPECT_EQ(AfterThrow("OpponentsOnStarredAndPlainCells", 2, 2),
            "options[2 2] 1:2; move 1:2; pass; turn 0");
  // 63 walks 1 or 6 (4 would be a third token on 67); each of the pair at 67 walks 1; 70
  // walks 1 home.
  EXPECT_EQ(AfterThrow("NearHome", 1, 6), "options[1 6] 0:1,6 1:1 2:1 3:1");
  // A pair in the home column is no wall to break: only 63 can use a 6, once.
  EXPECT_EQ(AfterThrow("NearHome", 6, 6), "options[6 6] 0:6; move 0:6; pass; turn 0");
  // The wall on 10 breaks first; the partner sits the second 4 out, token 0 may kill on 33.
  EXPECT_EQ(AfterThrow("BrokenWallPartner", 4, 4),
            "options[4 4] 1:4; move 1:4; options[4] 0:4 1:4");
  // The wall breaks with one 5; the other 5 brings token 2 out; both spent, doubles again.
  EXPECT_EQ(AfterThrow("BrokenWallPartner", 5, 5), "options[5 5] 1:5; move 1:5; leave 2:5; turn 0");
  // Out with the 5, killing on the start cell: the 20 comes before the 3.
  EXPECT_EQ(AfterThrow("ReadyToLeaveTheNest", 5, 3),
            "leave 0:5; kill 2.0; options[20 3] 0:20 3:20");
  // 3 kills on 11 and the 4 would land on the starred 12: the 3 at once; its 20 would pass the
  // wall on 20 and is dropped; the 4 from 11 is free, and the turn passes.
  EXPECT_EQ(AfterThrow("KillBonusLost", 3, 4),
            "options[3 4] 0:3; move 0:3; kill 2.0; bonus-lost; options[4] 0:4; move 0:4; turn 1");
  // The third doubles: token 1 (the lower of the two on 40) goes back, the dice are not played.
  EXPECT_EQ(AfterThrow("AfterTwoDoubles", 3, 3), "penalty 1; turn 1");
  // 5 brings the last token home and the 6 is left: the game of three is over, 1 then 0.
  EXPECT_EQ(AfterThrow("LastTokenAndAFinishedPlayer", 6, 5),
            "options[6 5] 3:5; move 3:5; home 3; win 0; turn 1; over 1,0");
  // 1 and then nothing: the turn passes player 1, finished, over to player 2.
  EXPECT_EQ(AfterThrow("LastTokenAndAFinishedPlayer", 6, 1),
            "options[6 1] 3:1; move 3:1; pass; turn 1; turn 2");
}

}  // namespace
}  // namespace vorandel::table_test
