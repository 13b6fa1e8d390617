// The program as a player or a tool runs it: a real process, its exit code and its output.
#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "program_runner.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

using ProgramTest = ProgramRunner;

// Ads would cover the board at the start of every game; these runs are about the board.
constexpr const char* kNoAds = "ads=0\n";

TEST_F(ProgramTest, HeadlessScriptWritesAScreenshotOfTheScene) {
  WriteSettings(kNoAds);
  const fs::path png = dir_ / "out.png";
  const Outcome r = Vorandel("--headless --seed 7 --script '" VORANDEL_TEST_DATA "/first_throw.txt' --screenshot '" +
                         png.string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["players"][0]["tokens"][0], (nlohmann::json{{"local", 3}, {"global", 3}}));
  EXPECT_EQ(state["turn_index"], 1);
  const std::string data = Slurp(png);
  ASSERT_GT(data.size(), 1000u);
  EXPECT_EQ(data.substr(1, 3), "PNG");
  // IHDR: width and height, big-endian, at bytes 16 and 20.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
  };
  EXPECT_EQ(be32(16), 720u);
  EXPECT_EQ(be32(20), 1280u);
}

TEST_F(ProgramTest, SameSeedSamePicture) {
  WriteSettings(kNoAds);
  const std::string script =
      Write("roll.txt", "tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Start\ntap Game_Play/Player_0/Dices\nwait 3\n")
          .string();
  ASSERT_EQ(Vorandel("--headless --seed 11 --script '" + script + "' --screenshot '" + (dir_ / "a.png").string() + "'").code, 0);
  ASSERT_EQ(Vorandel("--headless --seed 11 --script '" + script + "' --screenshot '" + (dir_ / "b.png").string() + "'").code, 0);
  EXPECT_EQ(Slurp(dir_ / "a.png"), Slurp(dir_ / "b.png"));
}

TEST_F(ProgramTest, BadInputIsRefusedWithItsLineAndExitCode2) {
  struct Case {
    std::string script, message;
  } cases[] = {
      {"tap Canvas/Main_Menu/Local\nwiat 1\n", "line 2:"},
      {"# fine\ndice 7 1\n", "line 2:"},
      {"tap Canvas/Nowhere\n", "line 1: tap: no object 'Canvas/Nowhere'"},
      {"type hello\n", "line 1: type: no text field has the focus"},
      {"tap Game_Play/Player_1/Dices\n", "line 1: tap: 'Game_Play/Player_1/Dices' is not shown"},
  };
  for (const Case& c : cases) {
    const Outcome r = Vorandel("--headless --script '" + Write("s.txt", c.script).string() + "'");
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave: " << r.err;
  }
}

#ifdef VORANDEL_SANITIZED
constexpr const char* kSimulatedGames = "100";  // unoptimised: the same check, shorter
#else
constexpr const char* kSimulatedGames = "1000";
#endif

// Everything but the last line (games per second) follows from the seed.
std::string WithoutSpeed(const std::string& summary) {
  const size_t last = summary.rfind("games per second: ");
  return last == std::string::npos ? summary : summary.substr(0, last);
}

TEST_F(ProgramTest, SimulateSummarisesAndTheSameSeedGivesTheSameGames) {
  const std::string args = std::string("--simulate ") + kSimulatedGames + " --players 4 --seed 7";
  const Outcome a = Vorandel(args), b = Vorandel(args);
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(a.out.rfind(std::string("games: ") + kSimulatedGames + " (4 players, local mode", 0), 0u) << a.out;
  for (const char* line : {"throws per game: ", "  seat 0:", "  seat 3:", "games per second: "})
    EXPECT_NE(a.out.find(line), std::string::npos) << line << " in " << a.out;
  EXPECT_EQ(WithoutSpeed(a.out), WithoutSpeed(b.out));
  EXPECT_NE(WithoutSpeed(Vorandel("--simulate 20 --players 4 --seed 8").out),
            WithoutSpeed(Vorandel("--simulate 20 --players 4 --seed 7").out));
  EXPECT_EQ(Vorandel("--simulate 5 --mode cpu --players 3").code, 2);
}

TEST_F(ProgramTest, BadOptionsAndHelp) {
  Outcome r = Vorandel("--players");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--help"), std::string::npos);
  r = Vorandel("--headless --script '" + (dir_ / "missing.txt").string() + "'");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("missing.txt"), std::string::npos);
  r = Vorandel("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("--headless"), std::string::npos);
}

TEST_F(ProgramTest, NoDisplayIsOneClearLineNotACrash) {
  // Without a display SDL would quietly fall back to a window that shows nowhere.
  const Outcome r = Vorandel("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("vorandel: no display available"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // A display that is named but cannot be reached says the same.
  const Outcome dead = Vorandel("", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:5999");
  EXPECT_EQ(dead.code, 1);
  EXPECT_NE(dead.err.find("vorandel: no display available"), std::string::npos) << dead.err;
}

}  // namespace
}  // namespace vorandel
