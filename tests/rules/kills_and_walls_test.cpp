// What an arrival does to others and to the mover's own: kills and their 20, walls and the duty
// to break one after doubles, and the penalty for a third doubles in a row.
#include <array>
#include <string>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

// Puts tokens on chosen cells, throws scripted dice and checks the position both right after the
// throw and once all movement has settled. The early look matters because a forced move starts by
// itself: the token's index is then one cell further and the spent die has already left the store.
// Tests of the third doubles first use up two doubles that move nothing, so that the next throw is
// the one punished. Indices, walls and scales change at the moment of the event, while a token
// sent back needs more time to reach its nest point.
class KillsAndWallsTest : public GameFixture {
 protected:
  // All four at once, so that a comparison also catches a token that moved when it should have
  // stayed.
  std::array<int, 4> Locals(int p) {
    return {Token(p, 0).tokenLocalIndex, Token(p, 1).tokenLocalIndex, Token(p, 2).tokenLocalIndex,
            Token(p, 3).tokenLocalIndex};
  }
  // Two doubles that nobody can play (every token in the nest): the next doubles is the third.
  void TwoIdleDoubles() {
    // Neither throw holds a 5 or adds up to 5 (1 + 1 = 2, 2 + 2 = 4), so the nest stays shut. A
    // caller with a token on the path must place it afterwards, or it could walk these dice.
    Throw(1, 1);
    Settle();
    Throw(2, 2);
    Settle();
    ASSERT_EQ(Turn(), 0);
    ASSERT_EQ(Game().turnCounter, 2);
  }
};

// ---- Kills -----------------------------------------------------------------------------------

TEST_F(KillsAndWallsTest, LandingOnAnOpponentSendsItHomeAndTheTwentyComesFirst) {
  Start(4);
  Place(0, 0, 10);
  Place(0, 1, 30);
  PlaceOnCell(2, 1, 13);  // an ordinary cell
  Throw(3, 6);
  // Two tokens and two values leave a real choice, so nothing moves until both taps are made. The
  // pop-up's entry 0 is the 3, and 10 + 3 = 13 is the opponent's cell.
  TapToken(0, 0);
  TapPopUp(0);
  engine->Advance(0.46);  // the 3 arrives after 0.45 s

  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 13);
  EXPECT_EQ(Played("kill"), 1);
  EXPECT_EQ(GetLog().Count("KILL TOKEN"), 1);
  EXPECT_EQ(GetLog().Count("PLAYER ONE => 0"), 1);
  // The victim's indices and scale are those of the nest as soon as it is hit; only its position
  // lags behind, as checked before and after the next half second.
  EXPECT_EQ(Token(2, 1).tokenLocalIndex, -1);
  EXPECT_EQ(Token(2, 1).tokenGlobalIndex, -1);
  EXPECT_FLOAT_EQ(Scale(2, 1), 0.46f);
  EXPECT_NE(TokenObject(2, 1).LocalPosition(), NestPoint(2, 1)) << "on its way back";
  // The 3 is spent and the 20 goes in front of the 6 that was left.
  EXPECT_EQ(Store(), (std::vector<int>{20, 6}));
  // While the 20 waits at the front, it is the only value on offer.
  for (int t = 0; t < 2; ++t) {
    EXPECT_TRUE(Token(0, t).isEligibleToRoted) << t;
    EXPECT_EQ(Token(0, t).diceList, (ValueList{20})) << t;
    EXPECT_EQ(DiceText(0, t), "20") << t;
  }

  engine->Advance(0.5);
  EXPECT_EQ(TokenObject(2, 1).LocalPosition(), NestPoint(2, 1));
  ExpectInvariants();
}

// ---- The duty to break an own wall after doubles -----------------------------------------------

TEST_F(KillsAndWallsTest, DoublesBreakAnOwnWallFirstAndBarItsPartnerOnce) {
  Start(4);
  Place(0, 0, 29);  // could use the 4 too, but the wall comes first
  PlaceWall(0, 1, 3, 10);
  // Where token 0 will land with the second 4: 29 + 4 = 33. That kill brings the 20 needed at the
  // end of the test.
  PlaceOnCell(1, 0, 33);
  Throw(4, 4);

  EXPECT_EQ(GetLog().Count("RETURN LOCAL INDEX => 1"), 1);
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 11) << "the lower id of the wall walks at once";
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 29);
  EXPECT_EQ(Store(), (std::vector<int>{4}));
  // The wall is gone with the first step, before the walker has finished its 4, and the partner
  // left behind is centred and enlarged again.
  EXPECT_TRUE(Game().wallPositionList.empty());
  EXPECT_FALSE(TileShown(10));
  EXPECT_EQ(Picture(0, 3).LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(Scale(0, 3), 0.4f);

  Settle();
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 14);
  EXPECT_TRUE(Token(0, 0).isEligibleToRoted);
  EXPECT_TRUE(Token(0, 1).isEligibleToRoted);
  EXPECT_FALSE(Token(0, 3).isEligibleToRoted) << "the partner sits out this 4";
  // A tap on the barred token must neither spend the 4 nor move it.
  TapToken(0, 3);
  EXPECT_EQ(Store(), (std::vector<int>{4}));
  EXPECT_EQ(Token(0, 3).tokenLocalIndex, 10);

  // Another token takes the 4 and kills: the bar was spent, so the partner may use the 20.
  TapToken(0, 0);
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 33);
  EXPECT_EQ(Store(), (std::vector<int>{20}));
  for (int t : {0, 1, 3}) {
    EXPECT_TRUE(Token(0, t).isEligibleToRoted) << t;
    EXPECT_EQ(Token(0, t).diceList, (ValueList{20})) << t;
  }
  ExpectInvariants();
}

