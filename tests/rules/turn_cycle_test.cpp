// Whose turn it is, doubles, vibration, computer seats, and the dice themselves.
#include <ostream>
#include <string>
#include <vector>

#include "../scene/game_fixture.h"
#include "platform/settings_store.h"

namespace vorandel {
namespace {

class TurnCycleTest : public GameFixture {
 protected:
  bool ArrowShown(int p) { return Player(p).myProfile->Find("Arrow_Turn_Indicator")->ActiveSelf(); }
  bool DiceTappable(int p) { return Game().DiceObject(p).GetComponent<TapArea>()->Enabled(); }
  const Sprite& DieShows(int p, int die) {
    return Game().Dice(p).dices[static_cast<size_t>(die)]->GetSprite();
  }
  bool ComputerThrowPending() { return Game().IsInvoking("TurnInvok"); }
  // Only player p may tap its dice, and only its arrow shows.
  void ExpectOffered(int p) {
    for (int i = 0; i < Game().SeatedCount(); ++i) {
      EXPECT_EQ(ArrowShown(i), i == p) << "arrow of player " << i;
      EXPECT_EQ(DiceTappable(i), i == p) << "dice of player " << i;
    }
    EXPECT_TRUE(Game().DiceObject(p).ActiveSelf());
  }
};

class TurnOrderTest : public TurnCycleTest, public ::testing::WithParamInterface<int> {};

TEST_P(TurnOrderTest, TurnGoesRoundInSeatOrderAndWraps) {
  const int n = GetParam();
  Start(n);
  EXPECT_EQ(GetLog().Count("TURN CHEANG"), 1);  // -1 to 0
  for (int round = 0; round < 2; ++round) {
    for (int p = 0; p < n; ++p) {
      ASSERT_EQ(Turn(), p) << "round " << round;
      ExpectOffered(p);
      EXPECT_TRUE(Store().empty());
      Pass();
      // The one who passed has put its dice away.
      EXPECT_FALSE(Game().DiceObject(p).ActiveSelf()) << "player " << p;
    }
    // Every change logs, except the wrap back to player 0.
    EXPECT_EQ(GetLog().Count("TURN CHEANG"), 1 + (round + 1) * (n - 1));
  }
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(Game().turnCounter, 0);
  ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(Players, TurnOrderTest, ::testing::Values(2, 3, 4));

TEST_F(TurnCycleTest, DoublesKeepTheTurnThenANonDoublePassesIt) {
  engine->Settings().SetInt("Vibrate", 1);  // off after the first start
  Start(4);
  Place(0, 0, 10);
  Place(0, 1, 20);
  const int vibrations = Device().vibrations;

  Throw(4, 4);
  // Two tokens on different cells: the player chooses, so the store still holds both values.
  EXPECT_EQ(Store(), (std::vector<int>{4, 4}));
  EXPECT_EQ(Game().turnCounter, 1);
  EXPECT_TRUE(Game().isTurnRepet);
  EXPECT_EQ(GetLog().Count("TURN AGAIN"), 1);
  EXPECT_TRUE(Token(0, 0).isEligibleToRoted);

  TapToken(0, 0);
  EXPECT_EQ(DieAlpha(0, 0), 0.5f);  // the first of equal values dims die one
  EXPECT_EQ(DieAlpha(0, 1), 1.f);
  Settle();
  TapToken(0, 1);
  EXPECT_EQ(DieAlpha(0, 1), 0.5f);  // the second dims die two
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 14);
  EXPECT_EQ(Token(0, 1).tokenLocalIndex, 24);

  // Both values spent: the same player is offered the dice again, undimmed.
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(GetLog().Count("TURN CHEANG"), 1);
  EXPECT_TRUE(Store().empty());
  EXPECT_EQ(Game().turnCounter, 1);
  ExpectOffered(0);
  EXPECT_EQ(DieAlpha(0, 0), 1.f);
  EXPECT_EQ(DieAlpha(0, 1), 1.f);
  EXPECT_EQ(Device().vibrations, vibrations + 1);  // a repeated turn vibrates too in a local game

  // 2 and 5: the 5 brings a token out, the 2 is played, and the turn passes.
  Throw(2, 5);
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, 0);
  EXPECT_EQ(Store(), (std::vector<int>{2}));
  Settle();
  TapToken(0, 2);
  Settle();
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, 2);
  EXPECT_EQ(Turn(), 1);
  EXPECT_EQ(Game().turnCounter, 0);
  EXPECT_FALSE(Game().isTurnRepet);
  EXPECT_EQ(GetLog().Count("TURN CHEANG"), 2);
  ExpectOffered(1);
  ExpectInvariants();
}

