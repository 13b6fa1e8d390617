// Carrying out a move: the walk cell by cell, sizes and drawing layers on the way, pairs of one
// colour on a cell, and arriving home.
#include <string>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

// Tests here throw dice and tap tokens, then read back indices, scales, layers and sounds. Where
// the timing of a walk matters they advance the engine's clock by exact amounts; where only the
// outcome matters they call Settle.
class TokenMovementTest : public GameFixture {
 protected:
  // The token's three sprites are checked together, since one left behind on another layer would
  // be drawn apart from the rest.
  void ExpectLayer(int p, int t, const std::string& layer) {
    const TokenController& token = Token(p, t);
    EXPECT_EQ(token.token_Sp->SortingLayerName(), layer) << "token " << t;
    EXPECT_EQ(token.iconPlus->SortingLayerName(), layer) << "token " << t;
    EXPECT_EQ(token.animChip_Sp->SortingLayerName(), layer) << "token " << t;
  }
};

TEST_F(TokenMovementTest, WalkOfSixMovesOneCellEveryStep) {
  Start(4);
  Throw(5, 6);  // out at once; the 6 walks 0.1 s later
  const int movesBefore = Played("move");
  engine->Advance(0.1);

  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 1) << "the first step is taken at once";
  EXPECT_FLOAT_EQ(Scale(0, 0), 0.46f);
  ExpectLayer(0, 0, "PlayerMoving");

  engine->Advance(0.075);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 1);
  engine->Advance(0.15);  // 0.225 s in: halfway along the second step
  // The index names the cell being walked to, not the one last reached: it already reads 2 while
  // the picture is halfway between cells 1 and 2.
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 2);
  EXPECT_EQ(Token(0, 0).tokenGlobalIndex, 2);
  const Vector3 at = TokenObject(0, 0).LocalPosition();
  EXPECT_NEAR(at.x, (CellPoint(1).x + CellPoint(2).x) / 2, 0.01);
  EXPECT_NEAR(at.y, CellPoint(1).y, 1e-4);
  engine->Advance(0.15);  // 0.375 s
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 3);

  engine->Advance(0.51);  // 0.885 s: on the last step, not yet arrived
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 6);
  // One sound goes with each step as it begins, so the sixth has been played before the token
  // arrives and arrival adds none.
  EXPECT_EQ(Played("move") - movesBefore, 6);
  EXPECT_FLOAT_EQ(Scale(0, 0), 0.46f);
  ExpectLayer(0, 0, "PlayerMoving");
  EXPECT_EQ(Turn(), 0);

  engine->Advance(0.03);  // 0.915 s: arrived
  EXPECT_EQ(TokenObject(0, 0).LocalPosition(), CellPoint(6));
  EXPECT_FLOAT_EQ(Scale(0, 0), 0.4f);
  ExpectLayer(0, 0, "Player");
  EXPECT_EQ(Played("move") - movesBefore, 6);
  EXPECT_EQ(Turn(), 1);
  ExpectInvariants();
}

TEST_F(TokenMovementTest, OnlyTheLastWalkerOfATurnGoesBackToTheStandingLayer) {
  Start(4);
  Place(0, 0, 10);
  Place(0, 1, 30);
  Throw(4, 6);
  TapToken(0, 0);
  // Token 0 can use both dice, so the tap opens a choice; entry 0 is the 4, which takes it from 10
  // to 14.
  TapPopUp(0);
  Settle();  // the 6 is offered to both
  ASSERT_TRUE(Token(0, 1).isEligibleToRoted);
  TapToken(0, 1);
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 14);
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 36);
  // Token 0 has long arrived and is back at standing size, yet it keeps the moving layer because
  // token 1 walked after it in the same turn.
  ExpectLayer(0, 0, "PlayerMoving");
  ExpectLayer(0, 1, "Player");
  EXPECT_FLOAT_EQ(Scale(0, 0), 0.4f);
  EXPECT_FLOAT_EQ(Scale(0, 1), 0.4f);
  EXPECT_EQ(Turn(), 1);
  ExpectInvariants();
}

