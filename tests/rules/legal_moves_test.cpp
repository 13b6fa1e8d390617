// Which moves the player to move may make: leaving the nest with a 5, the bonus moves, and the
// tests a single move must pass (home exactly, walls, safe cells, two tokens on a cell).
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

using Moves = std::vector<std::pair<int, std::vector<int>>>;  // token id, values it may use

// Checks the rules in two ways. Some tests set a position, throw through the scene and watch what
// the game does by itself: a token leaves the nest, a sole move is made, a useless bonus is
// dropped. There the position must stand before the throw, which may already move a token by the
// time it returns. The others hand LegalMoves a table with a chosen dice store and compare the
// whole list, so no move is played.
class LegalMovesTest : public GameFixture {
 protected:
  // Turns the rules' own list into plain pairs and vectors that compare with ==. The order of
  // tokens and of their values is kept, so a test checks that too.
  static Moves Flatten(const MoveList& list) {
    Moves out;
    for (const MovebleToken& m : list)
      out.emplace_back(m.id, std::vector<int>(m.MovebleDiceList.begin(), m.MovebleDiceList.end()));
    return out;
  }
};

// ---- Leaving the nest ------------------------------------------------------------------------

struct LeaveCase {
  const char* name;
  int a, b;
  // Empty when the start cell is free. The number of entries is also the number of kills expected.
  std::vector<int> victimPlayers;  // one token of each stands on player 0's start cell
  std::vector<int> storeAfter;     // right after the token is out
  // Die one, then die two: true where the die is expected at half alpha. A sum of five dims
  // neither, though it spends both.
  std::array<bool, 2> dimmed;
};

class LeaveNestTest : public LegalMovesTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveNestTest, TokenComesOutAtOnceAndTheFiveIsSpent) {
  const LeaveCase& c = GetParam();
  Start(4);
  // Cell 0 is player 0's start cell. PlaceOnCell takes a ring cell, so the same number serves for
  // every victim whatever its seat.
  for (int p : c.victimPlayers) PlaceOnCell(p, 2, 0);
  Throw(c.a, c.b);

  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 0);
  EXPECT_EQ(Token(0, 0).tokenGlobalIndex, Player(0).PathCell(0));
  // The token stands on the cell as soon as the throw returns; no engine time has passed.
  EXPECT_EQ(TokenObject(0, 0).LocalPosition(), CellPoint(0));
  for (int t = 1; t < 4; ++t) EXPECT_EQ(Token(0, t).tokenLocalIndex, -1) << "only one token leaves";
  EXPECT_EQ(Store(), c.storeAfter);
  EXPECT_EQ(DieAlpha(0, 0), c.dimmed[0] ? 0.5f : 1.f);
  EXPECT_EQ(DieAlpha(0, 1), c.dimmed[1] ? 0.5f : 1.f);

  const int kills = static_cast<int>(c.victimPlayers.size());
  EXPECT_EQ(Played("kill"), kills);
  EXPECT_EQ(GetLog().Count("KILL TOKEN"), kills);
  EXPECT_EQ(GetLog().Count("PLAYER ONE => 0"), kills);
  for (int p : c.victimPlayers) {
    // The rules send the victim back at once, while its picture still needs engine time to reach
    // the nest, as the two steps below show.
    EXPECT_EQ(Token(p, 2).tokenLocalIndex, -1);
    EXPECT_EQ(Token(p, 2).tokenGlobalIndex, -1);
    EXPECT_FLOAT_EQ(Scale(p, 2), 0.46f);
  }
  engine->Advance(0.25);
  for (int p : c.victimPlayers)
    EXPECT_NE(TokenObject(p, 2).LocalPosition(), NestPoint(p, 2)) << "still bouncing";
  // At 0.5 in all the picture has to be on its nest point exactly.
  engine->Advance(0.25);
  for (int p : c.victimPlayers) EXPECT_EQ(TokenObject(p, 2).LocalPosition(), NestPoint(p, 2));

  Settle();
  ExpectInvariants();
}

