// What the game's screens ask of a window's frames: none while nothing moves, frames while the
// offered tokens spin, a label that shows a stored change in the frame it is made, and a walk
// that keeps its pace however late the frames come.
#include <string>
#include <vector>

#include "../platform/late_window.h"
#include "../scene/game_fixture.h"
#include "platform/settings_store.h"

namespace vorandel {
namespace {

class WindowFramesTest : public GameFixture {
 protected:
  bool WindowBusy() { return WindowClock(GetScene(), 0).Busy(); }
  Text& CoinLabel() {
    return *GetScene().Find("Canvas/Main_Menu/Coins/Text")->GetComponent<Text>();
  }
};

TEST_F(WindowFramesTest, TheWindowSleepsOnTheMenuAndTheWaitingBoardButNotWhileTokensSpin) {
  engine->Advance(1);  // the services' first loads
  EXPECT_FALSE(WindowBusy()) << "the main menu";
  Start(2);
  Place(0, 0, 10);
  engine->Advance(1);
  EXPECT_FALSE(WindowBusy()) << "the board, waiting for a throw";
  Throw(3, 4);  // two dice for the one token out: it is offered, and spins
  ASSERT_TRUE(Token(0, 0).isEligibleToRoted);
  EXPECT_TRUE(WindowBusy()) << "an offered token spins";
}

// A reward that arrives late in a frame, after the components' Updates, shows in that frame: a
// window that sleeps afterwards draws it.
TEST_F(WindowFramesTest, AStoredRewardShowsOnTheCoinLabelInTheFrameItArrives) {
  engine->Advance(1);
  ASSERT_EQ(CoinLabel().GetText(), "0 coins");
  Recorder& reward = AddRecorded(GetScene().Root(), "Reward");
  engine->Step();
  reward.Invoke("reward", 0.5, [&] { engine->Settings().SetInt("coins", 250); });
  const uint64_t changes = GetScene().ChangeCount();
  GetScene().Frame(0.5);
  EXPECT_EQ(CoinLabel().GetText(), "250 coins");
  EXPECT_GT(GetScene().ChangeCount(), changes);
}

// A throw, a choice and a walk of seven cells, three for one die and four for the other, in a
// window whose frames all come late: each cell is reached 0.15 s after the one before on the
// window's clock, give or take one frame's lateness, however many cells came before.
TEST_F(WindowFramesTest, AWalkKeepsItsPaceOnAWindowWhoseFramesComeLate) {
  Start(2);
  Place(0, 0, 10);
  engine->Step();
  LateWindow window(GetScene(), kLateness);
  Input& input = GetScene().GetInput();
  auto tapOn = [&](GameObject& object) { input.QueueTap(ScreenPointOf(object, Screen())); };

  Script(3, 4);
  tapOn(Game().DiceObject(0));
  window.Turn();
  const double thrown = window.LastFrame();
  window.RunUntil([&] { return Token(0, 0).isEligibleToRoted; });
  EXPECT_NEAR(window.LastFrame() - thrown, 1.2 + kMostLate / 2, kMostLate / 2 + 1e-9);
  tapOn(Picture(0, 0));
  window.Turn();
  tapOn(*Game().choiceDiceInMove->Find("Canvas/Panel/Dice_One"));

  std::vector<double> reached;  // the window's time of each cell's first frame
  int at = Token(0, 0).tokenLocalIndex;
  window.RunUntil([&] {
    if (Token(0, 0).tokenLocalIndex != at) {
      at = Token(0, 0).tokenLocalIndex;
      reached.push_back(window.LastFrame());
    }
    return at == 17 && !Busy();
  });
  ASSERT_EQ(reached.size(), 7u);
  for (size_t k = 1; k < reached.size(); ++k) {
    const double late = reached[k] - (reached[0] + 0.15 * static_cast<double>(k));
    EXPECT_GE(late, -1e-9) << "cell " << k;
    EXPECT_LE(late, kMostLate + 1e-9) << "cell " << k;
  }
}

}  // namespace
}  // namespace vorandel