TEST_F(TokenMovementTest, WalkOfTwentyPassesOverOpponentsAndSafeCells) {
  Start(4);
  PlaceOnCell(1, 2, 0);   // killed when player 0 comes out
  PlaceOnCell(2, 0, 5);   // an ordinary cell on the way
  PlaceOnCell(3, 0, 12);  // a safe cell on the way
  Throw(5, 3);
  ASSERT_EQ(Store(), (std::vector<int>{20, 3}));
  engine->Advance(0.1);  // the 20 starts
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 1);
  // 3.05 s have passed since the throw, 2.95 s of them in the walk: the twentieth step runs from
  // 2.85 to 3.0 s.
  engine->Advance(2.95);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 20) << "on the last of 20 steps";
  engine->Advance(0.1);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 21) << "arrived after 3 s; the 3 has begun";
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 23);
  EXPECT_EQ(Played("kill"), 1);
  EXPECT_EQ(Token(2, 0).tokenGlobalIndex, 5);
  EXPECT_EQ(Token(3, 0).tokenGlobalIndex, 12);
  EXPECT_EQ(TokenObject(2, 0).LocalPosition(), CellPoint(5));
  EXPECT_EQ(Turn(), 1);
  ExpectInvariants();
}

TEST_F(TokenMovementTest, WalkingAwayDissolvesTheWall) {
  Start(4);
  PlaceWall(0, 0, 1, 10);
  Place(0, 2, 40);
  ASSERT_TRUE(TileShown(10));
  Throw(4, 6);
  TapToken(0, 1);
  TapPopUp(0);
  // No Settle comes before these checks: the wall, its tile and the spread of the pair must be
  // gone as soon as the walk starts, not when it ends.
  EXPECT_TRUE(Game().wallPositionList.empty());
  EXPECT_FALSE(TileShown(10));
  EXPECT_EQ(Picture(0, 0).LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(Scale(0, 0), 0.4f);
  EXPECT_EQ(Picture(0, 1).LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(Scale(0, 1), 0.46f);
  Settle();
  ExpectInvariants();
}

// One landing of token 1 on token 0, with the results that depend on where the cell lies: whether
// the pair makes a wall and along which axis it spreads.
struct PairCase {
  const char* name;
  int from;     // token 1 walks 4 from here onto token 0
  int partner;  // token 0's local index
  bool wall;
  bool alongX;
};

// WithParamInterface is used instead of TestWithParam because the fixture already brings in
// ::testing::Test, and a second copy of that base would be ambiguous.
class TokenPairTest : public TokenMovementTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TokenPairTest, LandingOnAnOwnTokenSpreadsThePair) {
  const PairCase& c = GetParam();
  Start(4);
  Place(0, 0, c.partner);
  Place(0, 1, c.from);
  Place(0, 2, 40);  // a third choice keeps the pair standing after the walk
  Throw(4, 6);
  TapToken(0, 1);
  TapPopUp(0);
  Settle();

  // Walls and tiles go by board cell, while the case gives player 0's own step, so the step is
  // converted first.
  const int cell = Player(0).PathCell(c.partner);
  EXPECT_EQ(Token(0, 1).tokenGlobalIndex, cell);
  EXPECT_EQ(Game().wallPositionList, c.wall ? std::vector<int>{cell} : std::vector<int>{});
  EXPECT_EQ(TileShown(cell), c.wall);
  EXPECT_FLOAT_EQ(Scale(0, 0), 0.3f);
  EXPECT_FLOAT_EQ(Scale(0, 1), 0.3f);
  // The lower id takes the negative side, whichever of the two arrived.
  const Vector3 low = c.alongX ? Vector3{-0.13f, 0, 0} : Vector3{0, -0.13f, 0};
  const Vector3 high = c.alongX ? Vector3{0.13f, 0, 0} : Vector3{0, 0.13f, 0};
  EXPECT_EQ(Picture(0, 0).LocalPosition(), low);
  EXPECT_EQ(Picture(0, 1).LocalPosition(), high);
  ExpectInvariants();
}

// In each case from + 4 equals partner, to suit the 4 that is thrown. Step 68 lies in the home
// column, where a pair is no wall but is still spread and shrunk.
INSTANTIATE_TEST_SUITE_P(Cells, TokenPairTest,
                         ::testing::Values(PairCase{"VerticalArm", 10, 14, true, true},
                                           PairCase{"HorizontalArm", 26, 30, true, false},
                                           PairCase{"HomeColumn", 64, 68, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenMovementTest, ReachingHomeWithOthersOutEarnsATen) {
  Start(2);  // player 1 sits at seat 2: its own home spread
  // With all tokens in the nest, 1 and 2 make neither a five nor a sum of five, so the turn passes
  // to player 1.
  Throw(1, 2);
  Settle();
  ASSERT_EQ(Turn(), 1);
  Place(1, 0, 20);
  Place(1, 1, 68);
  // Two tokens besides the one going home can use the 10, so the game stops for a choice and the
  // store can be read with the 10 still in it.
  Place(1, 3, 40);
  Throw(3, 6);
  ASSERT_TRUE(Token(1, 1).isEligibleToRoted);
  TapToken(1, 1);  // its only value is the 3
  Settle();

  EXPECT_EQ(Token(1, 1).tokenLocalIndex, 71);
  EXPECT_EQ(Played("goal"), 1);
  EXPECT_FLOAT_EQ(Scale(1, 1), 0.25f);
  // The first index is the seat, 2, not the player number, 1; the second is the token.
  const Vector2 spot = GlobalPositions::TogetherAdjustmentPosition[2][1];
  EXPECT_EQ(Picture(1, 1).LocalPosition(), (Vector3{spot.x, spot.y, 0}));
  EXPECT_EQ(Store(), (std::vector<int>{10, 6}));
  EXPECT_EQ(Token(1, 0).diceList, (ValueList{10}));
  EXPECT_EQ(Token(1, 3).diceList, (ValueList{10}));
  EXPECT_FALSE(Token(1, 1).isEligibleToRoted);
  EXPECT_FALSE(Player(1).isWin);
  ExpectInvariants();
}

TEST_F(TokenMovementTest, FourthTokenHomeWinsAndEndsTheTurnWithADieLeft) {
  Start(4);
  for (int t = 0; t < 3; ++t) Place(0, t, 71);
  Place(0, 3, 68);
  std::vector<int> storeWhenTurnEnds;
  bool seenWin = false;
  // The store is read inside the event, at the first turn change after the win, because by the
  // time Settle returns the game has moved on.
  Game().onRulesEvent = [&](const Event& e) {
    if (e.kind == EventKind::Win) seenWin = true;
    if (e.kind == EventKind::Turn && seenWin && storeWhenTurnEnds.empty())
      storeWhenTurnEnds = Store();
  };
  Throw(3, 3);  // doubles: only the win keeps the same player from throwing again
  Settle();
  // The callback refers to local variables of this test, and the fixture outlives them, so it is
  // removed before they go out of scope.
  Game().onRulesEvent = nullptr;

  EXPECT_EQ(Token(0, 3).tokenLocalIndex, 71);
  EXPECT_EQ(GetLog().Count("Player 0 is WIN"), 1);
  EXPECT_TRUE(Player(0).isWin);
  EXPECT_EQ(Played("goal"), 1);
  EXPECT_FLOAT_EQ(Scale(0, 3), 0.25f);
  const Vector2 spot = GlobalPositions::TogetherAdjustmentPosition[0][3];
  EXPECT_EQ(Picture(0, 3).LocalPosition(), (Vector3{spot.x, spot.y, 0}));
  EXPECT_TRUE(seenWin);
  EXPECT_EQ(storeWhenTurnEnds, (std::vector<int>{3})) << "no 10, and the second 3 was never played";
  EXPECT_EQ(Turn(), 1);
  ExpectInvariants();
}

}  // namespace
}  // namespace vorandel
