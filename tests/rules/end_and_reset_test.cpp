// Finished players, the end of a game, and leaving a game at any moment.
#include <ostream>
#include <string>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

class EndAndResetTest : public GameFixture {
 protected:
  // The player to move brings its last token home: three are home already, the fourth walks
  // the last cells (with doubles, in two moves of 2).
  void FinishTurnPlayer(bool withDoubles = false) {
    const int p = Turn();
    for (int t = 0; t < 3; ++t) Place(p, t, 71);
    Place(p, 3, withDoubles ? 67 : 66);
    if (withDoubles)
      Throw(2, 2);
    else
      Throw(5, 6);  // the 6 cannot be used; the 5 does not count as leaving the nest
    // Stops right at the arrival, so that whatever the turn change schedules is still pending.
    ASSERT_TRUE(engine->RunUntil([&] { return Player(p).isWin; }, 10));
  }
  GameObject& Profile(int p, const char* child) { return *Player(p).myProfile->Find(child); }
  bool DiceTappable(int p) { return Game().DiceObject(p).GetComponent<TapArea>()->Enabled(); }
  GameObject& WinnerPanel() { return *UiManager::instance->winnerPanel; }
  GameObject* WinnerRow(int r) { return WinnerPanel().Find(std::to_string(r)); }
  std::string WinnerRowText(int r) {
    return WinnerRow(r)->Find("Eclips/Text")->GetComponent<Text>()->GetText();
  }
  // A finished player is out of play: no dice, no arrow, no tap; its badge shows.
  void ExpectFinished(int p) {
    EXPECT_TRUE(Player(p).isWin) << "player " << p;
    EXPECT_TRUE(Profile(p, "Win_Image").ActiveSelf()) << "player " << p;
    EXPECT_FALSE(Profile(p, "Arrow_Turn_Indicator").ActiveSelf()) << "player " << p;
    EXPECT_FALSE(Game().DiceObject(p).ActiveSelf()) << "player " << p;
    EXPECT_FALSE(DiceTappable(p)) << "player " << p;
  }
};

TEST_F(EndAndResetTest, WithTwoPlayersTheFirstToFinishEndsTheGame) {
  Start(2);
  Pass();
  ASSERT_EQ(Turn(), 1);
  FinishTurnPlayer();

  EXPECT_EQ(Token(1, 3).tokenLocalIndex, 71);
  EXPECT_EQ(Game().winnerPlayerIndex, (std::vector<int>{1}));
  EXPECT_EQ(GetLog().Count("PLAYER WIN"), 1);
  EXPECT_EQ(GetLog().Count("GAME _ OUVER"), 1);
  EXPECT_EQ(GetLog().Count("WINNER => 1"), 1);
  ExpectFinished(1);
  // The finisher first, then the one left.
  ASSERT_TRUE(WinnerPanel().ActiveSelf());
  EXPECT_TRUE(WinnerRow(0)->ActiveSelf());
  EXPECT_TRUE(WinnerRow(1)->ActiveSelf());
  EXPECT_FALSE(WinnerRow(2)->ActiveSelf());
  EXPECT_FALSE(WinnerRow(3)->ActiveSelf());
  EXPECT_EQ(WinnerRowText(0), "Player 2");
  EXPECT_EQ(WinnerRowText(1), "Player 1");
  ExpectInvariants();

  // Nothing more happens until the players leave.
  const int changes = GetLog().Count("TURN CHEANG");
  const long sounds = Audio().Total();
  LetMenusSettle();
  EXPECT_FALSE(Busy());
  engine->Advance(10);
  EXPECT_EQ(GetLog().Count("TURN CHEANG"), changes);
  EXPECT_EQ(Audio().Total(), sounds);
  EXPECT_EQ(GetLog().Count("GAME _ OUVER"), 1);
}

