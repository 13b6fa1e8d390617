// Once the game is over nothing more can be thrown, though the board stays on screen.
#include "game_fixture.h"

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

}  // namespace
}  // namespace vorandel
