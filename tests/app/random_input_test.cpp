// Whatever a player does to the scene, it survives: random taps, keys, typing and waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "demo_scene.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/utf8.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"
#include "scene/game_scene.h"
#include "scene/menu_driver.h"
#include "services/phone_services.h"

namespace {

using namespace vorandel;

TEST(RandomInputTest, TheSceneSurvivesAnythingAPlayerDoes) {
  std::string error;
  auto engine = Engine::Create(
      EngineConfig::Quiet(
          std::filesystem::temp_directory_path() / "vorandel-random-input" / "settings.txt", 5),
      error);
  ASSERT_TRUE(engine) << error;
  engine->Build([](Scene& s) { BuildDemoScene(s); });
  Scene& scene = engine->GetScene();
  Input& input = scene.GetInput();
  const Size screen = engine->GetDevice().ScreenSize();
  auto* field = scene.Find("Canvas/Name")->GetComponent<InputField>();
  auto* result = scene.Find("Canvas/Result")->GetComponent<Text>();

  const std::string typed[] = {
      "a", "Zoë", "😀", "\t", "\n", "\x1b", "\xff", "\xc3", "long name here", "#"};
  const char* paths[] = {"Canvas/Name", "Canvas/Roll", "Canvas/Title", "Board", "Dice_1"};
  std::mt19937 rng(12345);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 3000; ++step) {
    switch (pick(8)) {
      case 0:
        input.QueueTap(
            {static_cast<float>(pick(screen.width)), static_cast<float>(pick(screen.height))});
        break;
      case 1:
        input.QueueTap(ScreenPointOf(*scene.Find(paths[pick(5)]), screen));
        break;
      case 2:
        input.QueueBack();
        break;
      case 3:
        input.QueueText(typed[pick(10)]);
        break;
      case 4:
        input.QueueKey(pick(2) ? Key::Backspace : Key::Enter);
        break;
      case 5:
        input.QueueScroll({360, 640}, static_cast<float>(pick(400) - 200));
        break;
      case 6:
        engine->Advance(pick(2000) / 1000.0);
        break;
      default:
        if (pick(20) == 0) {  // now and then a whole frame of many events at once
          for (int i = 0; i < 10; ++i)
            input.QueueTap(ScreenPointOf(*scene.Find("Canvas/Roll"), screen));
        }
        break;
    }
    engine->Step();
    size_t length = 0;
    ASSERT_TRUE(Utf8Length(field->GetText(), length)) << "step " << step;
    ASSERT_LE(length, 16u) << "step " << step;
    ASSERT_EQ(field->GetText().find_first_of("\t\n\x1b"), std::string::npos) << "step " << step;
    ASSERT_FALSE(result->GetText().empty());
  }
  EXPECT_NE(result->GetText().find("rolled"), std::string::npos);  // the button was reached
}

// The game under random taps on its dice, tokens and pop-up, anywhere on the screen, back keys
// and waits, game after game: it never breaks a rule it rests on.
TEST(RandomInputTest, TheGameSurvivesRandomPlay) {
  std::string error;
  std::unique_ptr<PhoneServices> phone;  // outlives the engine, as in the program
  auto engine = Engine::Create(
      EngineConfig::Quiet(
          std::filesystem::temp_directory_path() / "vorandel-random-game" / "settings.txt", 9),
      error);
  ASSERT_TRUE(engine) << error;
  phone = PhoneServices::Local(engine->GetScene());
  engine->Build([](Scene& s) { BuildGameScene(s); });
  engine->Step();
  Scene& scene = engine->GetScene();
  Input& input = scene.GetInput();
  const Size screen = engine->GetDevice().ScreenSize();
  GamePlayManager& game = *GamePlayManager::instance;

  std::mt19937 rng(777);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const PlayerModeSelection modes[] = {PlayerModeSelection::local, PlayerModeSelection::cpu};
  int gamesStarted = 0, moves = 0;
  game.onRulesEvent = [&](const Event& e) { moves += e.kind == EventKind::Move; };
  for (int step = 0; step < 20000; ++step) {
    if (!game.IsGameRunning() || game.IsGameOver() ||
        pick(3000) == 0) {  // now and then leave mid-game
      LeaveToMenu();
      const PlayerModeSelection mode = modes[pick(2)];
      PlayFromMenu(mode, mode == PlayerModeSelection::cpu ? 2 + 2 * pick(2) : 2 + pick(3), pick(4));
      ++gamesStarted;
    }
    switch (pick(6)) {
      case 0:
        input.QueueTap(
            {static_cast<float>(pick(screen.width)), static_cast<float>(pick(screen.height))});
        break;
      case 1:
        input.QueueTap(ScreenPointOf(game.DiceObject(pick(game.SeatedCount())), screen));
        break;
      case 2: {
        const int p = pick(game.SeatedCount()), t = pick(4);
        input.QueueTap(ScreenPointOf(*game.TokenObject(p, t).GetChild(0), screen));
        break;
      }
      case 3:
        for (const char* path : {"Canvas/Panel/Dice_One", "Canvas/Panel/Dice_Two", "Canvas/Button"})
          if (pick(3) == 0)
            input.QueueTap(ScreenPointOf(*game.choiceDiceInMove->Find(path), screen));
        break;
      case 4:
        input.QueueBack();
        break;
      default:
        engine->Advance(pick(1500) / 1000.0);
        break;
    }
    engine->Step();
    // The rules hold whenever the game rests; a token mid-walk may pass over its own.
    if (scene.GetScheduler().NextDeadline() == Scheduler::kNever)
      for (const std::string& broken : CheckInvariants(game))
        FAIL() << "step " << step << ": " << broken;
  }
  EXPECT_GT(gamesStarted, 2);
  EXPECT_GT(moves, 100);  // the taps did play, though back keys keep opening the menus' dialogs
}

}  // namespace
