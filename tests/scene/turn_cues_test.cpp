// What the board shows of a turn: the messages in the banner, the dice waiting for a throw, the
// last throw at each profile, the lit plate of the player to move, and the values' labels on the
// two tokens of a wall.
#include "scene/turn_cues.h"

#include <cmath>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace vorandel {
namespace {

class TurnCuesTest : public GameFixture {
 protected:
  GameObject& Banner() {
    return GetScene().Root().Require("Game_Play/Board_Frame/Turn_Cues/Banner");
  }
  // The banner's lines while it is shown; none while it is hidden.
  std::vector<std::string> Told() {
    std::vector<std::string> lines;
    if (!Banner().ActiveInHierarchy()) return lines;
    for (const char* name : {"Line_0", "Line_1"})
      if (const std::string& text = Banner().Require(name).GetComponent<TextMesh>()->GetText();
          !text.empty())
        lines.push_back(text);
    return lines;
  }
  static std::string Words(TableNews news) { return std::string(TurnCues::Words(news)); }
  // Runs the game on until the banner tells `news`; false if it never does.
  bool RunUntilTold(TableNews news, double seconds = 10) {
    const std::string words = Words(news);
    const auto told = [&] {
      for (const std::string& line : Told())
        if (line == words) return true;
      return false;
    };
    engine->RunUntil(told, seconds);
    return told();
  }

  // What a die shows: its value, 0 for the waiting face, -1 when not drawn.
  int Face(int p, const SpriteRenderer& die) {
    if (!die.Enabled()) return -1;
    const DiceController& dice = Game().Dice(p);
    if (die.GetSprite().picture == dice.waitingSprite.picture) return 0;
    for (int v = 1; v <= 6; ++v)
      if (die.GetSprite().picture == dice.normalDiceSprites[static_cast<size_t>(v - 1)].picture)
        return v;
    return -2;
  }
  std::vector<int> DiceFaces(int p) {
    const auto& dices = Game().Dice(p).dices;
    return {Face(p, *dices[0]), Face(p, *dices[1])};
  }
  std::vector<int> LastThrow(int p) {
    const auto& faces = Game().Dice(p).lastThrow;
    return {Face(p, *faces[0]), Face(p, *faces[1])};
  }
  bool TapHintShown(int p) { return Game().Dice(p).tapHint->ActiveInHierarchy(); }
  bool PlateLit(int p) { return Player(p).myProfile->Require("Turn_Plate").ActiveInHierarchy(); }
  void ExpectOnlyPlateLit(int lit) {
    for (int p = 0; p < Game().SeatedCount(); ++p)
      EXPECT_EQ(PlateLit(p), p == lit) << "player " << p;
  }
};

// ---- Messages ---------------------------------------------------------------------------------

TEST_F(TurnCuesTest, ANoMoveThrowIsToldForItsTimeWhileTheTurnPasses) {
  Start(4);
  Throw(1, 2);
  EXPECT_EQ(Told(), (std::vector<std::string>{Words(TableNews::NoMove)}));
  EXPECT_EQ(Turn(), 1) << "the message holds nothing up";
  engine->Advance(TurnCues::kMessageSeconds - 0.05);
  EXPECT_FALSE(Told().empty());
  engine->Advance(0.1);
  EXPECT_TRUE(Told().empty());
  EXPECT_FALSE(Busy());
}

TEST_F(TurnCuesTest, DoublesWithNoMoveTellBothAndOfferTheDiceAgain) {
  Start(4);
  Throw(6, 6);  // every token in the nest
  EXPECT_EQ(Told(),
            (std::vector<std::string>{Words(TableNews::Doubles), Words(TableNews::NoMove)}));
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(DiceFaces(0), (std::vector<int>{0, 0})) << "waiting for the throw again";
  EXPECT_TRUE(TapHintShown(0));
  EXPECT_EQ(LastThrow(0), (std::vector<int>{6, 6}));
}

TEST_F(TurnCuesTest, AKillTellsItsTwenty) {
  Start(4);
  Place(0, 0, 10);
  Place(0, 1, 30);
  PlaceOnCell(2, 1, 13);
  Throw(3, 6);
  TapToken(0, 0);
  TapPopUp(0);  // the 3 lands on the opponent
  EXPECT_TRUE(RunUntilTold(TableNews::KillBonus, 1));
  EXPECT_EQ(Token(2, 1).tokenLocalIndex, -1);
}

TEST_F(TurnCuesTest, ReachingHomeTellsItsTen) {
  Start(4);
  Place(0, 0, 20);
  Place(0, 1, 68);
  Throw(3, 6);
  TapToken(0, 1);  // its only value is the 3
  EXPECT_TRUE(RunUntilTold(TableNews::HomeBonus, 1));
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 71);
}

TEST_F(TurnCuesTest, ABonusNobodyCanUseIsToldLostAfterItsKill) {
  Start(4);
  Place(0, 0, 8);
  PlaceOnCell(3, 0, 12);               // on a safe cell: the 4 may not land there
  PlaceOnCell(2, 0, 11);               // the 3 kills it
  PlaceWall(1, 0, 1, LocalOf(1, 20));  // no 20 gets past this
  Throw(3, 4);
  EXPECT_TRUE(RunUntilTold(TableNews::BonusLost, 1));
  EXPECT_EQ(Told(),
            (std::vector<std::string>{Words(TableNews::KillBonus), Words(TableNews::BonusLost)}));
}

