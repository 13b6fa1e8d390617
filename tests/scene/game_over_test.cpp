// Once the game is over nothing more can be thrown, though the board stays on screen.
#include "game_fixture.h"
#include "scene/state_dump.h"

namespace vorandel {
namespace {

using GameOverTest = GameFixture;

TEST_F(GameOverTest, NobodyCanThrowUnderTheWinnerList) {
  Start(2);
  // Player 0 has three tokens home and the last one two cells before; the 2 brings it home.
  for (int t = 0; t < 3; ++t) Place(0, t, 71);
  Place(0, 3, 69);
  Throw(1, 2);
  TapToken(0, 3);
  TapPopUp(1);
  Settle();
  ASSERT_TRUE(Game().IsGameOver());
  EXPECT_TRUE(UiManager::instance->winnerPanel->ActiveSelf());
  for (int p = 0; p < 2; ++p) {
    EXPECT_FALSE(Game().DiceObject(p).GetComponent<TapArea>()->Enabled()) << p;
    EXPECT_FALSE(Player(p).myProfile->Find("Arrow_Turn_Indicator")->ActiveSelf()) << p;
  }
  const auto logged = GetLog().Lines().size();
  TapOn(Game().DiceObject(1));
  engine->Advance(5);
  EXPECT_EQ(GetLog().Lines().size(), logged);
  EXPECT_TRUE(Store().empty() || Game().IsGameOver());
  EXPECT_FALSE(GetScene().GetScheduler().IsInvoking(Game(), "TurnInvok"));
}

// "Play again" on the winner list starts the same table: the same names, seats and colours, a new
// game from the nests, the first seat to throw.
TEST_F(GameOverTest, PlayAgainStartsTheSameTableAfresh) {
  const struct {
    PlayerModeSelection mode;
    int players;
  } cases[] = {{PlayerModeSelection::local, 3}, {PlayerModeSelection::cpu, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    StartNamed(c.players, c.mode, {"Ana", "Bo", "Cy", nullptr});
    const nlohmann::json before = DumpGameState()["players"];
    // All but the last player finish.
    for (int p = 0; p < c.players - 1; ++p) {
      for (int t = 0; t < 4; ++t) Place(p, t, 71);
      Player(p).isWin = true;
    }
    Game().WinnerDisaid();
    engine->Advance(1);
    ASSERT_TRUE(Game().IsGameOver());
    ASSERT_TRUE(UiManager::instance->winnerPanel->ActiveSelf());

    TapOn(*UiManager::instance->winnerPanel->Find("Play_Again"));
    engine->Advance(1);
    const nlohmann::json after = DumpGameState();
    EXPECT_EQ(after["players"], before);
    EXPECT_EQ(after["turn_index"], 0);
    EXPECT_TRUE(after["winners"].empty());
    EXPECT_FALSE(UiManager::instance->winnerPanel->ActiveSelf());
    EXPECT_TRUE(Game().IsGameRunning());
    ExpectInvariants();
    UiManager::instance->Home();
    engine->Advance(1);
  }
}

}  // namespace
}  // namespace vorandel
