// The turn on the table, case by case: the bonuses, leaving the nest, walls, the third doubles,
// finished players and the end, the commands the table refuses, and the rules' variations.
//
// Positions are four players on seats 0 to 3 unless they say otherwise: player p's token on
// cell c stands at step (c - 17p) mod 68; player 0's steps are its cells up to 63.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace vorandel::table_test {
namespace {

std::array<int, kTokensPerPlayer> Locals(const Table& t, int p) {
  return t.local[static_cast<size_t>(p)];
}

std::vector<int> Walls(const Table& t) { return {t.walls.begin(), t.walls.end()}; }
std::vector<int> Winners(const Table& t) { return {t.winners.begin(), t.winners.end()}; }

// ---- The bonuses -------------------------------------------------------------------------------

TEST(TableTurnTest, AKillPutsTwentyInFrontAndOnlyTheTwentyIsOffered) {
  Table t = Position(R"(
    tokens0 10 30 -1 -1
    tokens2 47 -1 -1 -1)");  // on cell 13, a plain cell
  EXPECT_EQ(Play(t, Throw{3, 6}), "throw 3-6; options[3 6] 0:3,6 1:3,6");
  EXPECT_EQ(Play(t, Choose{0, 3}), "move 0:3; kill 2.0; options[20 6] 0:20 1:20");
  EXPECT_EQ(Locals(t, 2)[0], -1);
  EXPECT_EQ(Refusal(t, Choose{0, 6}), "that token is not offered that value") << "the 6 waits";
  EXPECT_EQ(Play(t, Choose{1, 20}), "move 1:20; options[6] 0:6 1:6");
  EXPECT_EQ(Play(t, Choose{1, 6}), "move 1:6; turn 1");
  EXPECT_EQ(Locals(t, 0), (std::array<int, 4>{13, 56, -1, -1}));
}

// A sum of 5 that kills on the start cell spends neither die (the kills' bonuses stand in front
// of them): when the two 20s are lost, the same 2 and 3 bring a second token out.
TEST(TableTurnTest, TwoKillsLeavingTheNestAreLostOneByOneAndTheDiceStayBehind) {
  Table t = Position(R"(
    tokens1 51 -1 -1 -1
    tokens2 34 -1 -1 -1
    tokens3 32 32 -1 -1
    walls 15)");  // players 1 and 2 on player 0's start cell; player 3's wall on 15 bars a 20
  EXPECT_EQ(
      Play(t, Throw{2, 3}),
      "throw 2-3; leave 0:kept; kill 1.0; kill 2.0; bonus-lost; bonus-lost; leave 1:sum; turn 1");
  EXPECT_EQ(Locals(t, 0), (std::array<int, 4>{0, 0, -1, -1}));
  EXPECT_EQ(Walls(t), (std::vector<int>{15, 0})) << "the two out make a wall on the start cell";
  EXPECT_TRUE(t.store.empty());
}

TEST(TableTurnTest, ATokenHomePutsTenInFrontForAnotherToken) {
  Table t = Position("tokens0 68 20 -1 -1");
  EXPECT_EQ(Play(t, Throw{3, 1}), "throw 3-1; options[3 1] 0:3,1 1:3,1");
  EXPECT_EQ(Play(t, Choose{0, 3}),
            "move 0:3; home 0; options[10 1] 1:10; move 1:10; options[1] 1:1; move 1:1; turn 1");
  EXPECT_EQ(Locals(t, 0), (std::array<int, 4>{71, 31, -1, -1}));
}

TEST(TableTurnTest, ATenNobodyCanUseIsLostAndSoIsTheDieBehindIt) {
  Table t = Position("tokens0 68 -1 -1 -1");
  EXPECT_EQ(Play(t, Throw{3, 6}),
            "throw 3-6; options[3 6] 0:3; move 0:3; home 0; bonus-lost; pass; turn 1");
  EXPECT_TRUE(t.store.empty());
}

TEST(TableTurnTest, TheLastTokenHomeWinsWithoutATenAndEndsTheTurnWithADieLeft) {
  Table t = Position("tokens0 71 71 71 68");
  EXPECT_EQ(Play(t, Throw{3, 4}), "throw 3-4; options[3 4] 3:3; move 3:3; home 3; win 0; turn 1");
  EXPECT_TRUE(t.finished[0]);
  EXPECT_EQ(Winners(t), (std::vector<int>{0}));
  EXPECT_TRUE(t.store.empty()) << "the 4 is not played";
  EXPECT_EQ(WaitsFor(t), Awaiting::Throw) << "three players are left";
}

// ---- Leaving the nest --------------------------------------------------------------------------

// One throw from a position: what it does, and the walls it leaves.
struct ThrowCase {
  const char* name;
  const char* lines;
  int one, two;
  const char* events;  // after the throw
  const char* walls;
};

void ExpectThrows(std::span<const ThrowCase> cases) {
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = Position(c.lines);
    EXPECT_EQ(Play(t, Throw{c.one, c.two}),
              "throw " + std::to_string(c.one) + '-' + std::to_string(c.two) + "; " + c.events);
    EXPECT_EQ(ListText(t.walls), c.walls);
  }
}