// A kill's 20 goes in front of the dice that are left: a 5 and a 3 with one victim leave {20, 3},
// and with two victims {20, 20, 3}.
INSTANTIATE_TEST_SUITE_P(
    Throws, LeaveNestTest,
    ::testing::Values(LeaveCase{"FiveOnDieOne", 5, 3, {}, {3}, {true, false}},
                      LeaveCase{"FiveOnDieTwo", 3, 5, {}, {3}, {false, true}},
                      LeaveCase{"SumOfFiveSpendsBoth", 2, 3, {}, {}, {false, false}},
                      LeaveCase{"KillOnStartCell", 5, 3, {1}, {20, 3}, {true, false}},
                      LeaveCase{"TwoColoursKilled", 5, 3, {1, 2}, {20, 20, 3}, {true, false}},
                      // The kill's 20 makes three values: the sum no longer counts, both dice stay.
                      LeaveCase{
                          "SumOfFiveWithKillKeepsBothDice", 2, 3, {3}, {20, 2, 3}, {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegalMovesTest, AfterASumOfFiveTheTurnPasses) {
  Start(4);
  Throw(2, 3);
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 0);
  // 2 and 3 are no double and both are spent, so the next player is on.
  EXPECT_EQ(Turn(), 1);
  EXPECT_TRUE(Store().empty());
  ExpectInvariants();
}

TEST_F(LegalMovesTest, ATokenInTheNestIsNotKilledWhateverCellItLastHad) {
  Start(4);
  Token(1, 0).tokenGlobalIndex = Player(0).PathCell(0);  // stale, as if it had never been cleared
  Throw(5, 3);
  EXPECT_EQ(Played("kill"), 0);
  EXPECT_EQ(Token(1, 0).tokenLocalIndex, -1);
  EXPECT_EQ(Store(), (std::vector<int>{3}));
  // The stale cell has done its work; the checker would report a token in the nest that still has
  // a cell.
  Token(1, 0).tokenGlobalIndex = -1;
  Settle();
  ExpectInvariants();
}

TEST_F(LegalMovesTest, FiveFiveBringsTwoOutAsAWallThatKeepsTheThirdIn) {
  Start(4);
  Throw(5, 5);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 0);
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, -1);
  // One 5 is spent for each token that leaves, so the second waits for the next evaluation.
  EXPECT_EQ(Store(), (std::vector<int>{5}));

  engine->Advance(0.1);  // the next evaluation brings the second one out with the other 5
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 0);
  EXPECT_TRUE(Store().empty());
  // The pair on the start cell is listed as a wall by the game itself; the test placed nothing.
  EXPECT_EQ(Game().wallPositionList, (std::vector<int>{0}));
  EXPECT_TRUE(TileShown(0));
  EXPECT_FLOAT_EQ(Scale(0, 0), 0.3f);
  EXPECT_FLOAT_EQ(Scale(0, 1), 0.3f);
  // Cell 0 lies on a horizontal arm: the pair is spread along y, the lower id below.
  EXPECT_EQ(Picture(0, 0).LocalPosition(), (Vector3{0, -0.13f, 0}));
  EXPECT_EQ(Picture(0, 1).LocalPosition(), (Vector3{0, 0.13f, 0}));

  Settle();
  EXPECT_EQ(Turn(), 0) << "doubles: the same player throws again";
  ExpectInvariants();

  // Own wall on the start cell: nobody leaves; both wall tokens could move, the first does.
  Throw(5, 3);
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, -1);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 1) << "walking its 5";
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 0);
  EXPECT_EQ(Store(), (std::vector<int>{3}));
  // The wall is gone from the list as soon as one of its tokens sets off, before the walk ends.
  EXPECT_TRUE(Game().wallPositionList.empty());
  Settle();
  // The 5 has been walked to its end, but token 0 has not gone on with the 3, which would put it
  // on 8.
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 5);
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, -1);
  ExpectInvariants();
}

TEST_F(LegalMovesTest, OpponentWallOnTheStartCellKeepsEveryTokenIn) {
  Start(4);
  // PlaceWall takes the owner's local index, so LocalOf turns ring cell 0 into player 1's local
  // for it.
  PlaceWall(1, 0, 1, LocalOf(1, 0));
  Throw(5, 3);
  Settle();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(Token(0, t).tokenLocalIndex, -1);
  EXPECT_EQ(Played("kill"), 0);
  EXPECT_EQ(Game().wallPositionList, (std::vector<int>{0}));
  EXPECT_EQ(Turn(), 1) << "nothing could move";
  ExpectInvariants();
}

