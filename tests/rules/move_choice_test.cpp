// How a legal move is chosen: at once when there is nothing to choose, by a computer seat's draw,
// or by a person's tap on an offered token and, for two values, on the pop-up.
#include <string>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

// Sets up a board, scripts the two dice and checks whether the legal moves lead to an immediate
// walk, an offer or a random draw. The fixture's helpers read the offer from several places at
// once: the token's flag and value list, its ring, its tap area and the text beside it. Tests call
// Start, then Place, then Throw, because the offer is worked out from the tokens standing there
// when the dice are played. Checks made before Settle see the choice itself, and later ones see
// where the walk ended and what became of the other die.
class MoveChoiceTest : public GameFixture {
 protected:
  GameObject& PopUp() { return *Game().choiceDiceInMove; }
  DiceOption& Option() { return *PopUp().GetComponent<DiceOption>(); }
  GameObject& Panel() { return *PopUp().Find("Canvas/Panel"); }
  void TapClose() { TapOn(*PopUp().Find("Canvas/Button")); }
  bool TapEnabled(int p, int t) { return Picture(p, t).GetComponent<TapArea>()->Enabled(); }
  bool RingShown(int p, int t) { return Token(p, t).animChip->ActiveSelf(); }
  int OfferedCount(int p) {
    int n = 0;
    for (int t = 0; t < 4; ++t) n += Token(p, t).isEligibleToRoted;
    return n;
  }
  // Player 0 throws with every token in the nest and no 5: the turn goes to player 1.
  void PassTurn() {
    Throw(1, 2);
    engine->RunUntil([&] { return Turn() == 1; }, 5);
    // A failed ASSERT leaves just this helper, so the calling test would still run on with the
    // wrong player's turn.
    ASSERT_EQ(Turn(), 1);
  }
  // The plus icon is hidden for as long as the values are on show.
  void ExpectOffered(int p, int t, const ValueList& values, const std::string& text) {
    SCOPED_TRACE("token " + std::to_string(t));
    EXPECT_TRUE(Token(p, t).isEligibleToRoted);
    EXPECT_TRUE(RingShown(p, t));
    EXPECT_TRUE(TapEnabled(p, t));
    EXPECT_EQ(Token(p, t).diceList, values);
    EXPECT_EQ(DiceText(p, t), text);
    EXPECT_FALSE(Token(p, t).iconPlus->Enabled());
  }
  // Leaves the tap area unchecked; the offer test looks at that itself once the token is walking.
  void ExpectNotOffered(int p, int t) {
    SCOPED_TRACE("token " + std::to_string(t));
    EXPECT_FALSE(Token(p, t).isEligibleToRoted);
    EXPECT_FALSE(RingShown(p, t));
    EXPECT_EQ(DiceText(p, t), "");
  }
};

// From 66 the 4 reaches 70, while the 6 would reach 72, beyond home at 71. With the other tokens
// in the nest and no 5 thrown, one move is left, so Throw returns with the first step already
// taken. The 6 still does not fit from 70, so the turn passes with it unplayed.
TEST_F(MoveChoiceTest, OneTokenWithOneValueMovesAtOnceWithoutAnOffer) {
  Start(4);
  Place(0, 0, 66);
  Throw(4, 6);  // 66 + 6 is past home
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 67) << "already walking";
  EXPECT_EQ(Store(), (std::vector<int>{6}));
  EXPECT_EQ(DieAlpha(0, 0), 0.5f);
  EXPECT_EQ(OfferedCount(0), 0);
  EXPECT_FALSE(RingShown(0, 0));
  EXPECT_FALSE(PopUp().ActiveSelf());
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 70);
  EXPECT_EQ(Turn(), 1);
  ExpectInvariants();
}

// Two tokens on one cell count as a single choice even with two values open, so token 1 takes the
// 4 without a tap. Afterwards they stand on 14 and 10, which makes the 6 a real choice, and both
// are offered it.
TEST_F(MoveChoiceTest, TokensOfOneCellMoveTheFirstAtOnce) {
  Start(4);
  PlaceWall(0, 1, 2, 10);
  Throw(4, 6);  // not doubles: no duty, both wall tokens may use both dice
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 11);
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, 10);
  EXPECT_EQ(Store(), (std::vector<int>{6}));
  EXPECT_FALSE(PopUp().ActiveSelf());
  Settle();
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 14);
  ExpectOffered(0, 1, {6}, "6");
  ExpectOffered(0, 2, {6}, "6");
  ExpectInvariants();
}