TEST(TableTurnTest, ATokenLeavesTheNestWithAFiveOrASumOfFive) {
  const ThrowCase cases[] = {
      {"FiveOnDieOne", "tokens0 -1 -1 -1 30", 5, 3, "leave 0:5; options[3] 0:3 3:3", ""},
      {"FiveOnDieTwo", "tokens0 -1 -1 -1 30", 3, 5, "leave 0:5; options[3] 0:3 3:3", ""},
      {"SumOfFiveSpendsBoth", "tokens0 -1 -1 -1 30", 2, 3, "leave 0:sum; turn 1", ""},
      {"FiveWithNobodyInTheNestIsWalked", "tokens0 10 20 30 40", 5, 3,
       "options[5 3] 0:5,3 1:5,3 2:5,3 3:5,3", ""},
      {"KillOnTheStartCell", "tokens0 -1 -1 -1 30\ntokens2 34 -1 -1 -1", 5, 3,
       "leave 0:5; kill 2.0; options[20 3] 0:20 3:20", ""},
      {"TwoColoursKilled", "tokens0 -1 -1 -1 30\ntokens1 51 -1 -1 -1\ntokens2 34 -1 -1 -1", 5, 3,
       "leave 0:5; kill 1.0; kill 2.0; options[20 20 3] 0:20 3:20", ""},
      // The kill's 20 makes three values: the sum no longer counts, and both dice stay.
      {"SumOfFiveWithAKillKeepsBothDice", "tokens0 -1 -1 -1 30\ntokens2 34 -1 -1 -1", 2, 3,
       "leave 0:kept; kill 2.0; options[20 2 3] 0:20 3:20", ""},
      {"FiveFiveBringsTwoOutAsAWall", "tokens0 -1 -1 -1 30", 5, 5, "leave 0:5; leave 1:5; turn 0",
       "0"},
      {"NextToItsOwnMakesAWall", "tokens0 0 -1 -1 30", 5, 3, "leave 1:5; options[3] 0:3 1:3 3:3",
       "0"},
      // A wall on the start cell, its own or another's, keeps every token in.
      {"OwnWallOnTheStartCell", "tokens0 0 0 -1 30\nwalls 0", 5, 3,
       "options[5 3] 0:5,3 1:5,3 3:5,3", "0"},
      {"OpponentWallOnTheStartCell", "tokens0 -1 -1 -1 30\ntokens1 51 51 -1 -1\nwalls 0", 5, 3,
       "options[5 3] 3:5,3", "0"},
  };
  ExpectThrows(cases);
}

// ---- Walls, starred cells, home ----------------------------------------------------------------

struct MovesCase {
  const char* name;
  const char* lines;  // a table waiting on a choice
  const char* moves;
};