TEST_F(TurnCycleTest, ThirdDoublesInARowIsNotPlayedAndPassesTheTurn) {
  Start(3);
  Place(0, 0, 10);
  Throw(3, 3);
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 16);
  ASSERT_EQ(Turn(), 0);
  Throw(2, 2);
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 20);
  ASSERT_EQ(Turn(), 0);
  EXPECT_EQ(Game().turnCounter, 2);

  Throw(6, 6);
  Settle();
  EXPECT_EQ(GetLog().Count("TURN AGAIN"), 3);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, -1);  // punished, not moved 12 on
  EXPECT_EQ(Turn(), 1);
  EXPECT_EQ(Game().turnCounter, 0);
  EXPECT_FALSE(Game().isTurnRepet);
  EXPECT_TRUE(Store().empty());
  ExpectOffered(1);
  ExpectInvariants();
}

struct VibrationCase {
  const char* label;
  PlayerModeSelection mode;
  int players;
  int setting;         // the stored "Vibrate"; -1: none stored
  int atStart;         // vibrations once the first turn is offered
  int afterTwoRounds;  // and after every seat has passed twice
};

void PrintTo(const VibrationCase& c, std::ostream* os) { *os << c.label; }

class VibrationTest : public TurnCycleTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(VibrationTest, VibratesAtTurnChangesThatAPersonPlays) {
  const VibrationCase& c = GetParam();
  engine->Settings().DeleteAll();
  if (c.setting >= 0) engine->Settings().SetInt("Vibrate", c.setting);
  ASSERT_EQ(engine->Settings().HasKey("Vibrate"), c.setting >= 0);

  Start(c.players, c.mode);
  EXPECT_EQ(Device().vibrations, c.atStart);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Turn(), 0);
    Pass();
    if (c.mode == PlayerModeSelection::cpu) {
      for (int k = 1; k < c.players; ++k) Script(1, 2);
      Settle();
    } else {
      for (int k = 1; k < c.players; ++k) Pass();
    }
  }
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(Device().vibrations, c.afterTwoRounds);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, VibrationTest,
    ::testing::Values(VibrationCase{"LocalUnset", PlayerModeSelection::local, 3, -1, 1, 7},
                      VibrationCase{"LocalOn", PlayerModeSelection::local, 3, 1, 1, 7},
                      VibrationCase{"LocalOff", PlayerModeSelection::local, 3, 0, 0, 0},
                      VibrationCase{"LocalOtherValue", PlayerModeSelection::local, 2, 2, 0, 0},
                      // Only the person's turns vibrate: the start and each return to player 0.
                      VibrationCase{"ComputerFourUnset", PlayerModeSelection::cpu, 4, -1, 1, 3},
                      VibrationCase{"ComputerTwoOff", PlayerModeSelection::cpu, 2, 0, 0, 0}),
    [](const ::testing::TestParamInfo<VibrationCase>& info) {
      return std::string(info.param.label);
    });

