// The game's pace: the settings panel's speed divides every timing of the table by 1, 2 or 4.
#include <nlohmann/json.hpp>

#include "../platform/text_files.h"
#include "game_fixture.h"
#include "scene/saved_game.h"
#include "shell/ui_manager.h"

namespace vorandel {
namespace {

class PaceTest : public GameFixture {
 protected:
  // The settings panel open, then a tap on one of its speed buttons.
  void ChoosePace(const char* name) {
    UiManager::instance->Setting();
    engine->Advance(0.5);
    TapOn(*GetScene().Root().Find(std::string("Canvas/Setting_Panel/Speed/") + name));
    UiManager::instance->SettingPanelOff();
    engine->Advance(0.5);
  }
};

TEST_F(PaceTest, EachSpeedDividesTheTablesTimings) {
  const struct {
    const char* button;
    int pace;
  } cases[] = {{"Normal", kPaceNormal}, {"Fast", kPaceFast}, {"Very_Fast", kPaceVeryFast}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ChoosePace(c.button);
    EXPECT_EQ(engine->Settings().GetInt("Pace", 0), c.pace);
    Start(2, PlayerModeSelection::cpu);
    // A 5 and a 6: out of the nest and six cells on. The throw (1.2 s), the pause after leaving
    // the nest (0.1 s) and the walk (6 x 0.15 s) take 2.2 s at the normal pace.
    Script(5, 6);
    const double tapped = GetScene().Time();
    TapOn(Game().DiceObject(Turn()));
    engine->RunUntil([&] { return Turn() == 1; }, 10);
    EXPECT_NEAR(GetScene().Time() - tapped, 2.2 / c.pace, 1e-6);
    // The computer throws after its delay, divided too.
    const double passed = GetScene().Time();
    Script(1, 2);
    engine->RunUntil([&] { return Game().diceStoreInList.size() == 2; }, 10);
    EXPECT_NEAR(GetScene().Time() - passed, kComputerThrowDelay / c.pace, 1e-6);
    UiManager::instance->Home();
    engine->Advance(1);
  }
}

TEST_F(PaceTest, AStoredPaceThatIsNoChoicePlaysAtTheNormalPace) {
  engine->Settings().SetInt("Pace", 3);
  EXPECT_EQ(UiManager::instance->Pace(), kPaceNormal);
  ChoosePace("Very_Fast");
  EXPECT_EQ(Game().pace, kPaceVeryFast);
  EXPECT_TRUE(GetScene().Root().Find("Canvas/Setting_Panel/Speed/Very_Fast/Chosen")->ActiveSelf());
  EXPECT_FALSE(GetScene().Root().Find("Canvas/Setting_Panel/Speed/Normal/Chosen")->ActiveSelf());
}

// Once the person has finished a game against three computer seats, a fast pace plays the rest
// out at once and shows the winner list; the normal pace lets the computers play on in sight.
TEST_F(PaceTest, AFastPacePlaysOutTheComputersGameOnceThePersonHasFinished) {
  for (const bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "normal");
    ChoosePace(fast ? "Fast" : "Normal");
    Start(4, PlayerModeSelection::cpu);
    for (int t = 0; t < 3; ++t) Place(0, t, 71);
    Place(0, 3, 68);
    Throw(3, 3);  // the last token home: the person has finished first
    engine->RunUntil([&] { return Player(0).isWin; }, 10);
    engine->Advance(1);  // the turn passes to the computers
    EXPECT_EQ(Game().IsGameOver(), fast);
    EXPECT_EQ(UiManager::instance->winnerPanel->ActiveSelf(), fast);
    if (fast) {
      EXPECT_EQ(Game().winnerPlayerIndex.size(), 3u);
      EXPECT_EQ(Game().winnerPlayerIndex.front(), 0);
      ExpectInvariants();
    }
    UiManager::instance->Home();
    engine->Advance(1);
  }
}

class PaceFromSettingsTest : public GameFixture {
 protected:
  // The game opened again on a settings file that holds `text`, as a player starts it.
  void Reopen(const std::string& text) {
    const std::filesystem::path settings = engine->Settings().File();
    engine.reset();
    phone.reset();
    WriteText(settings, text);
    std::string error;
    engine = Engine::Create(EngineConfig::Quiet(settings), error);
    ASSERT_NE(engine, nullptr) << error;
    engine->GetLog().SetCapture(true);
    phone = PhoneServices::Local(GetScene());
    engine->Build([](Scene& s) { BuildGameScene(s); });
    engine->Step();
  }
};

// The pace in the settings file holds from the start: for a new game, and for a continued game
// (one this version kept, which keeps no pace, and one the version before kept, which kept the
// normal pace it was played at), which, once the person has finished, is played out at once.
TEST_F(PaceFromSettingsTest, TheStoredPaceHoldsForNewAndContinuedGames) {
  const nlohmann::json older =
      nlohmann::json::parse(ReadText(std::filesystem::path(VORANDEL_TEST_DATA) / "game-v1.save"));
  ASSERT_EQ(older["pace"], kPaceNormal);
  for (const int pace : {kPaceFast, kPaceVeryFast}) {
    SCOPED_TRACE(pace);
    Reopen("ads=0\nPace=" + std::to_string(pace) + "\n");
    Start(4, PlayerModeSelection::cpu);
    Script(5, 6);  // out of the nest and on: 2.2 s at the normal pace
    const double tapped = GetScene().Time();
    TapOn(Game().DiceObject(Turn()));
    engine->RunUntil([&] { return Turn() == 1; }, 10);
    EXPECT_NEAR(GetScene().Time() - tapped, 2.2 / pace, 1e-6);
    Settle();  // the computers' turns, to the person's next throw
    const nlohmann::json kept = SavedGame::instance->Capture();
    EXPECT_FALSE(kept.contains("pace"));

    for (const nlohmann::json* file : {&kept, &older}) {
      SCOPED_TRACE(file == &kept ? "kept" : "kept by the version before");
      UiManager::instance->BackToMenu();
      const std::filesystem::path path =
          engine->Settings().File().parent_path() / SavedGame::kFileName;
      WriteText(path, file->dump() + "\n");
      SavedGame::instance->KeepIn(path);
      ASSERT_TRUE(SavedGame::instance->Continue());
      EXPECT_EQ(Game().pace, pace);
      for (int t = 0; t < 3; ++t) Place(0, t, kHomeIndex);
      Place(0, 3, kHomeIndex - 3);
      Throw(3, 3);  // the last token home
      engine->RunUntil([&] { return Player(0).isWin; }, 10);
      engine->Advance(1);
      EXPECT_TRUE(Game().IsGameOver()) << "the computers' game is played out at once";
      EXPECT_TRUE(UiManager::instance->winnerPanel->ActiveSelf());
      ExpectInvariants();
    }
  }
}

}  // namespace
}  // namespace vorandel