TEST(TableTurnTest, TheLegalMovesHonourWallsStarredCellsPairsAndHome) {
  const MovesCase cases[] = {
      {"OwnWallCannotBePassed", "tokens0 10 12 12 -1\nwalls 12\nstore 3\ndice 3 1", "1:3 2:3"},
      {"OwnWallCannotBeLandedOn", "tokens0 10 12 12 -1\nwalls 12\nstore 2\ndice 2 1", "1:2 2:2"},
      // Player 2's wall on 13 (its step 47).
      {"OpponentWallCannotBePassed",
       "tokens0 10 30 -1 -1\ntokens2 47 47 -1 -1\nwalls 13\nstore 4\ndice 4 1", "1:4"},
      {"OpponentWallCannotBeLandedOn",
       "tokens0 10 30 -1 -1\ntokens2 47 47 -1 -1\nwalls 13\nstore 3\ndice 3 1", "1:3"},
      // Player 1's token on the starred 12 (its step 63): no landing there, passing is free.
      {"OpponentOnAStarredCellBarsLanding",
       "tokens0 10 -1 -1 -1\ntokens1 63 -1 -1 -1\nstore 2 1\ndice 2 1", "0:1"},
      {"OpponentOnAStarredCellCanBePassed",
       "tokens0 10 -1 -1 -1\ntokens1 63 -1 -1 -1\nstore 3\ndice 3 1", "0:3"},
      // Player 1's token on 63 (its step 46), the last ring cell before the home column.
      {"TheLastStarredCellBeforeHome",
       "tokens0 60 -1 -1 -1\ntokens1 46 -1 -1 -1\nstore 3 1\ndice 3 1", "0:1"},
      {"ExactlyHome", "tokens0 68 30 -1 -1\nstore 3 4\ndice 3 4", "0:3 1:3,4"},
      {"NotPastHome", "tokens0 68 30 -1 -1\nstore 4 6\ndice 4 6", "1:4,6"},
      {"HomeTakesAThirdAndAFourth", "tokens0 71 71 68 68\nstore 3 1\ndice 3 1", "2:3,1 3:3,1"},
      {"AHomeColumnCellRefusesAThird", "tokens0 69 69 66 -1\nstore 3 1\ndice 3 1", "0:1 1:1 2:1"},
      {"AHomeColumnPairIsPassed", "tokens0 67 67 64 -1\nstore 4\ndice 4 1", "0:4 1:4 2:4"},
      {"OnlyTheBonusInFront", "tokens0 10 30 -1 -1\nstore 20 3\ndice 6 3", "0:20 1:20"},
      {"EachValueOnceInStoreOrder", "tokens0 10 -1 -1 -1\nstore 4 4\ndice 4 4\ndoubles 1\nrepeat 1",
       "0:4"},
  };
  for (const MovesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Table t = Position(c.lines);
    ASSERT_EQ(WaitsFor(t), Awaiting::Choice);
    EXPECT_EQ(MovesText(LegalMoves(t)), c.moves);
  }
}

// After doubles the wall is broken first by its lower token, and the partner left on the cell
// sits out the next value it could walk, once: after another token's move it may use the 20.
TEST(TableTurnTest, DoublesBreakAnOwnWallFirstAndItsPartnerSitsOutOneValue) {
  Table t = Position(R"(
    tokens0 29 10 -1 10
    tokens1 16 -1 -1 -1
    walls 10)");  // player 1's token on cell 33
  EXPECT_EQ(Play(t, Throw{4, 4}), "throw 4-4; options[4 4] 1:4; move 1:4; options[4] 0:4 1:4");
  EXPECT_TRUE(t.walls.empty());
  EXPECT_EQ(t.brokenWall, 10);
  EXPECT_EQ(Refusal(t, Choose{3, 4}), "that token has no move");
  EXPECT_EQ(Play(t, Choose{0, 4}), "move 0:4; kill 1.0; options[20] 0:20 1:20 3:20");
  EXPECT_EQ(t.brokenWall, -1);
}

TEST(TableTurnTest, AWallThatNoDieCanMoveIsNotBrokenFirst) {
  const ThrowCase cases[] = {
      // Player 2's wall on cell 10 (its step 44) stands in the way.
      {"OpponentWallAhead", "tokens0 30 8 -1 8\ntokens2 44 44 -1 -1\nwalls 8 10", 4, 4,
       "options[4 4] 0:4; move 0:4; options[4] 0:4; move 0:4; turn 0", "8 10"},
      // Player 1's token on the starred 12 (its step 63).
      {"OpponentOnAStarredTarget", "tokens0 30 8 -1 8\ntokens1 63 -1 -1 -1\nwalls 8", 4, 4,
       "options[4 4] 0:4; move 0:4; options[4] 0:4; move 0:4; turn 0", "8"},
      // Its die would put a third token on the pair at 64 in the home column.
      {"OwnPairOnTheTarget", "tokens0 64 60 64 60\nwalls 60", 4, 4,
       "options[4 4] 0:4 2:4; move 0:4; options[4] 1:4 2:4 3:4", "60"},
      // A pair in the home column is no wall.
      {"PairInTheHomeColumn", "tokens0 30 64 -1 64", 2, 2, "options[2 2] 0:2 1:2 3:2", ""},
  };
  ExpectThrows(cases);
}