TEST_F(TurnCycleTest, ComputerSeatThrowsByItselfOneSecondAfterItsTurnBegins) {
  Start(2, PlayerModeSelection::cpu);
  EXPECT_FALSE(ComputerThrowPending());  // the person's turn: nothing scheduled
  ExpectOffered(0);
  Pass();
  ASSERT_EQ(Turn(), 1);
  const double turnBegan = GetScene().Time();
  // Nobody may tap: the computer's dice are shown but not tappable, and no arrow shows.
  EXPECT_TRUE(Game().DiceObject(1).ActiveSelf());
  for (int p = 0; p < 2; ++p) {
    EXPECT_FALSE(DiceTappable(p)) << "player " << p;
    EXPECT_FALSE(ArrowShown(p)) << "player " << p;
  }
  EXPECT_TRUE(ComputerThrowPending());
  EXPECT_EQ(Played("dice"), 1);

  Script(1, 2);
  // The person taps the computer's dice: nothing happens.
  TapOn(Game().DiceObject(1));
  EXPECT_EQ(Played("dice"), 1);
  EXPECT_EQ(engine->GetRandom().Pending("dice"), 2u);
  EXPECT_TRUE(Store().empty());

  engine->Advance(0.99);
  EXPECT_EQ(Played("dice"), 1);
  EXPECT_EQ(engine->GetRandom().Pending("dice"), 2u);
  ASSERT_TRUE(engine->RunUntil([&] { return Played("dice") == 2; }, 1));
  EXPECT_NEAR(GetScene().Time() - turnBegan, 1.0, 1e-9);
  EXPECT_EQ(engine->GetRandom().Pending("dice"), 0u);
  EXPECT_EQ(Store(), (std::vector<int>{1, 2}));  // one throw, not two
  EXPECT_FALSE(ComputerThrowPending());

  Settle();
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(Played("dice"), 2);
  EXPECT_FALSE(ComputerThrowPending());
  ExpectOffered(0);
}

TEST_F(TurnCycleTest, ComputerSeatsPickTheirMovesWithoutThePopUp) {
  Start(4, PlayerModeSelection::cpu);
  // Every computer has two tokens out, each able to use either die: a person would be asked.
  for (int p = 1; p < 4; ++p) {
    Place(p, 0, 10);
    Place(p, 1, 20);
  }
  Pass();
  ASSERT_EQ(Turn(), 1);
  for (int p = 1; p < 4; ++p) {
    Script(1, 3);
    engine->GetRandom().Script("pick", p % 2);      // for the 1
    engine->GetRandom().Script("pick", 1 - p % 2);  // for the 3
  }
  bool popUpSeen = false, highlightSeen = false;
  engine->RunUntil(
      [&] {
        popUpSeen |= Game().choiceDiceInMove->ActiveSelf();
        if (Turn() > 0)
          for (int t = 0; t < 4; ++t) highlightSeen |= Token(Turn(), t).isEligibleToRoted;
        return Turn() == 0 && !Busy();
      },
      60);
  EXPECT_FALSE(popUpSeen);
  EXPECT_FALSE(highlightSeen);
  EXPECT_FALSE(Game().choiceDiceInMove->ActiveSelf());
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(engine->GetRandom().Pending("pick"), 0u);
  EXPECT_EQ(engine->GetRandom().Pending("dice"), 0u);
  for (int p = 1; p < 4; ++p) {
    EXPECT_EQ(Token(p, 0).tokenLocalIndex + Token(p, 1).tokenLocalIndex, 10 + 20 + 4)
        << "player " << p;
    // Odd players gave the 1 to token 1 and the 3 to token 0; even players the other way.
    EXPECT_EQ(Token(p, 0).tokenLocalIndex, p % 2 ? 13 : 11) << "player " << p;
  }
  ExpectOffered(0);
  ExpectInvariants();
}

