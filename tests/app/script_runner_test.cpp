// Scripts driving the demo scene in process: taps by path, typing, scripted dice.
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/script.h"
#include "demo_scene.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {

using namespace vorandel;

// Each test gets its own engine holding the demo scene. hooks_ is filled inside the Build callback
// and later handed to RunScript, so Run works only once SetUp has built the scene.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine_ = Engine::Create(
        EngineConfig::Quiet(
            std::filesystem::temp_directory_path() / "vorandel-script-runner" / "settings.txt", 3),
        error);
    ASSERT_TRUE(engine_) << error;
    engine_->Build([&](Scene& s) { hooks_ = BuildDemoScene(s); });
  }

  // Parses and runs in one go, and is true only for kDone. A parse error fails the test through
  // EXPECT and never reaches the caller's error, which RunScript alone fills.
  bool Run(std::string_view script, std::string& error) {
    const ScriptParse parsed = ParseScript(script);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out;
    return RunScript(*engine_, parsed.events, hooks_, out, error) == ScriptResult::kDone;
  }

  // Neither lookup is checked for null, so the path must exist and its object must carry a Text.
  std::string Label(const char* path) {
    return engine_->GetScene().Find(path)->GetComponent<Text>()->GetText();
  }

  std::unique_ptr<Engine> engine_;
  SceneHooks hooks_;
};

TEST_F(ScriptRunnerTest, TapsTypesAndRollsTheScriptedDice) {
  std::string error;
  // The dice line has to come before the roll tap, because it sets the throw that the tap then
  // shows.
  ASSERT_TRUE(Run("tap Canvas/Name\ntype Zoë\ndice 6 2\ntap Canvas/Roll\n", error)) << error;
  EXPECT_EQ(Label("Canvas/Result"), "Zoë rolled 6 and 2");
  // The roll button took the focus away from the field: no caret, no placeholder.
  EXPECT_EQ(Label("Canvas/Name/Text"), "Zoë");
  EXPECT_FALSE(engine_->GetScene().Find("Canvas/Name/Placeholder")->ActiveSelf());
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstEventThatCannotHappen) {
  engine_->GetScene().Find("Canvas/Roll")->SetActive(false);
  std::string error;
  EXPECT_FALSE(Run("wait 1\ntap Canvas/Roll\ntap Canvas/Name\n", error));
  EXPECT_EQ(error, "line 2: tap: 'Canvas/Roll' is not shown");
  EXPECT_FALSE(engine_->GetScene().GetInput().Focused());  // line 3 never ran
  // The same engine takes a second script after the failed one, and its lines count from 1 again.
  EXPECT_FALSE(Run("tap-at 5000 10\n", error));
  EXPECT_NE(error.find("line 1: tap-at: the point lies outside"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AnExceptionInTheGameFailsItsLine) {
  engine_->GetScene().Find("Canvas/Roll")->GetComponent<Button>()->SetOnClick([] {
    throw std::runtime_error("the dice fell off the table");
  });
  std::string error;
  std::ostringstream out;
  const ScriptParse parsed = ParseScript("wait 1\ntap Canvas/Roll\nwait 1\n");
  EXPECT_EQ(RunScript(*engine_, parsed.events, hooks_, out, error), ScriptResult::kCheckFailed);
  EXPECT_EQ(error, "line 2: the game failed: the dice fell off the table");
  // The engine still takes a script after the throw. Run expects no parse error, so the refusal of
  // restart comes from RunScript and not from the parser.
  EXPECT_FALSE(Run("restart\n", error));
  EXPECT_EQ(error, "line 1: restart: this run cannot close and reopen the game");
}

}  // namespace