struct OfferCase {
  const char* name;
  PlayerModeSelection mode;
  int player;
};

// Runs the same offer for different seats and modes; the player in the case is the one who must
// choose.
class MoveOfferTest : public MoveChoiceTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MoveOfferTest, TwoValuesAreOfferedAndPickedOnThePopUp) {
  const OfferCase& c = GetParam();
  const int p = c.player;
  Start(4, c.mode);
  if (p == 1) PassTurn();
  Place(p, 0, 10);
  // 69 + 4 is 73 and 69 + 6 is 75, both past 71. Token 0 is thus the sole candidate, and it is the
  // two values that call for a tap.
  Place(p, 1, 69);  // in its home column: neither die fits
  Place((p + 1) % 4, 0, 20);
  Throw(4, 6);

  ExpectOffered(p, 0, {4, 6}, "4,6");
  ExpectNotOffered(p, 1);
  EXPECT_EQ(OfferedCount(p), 1);
  EXPECT_FALSE(Game().DiceObject(p).GetComponent<TapArea>()->Enabled())
      << "no second throw meanwhile";
  EXPECT_FALSE(PopUp().ActiveSelf());

  // Taps on tokens that are not offered, the mover's own and an opponent's, change nothing.
  TapToken(p, 1);
  TapToken((p + 1) % 4, 0);
  EXPECT_FALSE(PopUp().ActiveSelf());
  EXPECT_EQ(Token(p, 1).tokenLocalIndex, 69);
  EXPECT_EQ(Store(), (std::vector<int>{4, 6}));

  TapToken(p, 0);
  ASSERT_TRUE(PopUp().ActiveSelf());
  EXPECT_EQ(Option().diceOneText->GetText(), "4");
  EXPECT_EQ(Option().diceTwoText->GetText(), "6");
  EXPECT_EQ(Option().diceOneInt, 4);
  EXPECT_EQ(Option().diceTwoInt, 6);
  EXPECT_EQ(Option().playerId, p);
  EXPECT_EQ(Option().tokenId, 0);

  // Closing goes back to the offer; the token can be tapped again.
  TapClose();
  EXPECT_FALSE(PopUp().ActiveSelf());
  ExpectOffered(p, 0, {4, 6}, "4,6");
  EXPECT_EQ(Token(p, 0).tokenLocalIndex, 10);
  TapToken(p, 0);
  ASSERT_TRUE(PopUp().ActiveSelf());

  // Index 1 is the second value, the 6, so the second die dims and the 4 stays in the store.
  TapPopUp(1);
  EXPECT_FALSE(PopUp().ActiveSelf());
  EXPECT_EQ(Token(p, 0).tokenLocalIndex, 11);
  EXPECT_EQ(Store(), (std::vector<int>{4}));
  EXPECT_EQ(DieAlpha(p, 1), 0.5f);
  EXPECT_EQ(DieAlpha(p, 0), 1.f);
  ExpectNotOffered(p, 0);
  EXPECT_TRUE(Token(p, 0).iconPlus->Enabled());
  EXPECT_FALSE(TapEnabled(p, 0)) << "no second move while walking";

  // The 6 ends on 16, where the 4 is the one move left and needs no tap: 10 + 6 + 4 = 20.
  engine->RunUntil([&] { return Turn() != p; }, 10);
  EXPECT_EQ(Token(p, 0).tokenLocalIndex, 20) << "6, then the 4 alone at once";
  ExpectInvariants();
}

