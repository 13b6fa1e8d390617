// The monkey through the real program: random play that passes, and a script's restart that
// continues the game kept.
#include <nlohmann/json.hpp>
#include <string>

#include "../app/program_runner.h"

namespace vorandel {
namespace {

class MonkeyRunTest : public ProgramRunner {};

TEST_F(MonkeyRunTest, AShortRunPassesAndCleansUpAfterItself) {
  for (const std::string seed : {"1", "2"}) {
    SCOPED_TRACE(seed);
    const Outcome run = Vorandel("--headless --monkey 3000 --seed " + seed);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("monkey: 3000 events, seed " + seed + ": ")) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;  // one line
    EXPECT_NE(run.out.find("screens seen"), std::string::npos) << run.out;
    // The script of the events, named at the start, goes once the run has passed.
    const size_t from = run.err.find('\''), to = run.err.rfind('\'');
    ASSERT_LT(from, to) << run.err;
    EXPECT_FALSE(std::filesystem::exists(run.err.substr(from + 1, to - from - 1))) << run.err;
  }
}

TEST_F(MonkeyRunTest, ARestartInAScriptContinuesTheGameKept) {
  WriteSettings("ads=0\n");
  const auto script = Write("restart.txt",
                            "tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Two\n"
                            "tap Canvas/Local_Mode/Start\nwait 1\nsize 1280x720\nrestart\n"
                            "tap Canvas/Main_Menu/Continue\nwait 1\n");
  const Outcome run =
      Vorandel("--headless --seed 4 --dump-state --script '" + script.string() + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json state = nlohmann::json::parse(run.out);
  EXPECT_EQ(state["players"].size(), 2u) << run.out;
  EXPECT_NE(state["panels"].dump().find("Game_Play"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vorandel