TEST_F(LegalMovesTest, OpponentWallOnTheStartCellLeavesTheFiveToTokensOut) {
  Start(4);
  PlaceWall(1, 0, 1, LocalOf(1, 0));
  Place(0, 0, 10);
  Throw(5, 3);
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, -1);
  EXPECT_TRUE(Token(0, 0).isEligibleToRoted);
  // With no way out of the nest the 5 is an ordinary move, 10 to 15, beside the 3 to 13. With two
  // values on offer the game waits for a choice and the store stays whole.
  EXPECT_EQ(Token(0, 0).diceList, (ValueList{5, 3}));
  EXPECT_EQ(Store(), (std::vector<int>{5, 3}));
  ExpectInvariants();
}

// ---- Bonus moves -----------------------------------------------------------------------------

TEST_F(LegalMovesTest, BonusNobodyCanUseIsLostAndTheDieBehindItIsPlayed) {
  Start(4);
  Place(0, 0, 8);
  PlaceOnCell(3, 0, 12);               // on a safe cell: the 4 may not land there
  PlaceOnCell(2, 0, 11);               // the 3 kills it
  PlaceWall(1, 0, 1, LocalOf(1, 20));  // no 20 gets past this
  // From local 8 the 4 would land on cell 12 and is refused, so the 3 to cell 11 is the sole move.
  Throw(3, 4);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 9) << "the 3 is the only move and is made at once";
  EXPECT_EQ(Store(), (std::vector<int>{4}));

  // The kill puts a 20 before the 4. From 11 it would cross the wall on cell 20, so it is dropped,
  // and the 4 goes on to 15.
  Settle();
  EXPECT_EQ(Played("kill"), 1);
  EXPECT_EQ(Token(2, 0).tokenLocalIndex, -1);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 15)
      << "the 20 was dropped and the 4 walked past the safe cell";
  // Passing over a token neither kills nor moves it.
  EXPECT_EQ(Token(3, 0).tokenGlobalIndex, 12);
  EXPECT_EQ(Game().wallPositionList, (std::vector<int>{20}));
  EXPECT_EQ(Turn(), 1);
  ExpectInvariants();
}

TEST_F(LegalMovesTest, HomeBonusNobodyCanUseIsLostAndTheTurnPasses) {
  Start(4);
  // 68 + 3 is 71, exactly home, while the 6 would overshoot to 74, so the 3 is played without a
  // choice.
  Place(0, 0, 68);
  Throw(3, 6);  // home with the 3; the 10 and then the 6 have no taker
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 71);
  EXPECT_EQ(Played("goal"), 1);
  EXPECT_EQ(Turn(), 1);
  EXPECT_TRUE(Store().empty());
  ExpectInvariants();
}

// ---- Single moves, evaluated on a set position -------------------------------------------------

struct Own {
  int token, local;
};
struct Other {
  // A ring cell, unlike the local index in Own, so the cases can be read on player 0's path, where
  // cell and local agree on the ring.
  int player, token, cell;
};
struct LegalCase {
  const char* name;
  std::vector<Own> own;
  std::vector<std::array<int, 3>> ownWalls;  // token, token, local
  std::vector<Other> others;
  std::vector<std::array<int, 2>> otherWalls;  // player, ring cell (its tokens 0 and 1)
  std::vector<int> store;
  // Tokens without a legal value are left out, so an empty list means that nobody can move.
  Moves expected;
};

class LegalPositionTest : public LegalMovesTest, public ::testing::WithParamInterface<LegalCase> {};