// ---- The third doubles -------------------------------------------------------------------------

TEST(TableTurnTest, TheThirdDoublesInARowIsPunishedNotPlayed) {
  Table t = Position("tokens0 10 -1 -1 -1");
  EXPECT_EQ(Play(t, Throw{3, 3}),
            "throw 3-3; options[3 3] 0:3; move 0:3; options[3] 0:3; move 0:3; turn 0");
  EXPECT_EQ(t.doubles, 1);
  EXPECT_EQ(Play(t, Throw{2, 2}),
            "throw 2-2; options[2 2] 0:2; move 0:2; options[2] 0:2; move 0:2; turn 0");
  EXPECT_EQ(t.doubles, 2);
  EXPECT_EQ(Play(t, Throw{6, 6}), "throw 6-6; penalty 0; turn 1");
  EXPECT_EQ(Locals(t, 0)[0], -1);
  EXPECT_EQ(t.doubles, 0);
  EXPECT_FALSE(t.repeat);
  // A throw that is not doubles ends the count too.
  EXPECT_EQ(Play(t, Throw{1, 1}), "throw 1-1; pass; turn 1");
  EXPECT_EQ(Play(t, Throw{1, 2}), "throw 1-2; pass; turn 2");
  EXPECT_EQ(t.doubles, 0);
}

struct PenaltyCase {
  const char* name;
  const char* tokens;  // player 0's, with the walls they make
  int punished;
  std::array<int, 4> after;
  std::vector<int> walls;
};

TEST(TableTurnTest, ThePenaltySendsBackTheFarthestTokenShortOfHome) {
  const PenaltyCase cases[] = {
      {"TheLowerOfAWallAndTheWallOpens", "tokens0 10 40 40 71\nwalls 40", 1, {10, -1, 40, 71}, {}},
      {"ShortOfHomeCounts", "tokens0 70 71 5 5\nwalls 5", 0, {-1, 71, 5, 5}, {5}},
      {"APairInTheHomeColumn", "tokens0 64 64 10 -1", 0, {-1, 64, 10, -1}, {}},
      // Nothing on the path: a token already in its nest is "sent back", and nothing moves.
      {"AllInTheNest", "", 0, {-1, -1, -1, -1}, {}},
      {"HomeOrNest", "tokens0 71 71 -1 -1", 2, {71, 71, -1, -1}, {}},
  };
  for (const PenaltyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = Position(std::string(c.tokens) + "\ndice 2 2\ndoubles 2");
    EXPECT_EQ(Play(t, Throw{3, 3}),
              "throw 3-3; penalty " + std::to_string(c.punished) + "; turn 1");
    EXPECT_EQ(Locals(t, 0), c.after);
    EXPECT_EQ(Walls(t), c.walls);
    EXPECT_TRUE(t.store.empty());
  }
}

// ---- Finished players and the end --------------------------------------------------------------

TEST(TableTurnTest, TheTurnPassesOverFinishedPlayers) {
  Table t = Position(R"(
    tokens1 71 71 71 71
    tokens2 71 71 71 71
    finished 0 1 1 0
    winners 2 1)");
  EXPECT_EQ(Play(t, Throw{1, 2}), "throw 1-2; pass; turn 1; turn 2; turn 3");
  EXPECT_EQ(Play(t, Throw{1, 2}), "throw 1-2; pass; turn 0");
  EXPECT_EQ(Winners(t), (std::vector<int>{2, 1})) << "the order given stays";
}

TEST(TableTurnTest, FinishingWithTheLastMoveOfDoublesGivesNoThrowAgain) {
  Table t = Position("tokens0 71 71 71 69");
  EXPECT_EQ(Play(t, Throw{1, 1}),
            "throw 1-1; options[1 1] 3:1; move 3:1; options[1] 3:1; move 3:1; home 3; win 0; "
            "turn 0; turn 1");
  EXPECT_EQ(t.turn, 1);
  EXPECT_EQ(t.doubles, 0);
}