// Both duties compete for a 5 here. The first 5 goes to the wall, 10 + 5 = 15, and only the second
// brings a token out, the lowest id in the nest.
TEST_F(KillsAndWallsTest, FiveFiveBreaksTheWallBeforeATokenLeaves) {
  Start(4);
  PlaceWall(0, 1, 3, 10);
  Throw(5, 5);
  EXPECT_EQ(GetLog().Count("RETURN LOCAL INDEX => 1"), 1);
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 11);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, -1) << "the wall before the nest";
  EXPECT_EQ(Store(), (std::vector<int>{5}));

  Settle();
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 15);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 0) << "out with the other 5";
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, -1);
  EXPECT_EQ(Token(0, 3).tokenLocalIndex, 10);
  EXPECT_TRUE(Game().wallPositionList.empty());
  EXPECT_EQ(Turn(), 0);
  ExpectInvariants();
}

struct BlockedDutyCase {
  const char* name;
  // Given as ring cells, so that a blocker can be compared directly with player 0's path, where
  // local and cell are the same on the ring.
  std::vector<std::array<int, 2>> otherWalls;  // player, ring cell
  std::vector<std::array<int, 3>> others;      // player, token, ring cell
};

class BlockedWallDutyTest : public KillsAndWallsTest,
                            public ::testing::WithParamInterface<BlockedDutyCase> {};