TEST_F(EndAndResetTest, FourPlayersPlayOnUntilThreeHaveFinished) {
  Start(4);
  Pass();
  FinishTurnPlayer();  // player 1
  EXPECT_EQ(Game().winnerPlayerIndex, (std::vector<int>{1}));
  EXPECT_EQ(Turn(), 2);
  FinishTurnPlayer();  // player 2
  EXPECT_EQ(Game().winnerPlayerIndex, (std::vector<int>{1, 2}));
  EXPECT_EQ(GetLog().Count("GAME _ OUVER"), 0);
  EXPECT_FALSE(WinnerPanel().ActiveSelf());
  ASSERT_EQ(Turn(), 3);

  // From player 0 the turn skips both finished players, one pass each, in one go.
  Pass();
  ASSERT_EQ(Turn(), 0);
  EXPECT_EQ(GetLog().Count("WIN_TURN_CALL"), 0);
  Pass();
  EXPECT_EQ(Turn(), 3);
  EXPECT_EQ(GetLog().Count("WIN_TURN_CALL"), 2);
  ExpectFinished(1);
  ExpectFinished(2);
  EXPECT_TRUE(DiceTappable(3));
  EXPECT_TRUE(Profile(3, "Arrow_Turn_Indicator").ActiveSelf());
  Pass();
  ASSERT_EQ(Turn(), 0);

  FinishTurnPlayer();  // player 0: three have finished
  EXPECT_EQ(Game().winnerPlayerIndex, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(GetLog().Count("PLAYER WIN"), 3);
  EXPECT_EQ(GetLog().Count("GAME _ OUVER"), 1);
  EXPECT_EQ(GetLog().Count("WINNER => 3"), 1);
  EXPECT_EQ(GetLog().Count("WIN_TURN_CALL"), 2);  // the game ended before any pass-over
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(WinnerRow(r)->ActiveSelf()) << "row " << r;
  EXPECT_EQ(WinnerRowText(0), "Player 2");
  EXPECT_EQ(WinnerRowText(1), "Player 3");
  EXPECT_EQ(WinnerRowText(2), "Player 1");
  EXPECT_EQ(WinnerRowText(3), "Player 4");
  LetMenusSettle();
  EXPECT_FALSE(Busy());
  ExpectInvariants();
}

TEST_F(EndAndResetTest, FinishingWithTheLastMoveOfDoublesPassesTheTurn) {
  Start(3);
  FinishTurnPlayer(/*withDoubles=*/true);
  EXPECT_EQ(GetLog().Count("TURN AGAIN"), 1);
  EXPECT_EQ(Game().winnerPlayerIndex, (std::vector<int>{0}));
  EXPECT_EQ(Turn(), 1);
  EXPECT_FALSE(Game().isTurnRepet);
  EXPECT_EQ(Game().turnCounter, 0);
  EXPECT_EQ(GetLog().Count("GAME _ OUVER"), 0);
  ExpectFinished(0);
  EXPECT_TRUE(DiceTappable(1));
  ExpectInvariants();
}

TEST_F(EndAndResetTest, GameOverAgainstTheComputerSchedulesNoThrow) {
  Start(2, PlayerModeSelection::cpu);
  FinishTurnPlayer();
  EXPECT_EQ(GetLog().Count("GAME _ OUVER"), 1);
  EXPECT_EQ(Game().winnerPlayerIndex, (std::vector<int>{0}));
  // The turn has moved to the computer's seat, yet it must not throw.
  EXPECT_EQ(Turn(), 1);
  EXPECT_FALSE(Game().IsInvoking("TurnInvok"));
  LetMenusSettle();
  EXPECT_FALSE(Busy());
  const int throws = Played("dice");
  engine->Advance(10);
  EXPECT_EQ(Played("dice"), throws);
  EXPECT_EQ(Game().winnerPlayerIndex, (std::vector<int>{0}));
}

enum class Moment { computerThrowPending, tokenWalking, popUpOpen, wallOnBoard, gameOver };

// The rules find a seated player's dice and their tap area when it is seated, and a token's tap
// area and value label when it is made. After a game of four, a game of two seats its second
// player at seat 2: that seat's parts light up and take the taps, and seat 1's stay dark.
TEST_F(EndAndResetTest, TheNextGameUsesThePartsOfItsOwnSeats) {
  Start(4);
  Pass();
  ASSERT_EQ(Turn(), 1);
  LeaveToMenu();
  LetMenusSettle();
  Start(2);

  GameObject& seat1 = *Game().allPlayer[1];
  GameObject& seat2 = *Game().allPlayer[2];
  auto arrowShown = [](GameObject& seat) {
    return seat.GetChild(0)->Find("Arrow_Turn_Indicator")->ActiveSelf();
  };
  auto diceOffered = [](GameObject& seat) {
    GameObject& dice = *seat.GetChild(1);
    return dice.ActiveSelf() && dice.GetComponent<TapArea>()->Enabled();
  };
  EXPECT_EQ(&Game().DiceObject(1), seat2.GetChild(1));
  EXPECT_EQ(&Game().Dice(1), seat2.GetChild(1)->GetComponent<DiceController>());
  Pass();
  ASSERT_EQ(Turn(), 1);
  EXPECT_TRUE(arrowShown(seat2));
  EXPECT_TRUE(diceOffered(seat2));
  EXPECT_FALSE(arrowShown(seat1));
  EXPECT_FALSE(diceOffered(seat1));

  // The new game's token, not one of the old game's, shows its values and takes the tap.
  GameObject& picture =
      *BoardSetUP::instance->playerTokenParentTransform[2]->GetChild(0)->GetChild(0);
  ASSERT_EQ(&picture, &Token(1, 0).Object());
  Place(1, 0, 10);
  Throw(6, 2);
  EXPECT_TRUE(picture.GetComponent<TapArea>()->Enabled());
  EXPECT_EQ(picture.Find("Dice_Text")->GetComponent<TextMesh>()->GetText(), "6,2");
  TapOn(picture);
  ASSERT_TRUE(Game().choiceDiceInMove->ActiveSelf());
  TapPopUp(1);
  EXPECT_EQ(Store(), (std::vector<int>{6})) << "the 2 was chosen";
  Settle();
  EXPECT_EQ(Token(1, 0).tokenLocalIndex, 18);
  EXPECT_EQ(picture.Find("Dice_Text")->GetComponent<TextMesh>()->GetText(), "");
  ExpectInvariants();
}

struct ResetCase {
  const char* label;
  Moment moment;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.label; }

class ResetTest : public EndAndResetTest, public ::testing::WithParamInterface<ResetCase> {
 protected:
  void ReachMoment(Moment m) {
    switch (m) {
      case Moment::computerThrowPending:
        Start(4, PlayerModeSelection::cpu);
        Pass();
        ASSERT_TRUE(Game().IsInvoking("TurnInvok"));
        break;
      case Moment::tokenWalking:
        Start(4);
        Place(0, 0, 10);
        Throw(3, 3);
        engine->Advance(0.2);
        ASSERT_TRUE(GetScene().GetScheduler().IsTweening(TokenObject(0, 0)));
        break;
      case Moment::popUpOpen:
        Start(3);
        Place(0, 0, 10);
        Throw(6, 2);
        TapToken(0, 0);
        ASSERT_TRUE(Game().choiceDiceInMove->ActiveSelf());
        break;
      case Moment::wallOnBoard:
        Start(2);
        PlaceWall(0, 0, 1, 10);
        ASSERT_TRUE(Game().tilesWallHighLighter->GetChild(10)->ActiveSelf());
        break;
      case Moment::gameOver:
        Start(2);
        Pass();
        FinishTurnPlayer();
        ASSERT_TRUE(WinnerPanel().ActiveSelf());
        break;
    }
  }

  void ExpectNoGame() {
    GamePlayManager& game = Game();
    EXPECT_EQ(Turn(), -1);
    EXPECT_EQ(game.turnCounter, 0);
    EXPECT_FALSE(game.isTurnRepet);
    EXPECT_EQ(game.last_wall_broken_token_pos, -1);
    EXPECT_TRUE(game.playPlayerOnBoard.empty());
    EXPECT_TRUE(game.wallPositionList.empty());
    EXPECT_TRUE(game.winnerPlayerIndex.empty());
    EXPECT_TRUE(game.diceStoreInList.empty());
    EXPECT_FALSE(game.IsInvoking("TurnInvok"));
    EXPECT_FALSE(Busy());
    for (size_t s = 0; s < 4; ++s) {
      SCOPED_TRACE("seat " + std::to_string(s));
      GameObject& seat = *game.allPlayer[s];
      EXPECT_FALSE(seat.ActiveSelf());
      auto& player = *seat.GetComponent<PlayerController>();
      EXPECT_TRUE(player.playerTokenList.empty());
      EXPECT_EQ(player.playerName, "");
      EXPECT_EQ(player.myProfile->Find("Text")->GetComponent<TextMesh>()->GetText(), "");
      EXPECT_FALSE(player.isWin);
      EXPECT_FALSE(player.myProfile->Find("Arrow_Turn_Indicator")->ActiveSelf());
      EXPECT_FALSE(player.myProfile->Find("Win_Image")->ActiveSelf());
      GameObject& dices = *seat.GetChild(1);
      EXPECT_FALSE(dices.ActiveSelf());
      const auto& dice = *dices.GetComponent<DiceController>();
      for (SpriteRenderer* die : dice.dices)
        EXPECT_TRUE(die->GetSprite() == dice.normalDiceSprites[0]);
      EXPECT_EQ(BoardSetUP::instance->playerTokenParentTransform[s]->ChildCount(), 0);
    }
    for (int k = 0; k < game.tilesWallHighLighter->ChildCount(); ++k)
      EXPECT_FALSE(game.tilesWallHighLighter->GetChild(k)->ActiveSelf()) << "tile " << k;
    EXPECT_FALSE(game.choiceDiceInMove->ActiveSelf());
    EXPECT_FALSE(WinnerPanel().ActiveSelf());
    ExpectInvariants();
  }
};

TEST_P(ResetTest, NothingOfTheOldGameHappensAndTheNextStartsClean) {
  ReachMoment(GetParam().moment);
  if (HasFatalFailure()) return;
  Script(1, 2);  // a throw after leaving would take these

  LeaveToMenu();
  LetMenusSettle();
  ExpectNoGame();
  const size_t lines = GetLog().Lines().size();
  const long sounds = Audio().Total();
  const int vibrations = Device().vibrations;
  engine->Advance(10);
  EXPECT_EQ(GetLog().Lines().size(), lines) << "last line: " << GetLog().Lines().back();
  EXPECT_EQ(Audio().Total(), sounds);
  EXPECT_EQ(Device().vibrations, vibrations);
  EXPECT_EQ(engine->GetRandom().Pending("dice"), 2u);
  ExpectNoGame();
  LeaveToMenu();  // leaving again, with no game, changes nothing
  LetMenusSettle();
  ExpectNoGame();

  engine->GetRandom().ClearScript();
  const int changes = GetLog().Count("TURN CHEANG");
  Start(2);
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(GetLog().Count("TURN CHEANG"), changes + 1);
  EXPECT_EQ(BoardSetUP::instance->Board->LocalRotation(), 0.f);
  ASSERT_EQ(Game().SeatedCount(), 2);
  for (int p = 0; p < 2; ++p) {
    EXPECT_FALSE(Player(p).isWin);
    EXPECT_EQ(Player(p).playerTokenList.size(), 4u);
    for (int t = 0; t < 4; ++t)
      EXPECT_EQ(Token(p, t).tokenLocalIndex, -1) << "player " << p << " token " << t;
  }
  EXPECT_EQ(BoardSetUP::instance->playerTokenParentTransform[0]->ChildCount(), 4);
  EXPECT_EQ(BoardSetUP::instance->playerTokenParentTransform[1]->ChildCount(), 0);
  EXPECT_EQ(BoardSetUP::instance->playerTokenParentTransform[2]->ChildCount(), 4);
  EXPECT_EQ(BoardSetUP::instance->playerTokenParentTransform[3]->ChildCount(), 0);
  EXPECT_FALSE(Game().choiceDiceInMove->ActiveSelf());
  EXPECT_FALSE(WinnerPanel().ActiveSelf());
  Pass();
  EXPECT_EQ(Turn(), 1);
  Pass();
  EXPECT_EQ(Turn(), 0);
  EXPECT_TRUE(Game().winnerPlayerIndex.empty());
  ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ResetTest,
    ::testing::Values(ResetCase{"ComputerThrowPending", Moment::computerThrowPending},
                      ResetCase{"TokenWalking", Moment::tokenWalking},
                      ResetCase{"PopUpOpen", Moment::popUpOpen},
                      ResetCase{"WallOnBoard", Moment::wallOnBoard},
                      ResetCase{"GameOver", Moment::gameOver}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vorandel