TEST(TableTurnTest, WithTwoPlayersTheFirstToFinishEndsTheGame) {
  Table t = Position(R"(
    players 2
    tokens1 71 71 71 66
    turn 1)");
  EXPECT_EQ(Play(t, Throw{5, 6}),
            "throw 5-6; options[5 6] 3:5; move 3:5; home 3; win 1; turn 0; over 1");
  EXPECT_EQ(WaitsFor(t), Awaiting::Nothing);
  EXPECT_EQ(Winners(t), (std::vector<int>{1}));
}

TEST(TableTurnTest, FourPlayersPlayOnUntilThreeHaveFinishedInTheirOrder) {
  Table t = Position(R"(
    tokens0 71 71 71 70
    tokens1 10 -1 -1 -1
    tokens2 71 71 71 71
    tokens3 71 71 71 70
    finished 0 0 1 0
    winners 2)");
  EXPECT_EQ(Play(t, Throw{1, 6}), "throw 1-6; options[1 6] 3:1; move 3:1; home 3; win 0; turn 1");
  EXPECT_EQ(Winners(t), (std::vector<int>{2, 0}));
  EXPECT_EQ(Play(t, Throw{2, 3}), "throw 2-3; leave 1:sum; turn 2; turn 3");
  EXPECT_EQ(Play(t, Throw{1, 2}),
            "throw 1-2; options[1 2] 3:1; move 3:1; home 3; win 3; turn 0; over 2,0,3");
  EXPECT_EQ(WaitsFor(t), Awaiting::Nothing);
  EXPECT_EQ(Winners(t), (std::vector<int>{2, 0, 3}));
}

// ---- Refused commands --------------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  Table table;
  Command command;
  const char* why;
};

TEST(TableTurnTest, ACommandThatCannotBeCarriedOutIsRefusedWithItsReasonAndChangesNothing) {
  const int seats[] = {0, 1, 2, 3};
  const Table fresh = NewTable(seats, seats);
  const Table begun = Position("");
  const Table choosing = Position("tokens0 10 30 -1 -1\nstore 3 4\ndice 3 4");
  const Table over = Position(R"(
    players 2
    tokens1 71 71 71 71
    finished 0 1
    winners 1)");
  const RefusalCase cases[] = {
      {"BeginTwice", begun, Begin{}, "the game has begun"},
      {"ThrowBeforeBegin", fresh, Throw{3, 4}, "the game has not begun"},
      {"ChooseBeforeBegin", fresh, Choose{0, 3}, "the game has not begun"},
      {"ThrowWhenAChoiceIsDue", choosing, Throw{3, 4}, "a move is to be chosen, not a throw"},
      {"DieOfNought", begun, Throw{0, 4}, "a die shows 1 to 6"},
      {"DieOfSeven", begun, Throw{3, 7}, "a die shows 1 to 6"},
      {"ChooseWhenAThrowIsDue", begun, Choose{0, 3},
       "the dice are to be thrown, not a move chosen"},
      {"TokenInTheNest", choosing, Choose{2, 3}, "that token has no move"},
      {"NoSuchToken", choosing, Choose{7, 3}, "that token has no move"},
      {"ValueNotThrown", choosing, Choose{0, 5}, "that token is not offered that value"},
      {"ThrowAfterTheEnd", over, Throw{3, 4}, "the game is over"},
      {"ChooseAfterTheEnd", over, Choose{0, 3}, "the game is over"},
      {"BeginAfterTheEnd", over, Begin{}, "the game has begun"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Refusal(c.table, c.command), c.why);
    Table t = c.table;
    Events events(1);  // what was told before stays as it was
    EXPECT_FALSE(Apply(t, c.command, events));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(t == c.table);
  }
  EXPECT_EQ(Refusal(fresh, Begin{}), std::nullopt);
  EXPECT_EQ(Refusal(begun, Throw{6, 1}), std::nullopt);
  EXPECT_EQ(Refusal(choosing, Choose{1, 4}), std::nullopt);
}

// ---- The rules' variations ---------------------------------------------------------------------

