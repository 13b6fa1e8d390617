// A monkey's failure comes with a script that plays it again to the same failure.
#include "app/monkey.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/program.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "rules/game_play_manager.h"
#include "scene/game_scene.h"

namespace vorandel {
namespace {

// Breaks a rule of the game whenever a game runs in a game opened again: a fault that shows only
// after the monkey's taps, a restart and a game started or continued.
class Saboteur : public Component {
 public:
  explicit Saboteur(int opened) : opened_(opened) { SetUpdatingAlong(true); }

 protected:
  void Update(float) override {
    GamePlayManager* game = GamePlayManager::instance;
    if (opened_ < 2 || !game || !game->IsGameRunning()) return;
    std::vector<int>& store = game->diceStoreInList;
    if (std::find(store.begin(), store.end(), 99) == store.end()) store.push_back(99);
  }

 private:
  int opened_;
};

class MonkeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vorandel-monkey-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "first");
    std::filesystem::create_directories(dir_ / "again");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the program in this process on the game with the saboteur in it, settings in `folder`.
  int Run(std::vector<std::string> args, const std::filesystem::path& folder, std::string& err) {
    int opened = 0;
    const SceneBuilder build = [&opened](Scene& scene) {
      SceneHooks hooks = BuildGameScene(scene);
      scene.Root().AddChild("Saboteur").AddComponent<Saboteur>(++opened);
      return hooks;
    };
    args.insert(args.begin(), {"vorandel", "--headless", "--settings-dir", folder.string()});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, errors;
    const int code = RunProgram(static_cast<int>(argv.size()), argv.data(), build, out, errors);
    err = errors.str();
    return code;
  }

  // "line N: what failed", as both the monkey and the script runner report it.
  static std::string Failure(const std::string& err) {
    const size_t at = err.find("line ");
    return at == std::string::npos ? "" : err.substr(at, err.find('\n', at) - at);
  }

  std::filesystem::path dir_;
};

TEST_F(MonkeyTest, AFailureIsWrittenAsAScriptThatReplaysToTheSameFailure) {
  const std::filesystem::path script = dir_ / "events.txt";
  std::string err;
  ASSERT_EQ(Run({"--seed", "3", "--monkey", "20000", "--monkey-script", script.string()},
                dir_ / "first", err),
            1)
      << err;
  const std::string failure = Failure(err);
  EXPECT_NE(failure.find("the game rests with its rules broken: dice store holds 99"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("failed: " + failure), std::string::npos) << err;
  EXPECT_NE(err.find("--script"), std::string::npos) << err;  // how to play it again

  std::ifstream in(script);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_NE(written.str().find("\nrestart\n"), std::string::npos);

  ASSERT_EQ(Run({"--seed", "3", "--script", script.string()}, dir_ / "again", err), 1) << err;
  EXPECT_EQ(Failure(err), failure) << err;
}

}  // namespace
}  // namespace vorandel