TEST_F(TurnCuesTest, ThirdDoublesTellWhyTheTokenGoesBack) {
  Start(3);
  Place(0, 0, 10);
  Throw(3, 3);
  Settle();
  Throw(2, 2);
  Settle();
  ASSERT_EQ(Game().turnCounter, 2);
  Throw(6, 6);
  EXPECT_EQ(Told(), (std::vector<std::string>{Words(TableNews::ThirdDoubles)}));
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, -1);
  EXPECT_EQ(Turn(), 1);
}

TEST_F(TurnCuesTest, LeavingTheGameTakesTheMessageAndThePlatesWithIt) {
  Start(4);
  Throw(1, 2);
  ASSERT_FALSE(Told().empty());
  LeaveToMenu();
  engine->Step();
  LetMenusSettle();
  EXPECT_TRUE(Told().empty());
  EXPECT_FALSE(Busy()) << "no message left to hide";
  for (GameObject* seat : Game().allPlayer)
    EXPECT_FALSE(seat->Require("Profile/Turn_Plate").ActiveSelf()) << seat->Name();
}

// ---- The dice, the profile and the plate ------------------------------------------------------

TEST_F(TurnCuesTest, DiceWaitForTheirThrowAndTheLastThrowStaysAtTheProfile) {
  Start(4);
  EXPECT_EQ(DiceFaces(0), (std::vector<int>{0, 0}));
  EXPECT_TRUE(TapHintShown(0));
  EXPECT_EQ(LastThrow(0), (std::vector<int>{-1, -1})) << "nothing thrown yet";
  ExpectOnlyPlateLit(0);

  Throw(1, 2);
  ASSERT_EQ(Turn(), 1);
  EXPECT_FALSE(Game().DiceObject(0).ActiveSelf());
  EXPECT_EQ(LastThrow(0), (std::vector<int>{1, 2}));
  // Not the previous player's faces, nor an earlier throw of its own: a throw to come.
  EXPECT_EQ(DiceFaces(1), (std::vector<int>{0, 0}));
  EXPECT_TRUE(TapHintShown(1));
  ExpectOnlyPlateLit(1);

  for (int p = 1; p < 4; ++p) Throw(3, 4);
  ASSERT_EQ(Turn(), 0);
  EXPECT_EQ(LastThrow(0), (std::vector<int>{1, 2})) << "kept through the others' turns";
  EXPECT_EQ(LastThrow(3), (std::vector<int>{3, 4}));
  EXPECT_EQ(DiceFaces(0), (std::vector<int>{0, 0})) << "the old throw is not shown as thrown";

  Script(2, 6);
  TapOn(Game().DiceObject(0));
  EXPECT_FALSE(TapHintShown(0)) << "gone with the tap";
  EXPECT_EQ(LastThrow(0), (std::vector<int>{1, 2})) << "until the new throw lands";
  engine->Advance(1.2);
  EXPECT_EQ(LastThrow(0), (std::vector<int>{2, 6}));
}

TEST_F(TurnCuesTest, AComputerSeatsDiceWaitWithoutATapHint) {
  Start(2, PlayerModeSelection::cpu);
  Throw(1, 2);
  ASSERT_EQ(Turn(), 1);
  EXPECT_EQ(DiceFaces(1), (std::vector<int>{0, 0}));
  EXPECT_FALSE(TapHintShown(1));
  ExpectOnlyPlateLit(1);
}

// ---- Labels -----------------------------------------------------------------------------------

// The two tokens of a wall are pushed apart across the lane or along it, depending on the cell.
class WallLabelsTest : public TurnCuesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WallLabelsTest, EachTokenOfAWallShowsItsValuesOnItsOwnSide) {
  const bool column = GetParam();
  Start(4);
  int local = 8;
  while (static_cast<bool>(
             GlobalPositions::isRowOrColumn[static_cast<size_t>(Player(0).PathCell(local))]) !=
             column ||
         GlobalPositions::IsSafe(Player(0).PathCell(local)))
    ++local;
  PlaceWall(0, 0, 1, local);
  Place(0, 2, local + 8);
  Throw(1, 3);
  ASSERT_TRUE(Token(0, 0).isEligibleToRoted && Token(0, 1).isEligibleToRoted);
  ASSERT_EQ(DiceText(0, 0), "1,3");
  ASSERT_EQ(DiceText(0, 1), "1,3");

  const auto world = [](const GameObject& o) { return o.WorldMatrix().Apply({0, 0}); };
  const Vector2 label0 = world(*Token(0, 0).DiceText), label1 = world(*Token(0, 1).DiceText);
  const Vector2 token0 = world(Picture(0, 0)), token1 = world(Picture(0, 1));
  const Vector2 apart{label0.x - label1.x, label0.y - label1.y};
  const Vector2 pair{token0.x - token1.x, token0.y - token1.y};
  // Farther apart than the tokens, in the same direction: each label out on its token's side.
  EXPECT_GT(std::hypot(apart.x, apart.y), 0.6f);
  EXPECT_GT(apart.x * pair.x + apart.y * pair.y, 0.f);
  // A label of a wall is as large as that of a token alone.
  const auto size = [&](int t) { return Token(0, t).DiceText->WorldMatrix().ScaleY(); };
  EXPECT_NEAR(size(0), size(2), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cells, WallLabelsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Column" : "Row"; });

}  // namespace
}  // namespace vorandel