// Each variation on a position that shows it: the rules line is leave value, kill bonus, home
// bonus, penalty doubles, tokens, walls.
TEST(TableTurnTest, EachVariationOfTheRulesIsHonoured) {
  const ThrowCase cases[] = {
      {"TwoTokensHomeWin", "rules 5 20 10 3 2 1\ntokens0 71 68", 3, 4,
       "options[3 4] 1:3; move 1:3; home 1; win 0; turn 1", ""},
      {"OneTokenHomeWins", "rules 5 20 10 3 1 1\ntokens0 66", 5, 6,
       "options[5 6] 0:5; move 0:5; home 0; win 0; turn 1", ""},
      // Without walls a pair bars nothing: player 2's two tokens on 14 (its step 48).
      {"NoWallsToPass", "rules 5 20 10 3 4 0\ntokens0 10 -1 -1 -1\ntokens2 48 48 -1 -1", 6, 4,
       "options[6 4] 0:6,4", ""},
      {"NoWallsTwoOutMakeNone", "rules 5 20 10 3 4 0", 5, 5, "leave 0:5; leave 1:5; turn 0", ""},
      {"LeaveWithASix", "rules 6 20 10 3 4 1\ntokens0 -1 -1 -1 30", 6, 1,
       "leave 0:6; options[1] 0:1 3:1", ""},
      {"ASumOfSixToo", "rules 6 20 10 3 4 1\ntokens0 -1 -1 -1 30", 2, 4, "leave 0:sum; turn 1", ""},
      {"AFiveIsWalked", "rules 6 20 10 3 4 1\ntokens0 -1 -1 -1 30", 5, 3, "options[5 3] 3:5,3", ""},
      {"PenaltyAtTheSecondDoubles", "rules 5 20 10 2 4 1\ntokens0 10 -1 -1 -1\ndoubles 1", 3, 3,
       "penalty 0; turn 1", ""},
      {"PenaltyAtEveryDoubles", "rules 5 20 10 1 4 1\ntokens0 10 -1 -1 -1", 3, 3,
       "penalty 0; turn 1", ""},
  };
  ExpectThrows(cases);

  // Without walls a pair of another colour can be landed on: one of its two is killed.
  Table pair = Position("rules 5 20 10 3 4 0\ntokens0 10 -1 -1 -1\ntokens2 48 48 -1 -1");
  Play(pair, Throw{6, 4});
  EXPECT_EQ(Play(pair, Choose{0, 4}),
            "move 0:4; kill 2.0; options[20 6] 0:20; move 0:20; "
            "options[6] 0:6; move 0:6; turn 1");
  EXPECT_EQ(Locals(pair, 2), (std::array<int, 4>{-1, 48, -1, -1}));

  // Bonuses of 12 and 8; player 2's token on cell 13 (its step 47).
  const char* otherBonuses = "rules 5 12 8 3 4 1\ntokens0 10 68 -1 -1\ntokens2 47 -1 -1 -1";
  Table kill = Position(otherBonuses);
  EXPECT_EQ(Play(kill, Throw{3, 6}), "throw 3-6; options[3 6] 0:3,6 1:3");
  EXPECT_EQ(Play(kill, Choose{0, 3}),
            "move 0:3; kill 2.0; options[12 6] 0:12; move 0:12; options[6] 0:6; move 0:6; turn 1");
  Table home = Position(otherBonuses);
  Play(home, Throw{3, 6});
  EXPECT_EQ(Play(home, Choose{1, 3}),
            "move 1:3; home 1; options[8 6] 0:8; move 0:8; options[6] 0:6; move 0:6; turn 1");
}

// Without walls, two tokens of a colour on the start cell still keep a third in the nest: at
// most two of a colour share a cell, walls or not.
TEST(TableTurnTest, WithoutWallsTwoOfItsOwnOnTheStartCellKeepAThirdIn) {
  Table t = Position("rules 5 20 10 3 4 0\ntokens0 0 0 -1 30");
  Events events;
  ASSERT_TRUE(Apply(t, Throw{5, 3}, events));
  EXPECT_EQ(EventsText(events), "throw 5-3; options[5 3] 0:5,3 1:5,3 3:5,3");
  EXPECT_EQ(Locals(t, 0), (std::array<int, 4>{0, 0, -1, 30}));
  EXPECT_TRUE(CheckInvariants(t).empty());
}

// Without walls, doubles do not make a pair split first: there is no wall to break.
TEST(TableTurnTest, WithoutWallsDoublesLeaveAPairFree) {
  Table t = Position("rules 5 20 10 3 4 0\ntokens0 10 26 26 -1");
  EXPECT_EQ(Play(t, Throw{4, 4}), "throw 4-4; options[4 4] 0:4 1:4 2:4");
  EXPECT_EQ(t.brokenWall, -1);
}