// The wall on 8 would need 8 + 4 = 12. An opponent's wall on 10 stands in the way, or a single
// opponent on the safe cell 12 refuses the landing. Without a duty both 4s fall to token 0, 30 to
// 34 to 38.
TEST_P(BlockedWallDutyTest, WallThatCannotMoveGivesNoDuty) {
  const BlockedDutyCase& c = GetParam();
  Start(4);
  PlaceWall(0, 1, 3, 8);
  Place(0, 0, 30);
  // PlaceWall takes the owner's local index, so the ring cell is converted for that player first.
  for (const auto& w : c.otherWalls) PlaceWall(w[0], 0, 1, LocalOf(w[0], w[1]));
  for (const auto& o : c.others) PlaceOnCell(o[0], o[1], o[2]);
  Throw(4, 4);
  EXPECT_FALSE(GetLog().Contains("RETURN LOCAL INDEX"));
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 31) << "the only legal move, made at once";
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 8);
  EXPECT_EQ(Token(0, 3).tokenLocalIndex, 8);
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 38);
  EXPECT_EQ(Game().IsWallInPossition(8), true);
  EXPECT_TRUE(TileShown(8));
  ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockedWallDutyTest,
                         ::testing::Values(BlockedDutyCase{"OpponentWallAhead", {{2, 10}}, {}},
                                           BlockedDutyCase{
                                               "OpponentOnSafeTarget", {}, {{1, 0, 12}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillsAndWallsTest, WallWhoseDieEndsOnAnOwnPairGivesNoDuty) {
  Start(4);
  PlaceWall(0, 1, 3, 60);
  // The target 60 + 4 = 64 is full with two tokens, so neither token of the wall can use the die.
  PlaceWall(0, 0, 2, 64);  // in the home column, four cells on
  Throw(4, 4);
  EXPECT_FALSE(GetLog().Contains("RETURN LOCAL INDEX"));
  Settle();
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 60);
  EXPECT_EQ(Token(0, 3).tokenLocalIndex, 60);
  EXPECT_TRUE(Game().IsWallInPossition(Player(0).PathCell(60)));
  ExpectInvariants();
}

// The pair could move, 64 + 2 = 66, but it is not a wall, so the doubles force nothing and token 0
// has the same right to the die.
TEST_F(KillsAndWallsTest, PairInTheHomeColumnGivesNoDuty) {
  Start(4);
  PlaceWall(0, 1, 3, 64);
  Place(0, 0, 30);
  Throw(2, 2);
  EXPECT_FALSE(GetLog().Contains("RETURN LOCAL INDEX"));
  EXPECT_EQ(Locals(0), (std::array<int, 4>{30, 64, -1, 64})) << "a free choice, nothing moved yet";
  EXPECT_TRUE(Token(0, 0).isEligibleToRoted);
  EXPECT_TRUE(Token(0, 1).isEligibleToRoted);
  EXPECT_TRUE(Token(0, 3).isEligibleToRoted);
  ExpectInvariants();
}

// ---- The third doubles -------------------------------------------------------------------------

TEST_F(KillsAndWallsTest, ThirdDoublesSendsTheFarthestTokenBackAndBreaksItsWall) {
  Start(4);
  TwoIdleDoubles();
  // Placed only after the idle doubles, since tokens on the path could have walked those dice.
  Place(0, 0, 10);
  PlaceWall(0, 1, 2, 40);
  const int movesBefore = Played("move");
  Throw(3, 3);

  EXPECT_EQ(GetLog().Count("Remove Wall When Token Punished => 40"), 1);
  // Local 40 beats 10, and of the two tokens tied there the lower id is punished. Its partner
  // keeps its cell but no longer forms a wall.
  EXPECT_EQ(Locals(0), (std::array<int, 4>{10, -1, 40, -1}))
      << "the lower id of the two at 40 goes";
  EXPECT_EQ(Token(0, 1).tokenGlobalIndex, -1);
  EXPECT_TRUE(Game().wallPositionList.empty());
  EXPECT_FALSE(TileShown(40));
  EXPECT_EQ(Picture(0, 2).LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(Scale(0, 2), 0.4f);
  EXPECT_FLOAT_EQ(Scale(0, 1), 0.46f);
  // The kill sound also serves for this penalty, although no opponent is involved.
  EXPECT_EQ(Played("kill"), 1);
  EXPECT_EQ(Played("move"), movesBefore) << "the dice are not played";
  EXPECT_EQ(Turn(), 1);
  EXPECT_TRUE(Store().empty());
  EXPECT_FALSE(Game().isTurnRepet);

  engine->Advance(0.5);
  EXPECT_EQ(TokenObject(0, 1).LocalPosition(), NestPoint(0, 1));
  EXPECT_EQ(Locals(0), (std::array<int, 4>{10, -1, 40, -1}));
  ExpectInvariants();
}

struct IdlePenaltyCase {
  const char* name;
  std::array<int, 4> locals;
};

class IdlePenaltyTest : public KillsAndWallsTest,
                        public ::testing::WithParamInterface<IdlePenaltyCase> {};

// Tokens at 71 are the farthest along but are exempt, as are those in the nest, so there is nobody
// to send back. They can be placed before the idle doubles because none of them can use a 1 or a
// 2.
TEST_P(IdlePenaltyTest, ThirdDoublesWithNothingOnThePathOnlyPassesTheTurn) {
  const IdlePenaltyCase& c = GetParam();
  Start(4);
  for (int t = 0; t < 4; ++t) Place(0, t, c.locals[static_cast<size_t>(t)]);
  TwoIdleDoubles();
  Throw(3, 3);
  EXPECT_EQ(Locals(0), c.locals);
  EXPECT_EQ(Played("kill"), 0);
  EXPECT_EQ(Played("move"), 0);
  EXPECT_EQ(Turn(), 1);
  Settle();
  EXPECT_EQ(Locals(0), c.locals);
  ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(Positions, IdlePenaltyTest,
                         ::testing::Values(IdlePenaltyCase{"AllInTheNest", {-1, -1, -1, -1}},
                                           IdlePenaltyCase{"HomeOrNest", {71, 71, -1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillsAndWallsTest, ThirdDoublesOnAHomeColumnPairRecentresThePartner) {
  Start(4);
  TwoIdleDoubles();
  PlaceWall(0, 0, 1, 66);  // in the home column: spread, but no wall
  Place(0, 2, 10);
  // Checks the starting point: the two tokens are drawn spread like a wall while no wall is
  // recorded, so the recentring below cannot depend on the wall list.
  ASSERT_TRUE(Game().wallPositionList.empty());
  ASSERT_FLOAT_EQ(Scale(0, 1), 0.3f);
  Throw(3, 3);

  // Token 0 is punished from 66, ahead of token 2 at 10, because the home column counts as part of
  // the path.
  EXPECT_EQ(Locals(0), (std::array<int, 4>{-1, 66, 10, -1}));
  EXPECT_FALSE(GetLog().Contains("Remove Wall When Token Punished"));
  EXPECT_EQ(Picture(0, 1).LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(Scale(0, 1), 0.4f);
  EXPECT_EQ(Played("kill"), 1);
  EXPECT_EQ(Turn(), 1);
  Settle();
  ExpectInvariants();
}

}  // namespace
}  // namespace vorandel