// The last case shows that a person in a game against computers is asked just as in a local game.
INSTANTIATE_TEST_SUITE_P(
    Seats, MoveOfferTest,
    ::testing::Values(OfferCase{"LocalFirstSeat", PlayerModeSelection::local, 0},
                      OfferCase{"LocalSecondSeat", PlayerModeSelection::local, 1},
                      OfferCase{"PersonAgainstComputer", PlayerModeSelection::cpu, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PopUpCase {
  const char* name;
  int local;  // player 0's path is the ring from cell 0, so this is also the cell
  float panelX;
};

class PopUpPlacementTest : public MoveChoiceTest,
                           public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUpPlacementTest, PanelIsPulledTowardsTheMiddleNearTheSides) {
  const PopUpCase& c = GetParam();
  Start(4);
  Place(0, 0, c.local);
  // Start both positions off their expected values, so that the zero expected for the middle case
  // cannot pass merely because nothing was written.
  Panel().SetLocalPosition({7, 7, 0});
  PopUp().SetLocalPosition({9, 9, 0});
  Throw(4, 6);
  TapToken(0, 0);
  ASSERT_TRUE(PopUp().ActiveSelf());
  EXPECT_EQ(Panel().LocalPosition(), (Vector3{c.panelX, 0, 0}));
  const Vector3 at = TokenObject(0, 0).LocalPosition();
  EXPECT_EQ(PopUp().LocalPosition(), (Vector3{at.x, at.y, 0}));
}

INSTANTIATE_TEST_SUITE_P(TokenX, PopUpPlacementTest,
                         ::testing::Values(PopUpCase{"RightSide", 28, -90},  // x 2.565
                                           PopUpCase{"RightLane", 31, -90},  // x 2.295
                                           PopUpCase{"LeftSide", 62, 90},    // x -2.565
                                           PopUpCase{"Middle", 40, 0}),      // x 0.54
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveChoiceTest, OfferedTokensShowTheirValuesAndSpinTheirRing) {
  Start(4);
  Place(0, 0, 10);
  Place(0, 1, 20);
  Place(0, 2, 30);
  Place(0, 3, 69);  // all out, so the 5 takes nobody out of the nest
  Throw(3, 5);
  for (int t = 0; t < 3; ++t) ExpectOffered(0, t, {3, 5}, "3,5");
  ExpectNotOffered(0, 3);

  // Rotations are read while the offer stands, so the next frame shows which rings turn; token 3,
  // not offered, must keep its angle.
  std::vector<float> before;
  for (int t = 0; t < 4; ++t) before.push_back(Token(0, t).animChip->LocalRotation());
  GetScene().Frame(0.02);
  for (int t = 0; t < 3; ++t)
    EXPECT_NEAR(Token(0, t).animChip->LocalRotation() - before[static_cast<size_t>(t)], 10.f, 1e-3)
        << t;
  EXPECT_EQ(Token(0, 3).animChip->LocalRotation(), before[3]);

  TapToken(0, 1);
  // Choosing for token 1 has to withdraw the offers of tokens 0 and 2 as well, which is why the
  // stopped spin is read from token 0, not from the walker.
  TapPopUp(0);
  for (int t = 0; t < 4; ++t) ExpectNotOffered(0, t);
  const float stopped = Token(0, 0).animChip->LocalRotation();
  GetScene().Frame(0.02);
  EXPECT_EQ(Token(0, 0).animChip->LocalRotation(), stopped) << "the spin ends with the offer";
}

TEST_F(MoveChoiceTest, ComputerSeatDrawsAMoveAndNeverShowsThePopUp) {
  Start(4, PlayerModeSelection::cpu);
  PassTurn();
  // Place the tokens and script the draws before the clock advances, since the computer throws one
  // second after its turn begins.
  Place(1, 0, 10);
  Place(1, 2, 30);
  Script(4, 6);
  // A pick is an index into the movable tokens, not a token id. Tokens 0 and 2 are the entries, so
  // 1 means token 2, which plays the 4 from 30 to 34; the following 0 means token 0, which plays
  // the 6 from 10 to 16.
  engine->GetRandom().Script("pick", 1);
  engine->GetRandom().Script("pick", 0);

  engine->Advance(1.0);  // the computer throws by itself
  // The values are played 1.2 s after the throw, so the first step has just been taken here.
  engine->Advance(1.2);
  EXPECT_EQ(Token(1, 2).tokenLocalIndex, 31) << "entry 1 drawn, moved by its first value";
  EXPECT_EQ(Token(1, 0).tokenLocalIndex, 10);
  EXPECT_EQ(Store(), (std::vector<int>{6}));
  EXPECT_FALSE(PopUp().ActiveSelf());
  EXPECT_EQ(OfferedCount(1), 0);

  engine->RunUntil([&] { return Turn() != 1; }, 10);
  EXPECT_EQ(Token(1, 2).tokenLocalIndex, 34);
  EXPECT_EQ(Token(1, 0).tokenLocalIndex, 16) << "entry 0 drawn for the 6";
  EXPECT_FALSE(PopUp().ActiveSelf());
  // Both scripted picks are used up, so the second die was drawn for separately.
  EXPECT_EQ(engine->GetRandom().Pending("pick"), 0u);
  ExpectInvariants();
}

}  // namespace
}  // namespace vorandel