TEST_P(LegalPositionTest, ListsExactlyTheLegalValues) {
  const LegalCase& c = GetParam();
  Start(4);
  for (const Own& o : c.own) Place(0, o.token, o.local);
  // Walls go through PlaceWall and not through two single placements, because the game's wall list
  // has to match the pairs.
  for (const auto& w : c.ownWalls) PlaceWall(0, w[0], w[1], w[2]);
  for (const Other& o : c.others) PlaceOnCell(o.player, o.token, o.cell);
  for (const auto& w : c.otherWalls) PlaceWall(w[0], 0, 1, LocalOf(w[0], w[1]));
  // Catches a case whose position itself breaks a rule, before its moves are judged.
  ExpectInvariants();
  // A copy: the store is replaced in it alone, so the game is left as placed and no throw is
  // played.
  Table table = Game().table;
  table.store = DiceStore(c.store.begin(), c.store.end());
  EXPECT_EQ(Flatten(LegalMoves(table)), c.expected);
}

// Each case follows from small sums. From 68 a 4 gives 72, past home. From 66 a 3 gives 69, where
// two already stand, while a 1 gives 67. From 10 a 3 would cross the own wall on 12, yet that
// wall's own tokens may walk to 15. A bonus at the front hides the dice behind it, so {20, 3}
// offers 20 alone, and two equal dice are listed as one value.
INSTANTIATE_TEST_SUITE_P(
    Positions, LegalPositionTest,
    ::testing::Values(
        LegalCase{"PastHomeRefused", {{0, 68}}, {}, {}, {}, {4}, {}},
        LegalCase{"ExactlyHome", {{0, 68}}, {}, {}, {}, {3}, {{0, {3}}}},
        LegalCase{"HomeTakesAThird", {{0, 71}, {1, 71}, {2, 68}}, {}, {}, {}, {3}, {{2, {3}}}},
        LegalCase{
            "HomeTakesAFourth", {{0, 71}, {1, 71}, {2, 71}, {3, 68}}, {}, {}, {}, {3}, {{3, {3}}}},
        LegalCase{"HomeColumnCellRefusesAThird",
                  {{0, 69}, {1, 69}, {2, 66}},
                  {},
                  {},
                  {},
                  {3, 1},
                  {{0, {1}}, {1, {1}}, {2, {1}}}},
        LegalCase{"HomeColumnPairCanBePassed",
                  {{0, 67}, {1, 67}, {2, 64}},
                  {},
                  {},
                  {},
                  {4},
                  {{0, {4}}, {1, {4}}, {2, {4}}}},
        LegalCase{
            "OwnWallCannotBePassed", {{0, 10}}, {{1, 2, 12}}, {}, {}, {3}, {{1, {3}}, {2, {3}}}},
        LegalCase{
            "OwnWallCannotBeLandedOn", {{0, 10}}, {{1, 2, 12}}, {}, {}, {2}, {{1, {2}}, {2, {2}}}},
        LegalCase{
            "OpponentWallCannotBePassed", {{0, 10}, {1, 30}}, {}, {}, {{2, 13}}, {4}, {{1, {4}}}},
        LegalCase{
            "OpponentWallCannotBeLandedOn", {{0, 10}, {1, 30}}, {}, {}, {{2, 13}}, {3}, {{1, {3}}}},
        LegalCase{"OpponentOnSafeCellRefusesLanding",
                  {{0, 10}},
                  {},
                  {{1, 0, 12}},
                  {},
                  {2, 1},
                  {{0, {1}}}},
        LegalCase{
            "OpponentOnSafeCellCanBePassed", {{0, 10}}, {}, {{1, 0, 12}}, {}, {3}, {{0, {3}}}},
        LegalCase{"OpponentOnOrdinaryCellCanBeLandedOn",
                  {{0, 10}},
                  {},
                  {{1, 0, 11}},
                  {},
                  {1},
                  {{0, {1}}}},
        LegalCase{
            "OnlyTheBonusIsTried", {{0, 10}, {1, 30}}, {}, {}, {}, {20, 3}, {{0, {20}}, {1, {20}}}},
        LegalCase{"EachValueOnceInStoreOrder", {{0, 10}}, {}, {}, {}, {4, 4}, {{0, {4}}}},
        LegalCase{"BothDice", {{0, 10}}, {}, {}, {}, {6, 2}, {{0, {6, 2}}}},
        LegalCase{"NothingOut", {}, {}, {}, {}, {6, 2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandel
