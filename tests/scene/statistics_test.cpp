// The statistics: what the player's games add up to, kept with the settings, and their panel.
#include "shell/statistics.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <nlohmann/json.hpp>

#include "../platform/text_files.h"
#include "game_fixture.h"
#include "platform/settings_store.h"
#include "scene/saved_game.h"
#include "services/google_ads_plugin.h"

namespace vorandel {
namespace {

// Drives the shared Statistics instance through scripted throws and forced finishes, then checks
// its counters, the settings keys behind them and the texts and bars of the panel. Recording is
// switched on before each test, and a test that wants a game left out switches it off itself.
class StatisticsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Stats().recording = true;
  }
  Statistics& Stats() { return *Statistics::instance; }
  std::string PanelText(const std::string& path) {
    return UiManager::instance->statisticsPanel->Find(path)->GetComponent<Text>()->GetText();
  }
  // All but the last player finish, and the game is over.
  void FinishAllBut(int players) {
    // Tokens are put straight on the home cell and isWin is set by hand, so no throw is made and
    // the face counts stay as they were. With two players only seat 0 finishes.
    for (int p = 0; p < players - 1; ++p) {
      for (int t = 0; t < kTokensPerPlayer; ++t) Place(p, t, kHomeIndex);
      Player(p).isWin = true;
    }
    Game().WinnerDisaid();
    engine->Advance(1);
    ASSERT_TRUE(Game().IsGameOver());
  }
};

TEST_F(StatisticsTest, EveryThrownFaceCountsAndIsKeptWithTheSettings) {
  Start(2);
  Throw(3, 5);
  EXPECT_EQ(Stats().FaceCount(3), 1);
  EXPECT_EQ(Stats().FaceCount(5), 1);
  EXPECT_EQ(engine->Settings().GetInt("Stats_Face_3", 0), 0) << "a single throw is not yet written";
  Stats().Keep();
  EXPECT_EQ(engine->Settings().GetInt("Stats_Face_3", 0), 1);
  EXPECT_EQ(Stats().FaceCount(3), 1) << "kept once, counted once";
  Settle();
  Throw(4, 4);
  EXPECT_EQ(Stats().FaceCount(4), 2) << "doubles: both dice";
}

TEST_F(StatisticsTest, GamesCountByModeAndTheComputerGamesThePersonWon) {
  const struct {
    PlayerModeSelection mode;
    int players;
    int friends, played, won;
  } cases[] = {
      {PlayerModeSelection::local, 2, 1, 0, 0},
      {PlayerModeSelection::cpu, 2, 1, 1, 1},  // the person (first seat) finishes first
  };
  // The counters carry over from case to case, so the expected values are running totals: the
  // computer game must leave friends at 1 while played and won go from 0 to 1.
  for (const auto& c : cases) {
    Start(c.players, c.mode);
    FinishAllBut(c.players);
    EXPECT_EQ(Stats().PlayedWithFriends(), c.friends);
    EXPECT_EQ(Stats().PlayedAgainst(0), c.played);
    EXPECT_EQ(Stats().WonAgainst(0), c.won);
    UiManager::instance->Home();
    engine->Advance(1);
  }
  Stats().recording = false;  // as in simulated games
  Start(2, PlayerModeSelection::cpu);
  Throw(1, 2);
  FinishAllBut(2);
  // Still 1 from the loop above, although a second computer game has just ended; face 1 was thrown
  // only while recording was off.
  EXPECT_EQ(Stats().PlayedAgainst(0), 1);
  EXPECT_EQ(Stats().FaceCount(1), 0);
}