// Only the dice make the leave-nest value: where it is 10, the 10 of a token home does not
// bring a token out; where it is 12, neither do the 10 and a 2 left.
TEST(TableTurnTest, ABonusNeverMakesTheLeaveNestValue) {
  Table ten = Position("rules 10 20 10 3 4 1\ntokens0 68 30 -1 -1");
  EXPECT_EQ(Play(ten, Throw{3, 6}), "throw 3-6; options[3 6] 0:3 1:3,6");
  EXPECT_EQ(Play(ten, Choose{0, 3}),
            "move 0:3; home 0; options[10 6] 1:10; move 1:10; options[6] 1:6; move 1:6; turn 1");
  Table twelve = Position("rules 12 20 10 3 4 1\ntokens0 68 30 -1 -1");
  EXPECT_EQ(Play(twelve, Throw{3, 2}), "throw 3-2; options[3 2] 0:3,2 1:3,2");
  EXPECT_EQ(Play(twelve, Choose{0, 3}),
            "move 0:3; home 0; options[10 2] 1:10; move 1:10; options[2] 1:2; move 1:2; turn 1");
}

// Whole games under each variation: every game ends, every rest point keeps the rules, and
// what a variation changes shows in the events.
TEST(TableTurnTest, WholeGamesUnderEachVariationPlayToTheEnd) {
  struct Variation {
    const char* name;
    RuleSet rules;
  };
  const Variation variations[] = {
      {"TheGame", {}},
      {"TwoTokens", {.tokens = 2}},
      {"OneToken", {.tokens = 1}},
      {"NoWalls", {.walls = false}},
      {"LeaveWithASix", {.leaveNestValue = 6}},
      {"LeaveWithNine", {.leaveNestValue = 9}},  // a sum only
      {"PenaltyAtTwo", {.penaltyDoubles = 2}},
      {"OtherBonuses", {.killBonus = 12, .homeBonus = 8}},
      {"AllAtOnce", {.leaveNestValue = 6, .penaltyDoubles = 2, .tokens = 3, .walls = false}},
  };
  const int seatsOf[][4] = {{}, {}, {0, 2}, {0, 1, 2}, {0, 1, 2, 3}};
  for (const Variation& v : variations) {
    SCOPED_TRACE(v.name);
    const RuleSet& r = v.rules;
    int kills = 0, homes = 0, penalties = 0;
    for (int game = 0; game < 6; ++game) {
      const int players = 2 + game % 3;
      const std::span<const int> seats(seatsOf[players], static_cast<size_t>(players));
      Table t = NewTable(seats, seats, r);
      std::mt19937_64 random(static_cast<uint64_t>(game) + 1);
      Table before = t;
      const long commands = PlayToTheEnd(t, random, [&](const Table& now, const Events& events) {
        for (const std::string& broken : CheckInvariants(now))
          // Without walls a third token leaves onto its own pair (see above): that alone.
          if (r.walls || !broken.ends_with(" on a cell")) ADD_FAILURE() << broken;
        for (const Event& e : events) {
          if (e.kind == EventKind::Leave) {
            const auto [a, b] = now.dice;
            EXPECT_TRUE(a == r.leaveNestValue || b == r.leaveNestValue || a + b == r.leaveNestValue)
                << a << "-" << b;
          }
          if (e.kind == EventKind::Leave || e.kind == EventKind::Move) {
            EXPECT_LT(e.token, r.tokens);
          }
          if (e.kind == EventKind::Penalty) {
            EXPECT_EQ(before.doubles, r.penaltyDoubles - 1);
            ++penalties;
          }
          if (e.kind == EventKind::Options) {
            for (int value : e.store)
              EXPECT_TRUE((value >= 1 && value <= kDieFaces) || value == r.killBonus ||
                          value == r.homeBonus)
                  << value;
          }
          kills += e.kind == EventKind::Kill;
          homes += e.kind == EventKind::Home;
        }
        if (!r.walls) {
          EXPECT_TRUE(now.walls.empty());
        }
        before = now;
      });
      ASSERT_GT(commands, 0) << "game " << game;
      EXPECT_EQ(static_cast<int>(t.winners.size()), players - 1);
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(homes, 0);
    EXPECT_GT(penalties, 0);
  }
}

}  // namespace
}  // namespace vorandel::table_test