TEST_F(TurnCycleTest, SpendingADieDimsItAndABonusDimsNothing) {
  Start(4);
  Place(0, 0, 10);
  Place(3, 0, 33);  // cell 16, six cells ahead of player 0's token
  Throw(6, 2);
  EXPECT_EQ(DieAlpha(0, 0), 1.f);
  EXPECT_EQ(DieAlpha(0, 1), 1.f);
  TapToken(0, 0);
  ASSERT_TRUE(Game().choiceDiceInMove->ActiveSelf());
  TapPopUp(0);  // the 6
  EXPECT_EQ(DieAlpha(0, 0), 0.5f);
  EXPECT_EQ(DieAlpha(0, 1), 1.f);

  // The 6 lands on the opponent: the bonus 20 is played at once, and dims nothing.
  ASSERT_TRUE(engine->RunUntil([&] { return Token(3, 0).tokenLocalIndex == -1; }, 5));
  EXPECT_EQ(Store(), (std::vector<int>{2}));
  EXPECT_EQ(DieAlpha(0, 0), 0.5f);
  EXPECT_EQ(DieAlpha(0, 1), 1.f);

  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 38);
  EXPECT_EQ(DieAlpha(0, 1), 0.5f);  // the 2, spent last
  EXPECT_EQ(Turn(), 1);
}

TEST_F(TurnCycleTest, ThrowSoundsAndRollsBeforeShowingTheFaces) {
  Start(2);
  const DiceController& dice = Game().Dice(0);
  ASSERT_FALSE(dice.diceAnimationSprites.empty());
  Script(4, 6);
  TapOn(Game().DiceObject(0));
  EXPECT_EQ(Played("dice"), 1);
  EXPECT_FALSE(DiceTappable(0));  // no second throw while this one rolls

  // One frame every 0.05 s on both dice, looked at half-way through each frame.
  engine->Advance(0.025);
  for (size_t f = 0; f < dice.diceAnimationSprites.size(); ++f) {
    EXPECT_TRUE(DieShows(0, 0) == dice.diceAnimationSprites[f]) << "frame " << f;
    EXPECT_TRUE(DieShows(0, 1) == dice.diceAnimationSprites[f]) << "frame " << f;
    engine->Advance(0.05);
  }
  EXPECT_NEAR(0.05 * static_cast<double>(dice.diceAnimationSprites.size()), 0.3, 1e-9);
  EXPECT_TRUE(DieShows(0, 0) == dice.normalDiceSprites[3]);
  EXPECT_TRUE(DieShows(0, 1) == dice.normalDiceSprites[5]);
  EXPECT_EQ(Played("dice"), 1);
  // The throw itself still waits: the values are played only after 1.2 s.
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(Store(), (std::vector<int>{4, 6}));
  engine->Advance(0.9);
  EXPECT_EQ(Turn(), 1);
}

// Every command given to the table is kept in the game's command log, the refused ones not; the
// log replays to the table as it stands, and a new game starts a log of its own.
TEST_F(TurnCycleTest, TheGameKeepsTheCommandsItsTableCarriedOut) {
  Start(2);
  const CommandLog& log = Game().commandLog;
  EXPECT_EQ(log.seats, (PlayerList{Game().SeatOf(0), Game().SeatOf(1)}));
  EXPECT_EQ(log.colours, (PlayerList{Player(0).colour, Player(1).colour}));
  EXPECT_EQ(log.commands, (std::vector<Command>{Begin{}}));

  Pass();
  Game().Play(Choose{0, 5});           // refused: player 1 is to throw
  Game().Play(vorandel::Throw{7, 1});  // refused: no die shows 7
  Throw(5, 3);
  Settle();
  EXPECT_EQ(GetLog().Count("refused: the dice are to be thrown, not a move chosen"), 1);
  EXPECT_EQ(GetLog().Count("refused: a die shows 1 to 6"), 1);
  ASSERT_GE(log.commands.size(), 3u);
  EXPECT_EQ(log.commands[1], Command(vorandel::Throw{1, 2}));
  EXPECT_EQ(log.commands[2], Command(vorandel::Throw{5, 3}));
  Events events;
  const Replayed replayed = Replay(log, events);
  EXPECT_TRUE(replayed.Ok()) << replayed.error;
  EXPECT_EQ(replayed.table, Game().table);

  UiManager::instance->BackToMenu();
  EXPECT_EQ(Game().commandLog, CommandLog{});
  Start(4);
  EXPECT_EQ(Game().commandLog.seats.size(), 4u);
  EXPECT_EQ(Game().commandLog.commands, (std::vector<Command>{Begin{}}));
}

}  // namespace
}  // namespace vorandel