// A game counts as played once, from its first throw: left through the leave confirmation it
// counts (against the computer as not won, at its level); left before any throw it was never
// played; a kept game continued counts no second time (nor one the version before kept), unless
// an earlier version kept it, which counted games at their end only; played to its end it counts
// no second time either.
TEST_F(StatisticsTest, AGameCountsOnceFromItsFirstThrow) {
  const auto leave = [&] {
    UiManager::instance->BackToLobbyPanel();
    UiManager::instance->BackButtonOk();
    engine->Advance(1);
  };
  Start(2);
  Throw(1, 2);
  leave();
  EXPECT_EQ(Stats().PlayedWithFriends(), 1);
  Start(2);
  leave();
  EXPECT_EQ(Stats().PlayedWithFriends(), 1) << "a game nobody threw in";

  ComputerMode::instince->LevelSelect(ComputerLevel::Hard);
  Start(2, PlayerModeSelection::cpu);
  Throw(1, 2);
  leave();
  EXPECT_EQ(Stats().PlayedAgainst(2), 1);
  EXPECT_EQ(Stats().WonAgainst(2), 0);
  EXPECT_EQ(Stats().PlayedAgainst(0), 0);

  Start(4);
  Throw(1, 2);
  EXPECT_EQ(Stats().PlayedWithFriends(), 2);
  const nlohmann::json kept = SavedGame::instance->Capture();
  UiManager::instance->BackToMenu();  // as the game closed and opened again
  const std::filesystem::path file = engine->Settings().File().parent_path() / SavedGame::kFileName;
  // A game of friends kept by the version before, at the two-value pop-up; and the same game as
  // a version that counted games at their end only kept it.
  const nlohmann::json older = nlohmann::json::parse(
      ReadText(std::filesystem::path(VORANDEL_TEST_DATA) / "game-v1-two-values.save"));
  nlohmann::json uncounted = older;
  uncounted.erase("counted");
  const struct {
    const char* what;
    const nlohmann::json& file;
    int friends;
  } cases[] = {{"kept", kept, 2},
               {"kept by the version before", older, 2},
               {"kept before games counted at their first throw", uncounted, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(file, c.file.dump() + "\n");
    SavedGame::instance->KeepIn(file);
    ASSERT_TRUE(SavedGame::instance->Continue());
    Settle();
    if (Game().choiceDiceInMove->ActiveSelf()) {
      TapPopUp(0);
      Settle();
    }
    Throw(1, 2);
    leave();
    EXPECT_EQ(Stats().PlayedWithFriends(), c.friends);
  }

  Start(2);
  Throw(1, 2);
  FinishAllBut(2);
  EXPECT_EQ(Stats().PlayedWithFriends(), 4);
}

TEST_F(StatisticsTest, ThePanelShowsTheFiguresAndTheBackKeyClosesIt) {
  // Stored before the panel opens: 30 sixes and 10 ones make 40 dice, so face 6 shows 30 / 40 =
  // 75.0%.
  engine->Settings().SetInt("Stats_Face_6", 30);
  engine->Settings().SetInt("Stats_Face_1", 10);
  engine->Settings().SetInt("Stats_Played_Easy", 4);
  engine->Settings().SetInt("Stats_Won_Easy", 3);
  TapOn(*GetScene().Root().Find("Canvas/Main_Menu/Statistics"));
  engine->Advance(0.5);
  ASSERT_TRUE(UiManager::instance->statisticsPanel->ActiveSelf());
  EXPECT_EQ(PanelText("Level_Easy/Value"), "3 of 4 won (75.0%)");
  EXPECT_EQ(PanelText("Level_Hard/Value"), "No games yet");
  EXPECT_EQ(PanelText("Face_6/Value"), "30 (75.0%)");
  EXPECT_EQ(PanelText("Face_2/Value"), "0 (0.0%)");
  const auto bar = [&](int face) {
    return UiManager::instance->statisticsPanel->Find("Face_" + std::to_string(face) + "/Bar")
        ->GetComponent<RectTransform>()
        ->sizeDelta.x;
  };
  // Bars scale to the most frequent face, not to the total: 30 fills the width and 10 gets 10 / 30
  // of it.
  EXPECT_FLOAT_EQ(bar(6), Statistics::kBarWidth);
  EXPECT_FLOAT_EQ(bar(1), Statistics::kBarWidth / 3);
  GetScene().GetInput().QueueBack();
  engine->Advance(0.5);
  EXPECT_FALSE(UiManager::instance->statisticsPanel->ActiveSelf());
  EXPECT_TRUE(UiManager::instance->main_Menu->ActiveSelf());
}

// Two copies of the game on one folder, both counting die faces and earning coins at the same
// time: the file ends with every face and every coin of both.
TEST_F(StatisticsTest, TwoCopiesCountingAtOnceLoseNoFaceAndNoCoin) {
  constexpr int kThrows = 1200, kRewardEvery = 20, kCopies = 2;
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> copies;
  for (int c = 0; c < kCopies; ++c) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::alarm(60);
      ::close(start[1]);
      char go;
      [[maybe_unused]] const ssize_t n = ::read(start[0], &go, 1);  // both start at once
      for (int i = 0; i < kThrows; ++i) {
        Stats().Thrown(i % kDieFaces + 1, (i + 1) % kDieFaces + 1);
        if (i % kRewardEvery == 0) GoogleAdsPlugin::Instance->HandleUserEarnedReward({"coins", 10});
      }
      Stats().Keep();
      ::_exit(engine->Settings().Persistent() ? 0 : 1);
    }
    copies.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t pid : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  SettingsStore file(engine->Settings().File(), GetLog(), "settings 1");
  const int faces = kCopies * kThrows * 2 / kDieFaces;
  int lost = 0;
  for (int face = 1; face <= kDieFaces; ++face) {
    const int kept = file.GetInt("Stats_Face_" + std::to_string(face), 0);
    EXPECT_EQ(kept, faces) << "face " << face;
    lost += faces - kept;
  }
  const int coins = kCopies * (kThrows / kRewardEvery) * GoogleAdsPlugin::kRewardCoins;
  EXPECT_EQ(file.GetInt("coins", 0), coins);
  std::cerr << lost << " of " << faces * kDieFaces << " faces and "
            << coins - file.GetInt("coins", 0) << " of " << coins << " coins lost\n";
}

}  // namespace
}  // namespace vorandel
