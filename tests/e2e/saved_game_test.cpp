// A game kept across runs of the real program: written where it waits, taken up again through
// the menu's Continue, and a file that cannot be played from set aside with a notice.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../app/program_runner.h"
#include "../platform/faults.h"

namespace vorandel {
namespace {

using nlohmann::json;

const std::string kStartLocal =
    "tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Four\ntap Canvas/Local_Mode/Start\nwait 1\n";
const std::string kStartComputer =
    "tap Canvas/Main_Menu/Computer\ntap Canvas/Computer_Mode/Start\nwait 1\n";
const std::string kIdle = "wait 0.1\n";
const std::string kContinue = "tap Canvas/Main_Menu/Continue\nwait 0.1\n";
// The person's part of a turn, whatever it offers: throw, ring a token, move it, take value 1.
const std::string kPersonTurn =
    "key space\nwait 2\nkey tab\nkey enter\nkey 1\nwait 2\nkey tab\nkey enter\nkey 1\nwait 4\n";

// Player 1 brings a token out and moves it on; the three others cannot move; then player 1
// throws 3 and 4, which that token may use either way: it is offered.
std::string TokenOffered() {
  std::string s = kStartLocal + "dice 5 1\nkey space\nwait 3\n";
  for (int p = 0; p < 3; ++p) s += "dice 1 2\nkey space\nwait 3\n";
  return s + "dice 3 4\nkey space\nwait 3\n";
}

class SavedGameTest : public ProgramRunner {
 protected:
  void SetUp() override {
    ProgramRunner::SetUp();
    WriteSettings("ads=0\n");  // no ad card over the board as a game starts
  }
  std::filesystem::path SaveFile() const { return dir_ / "game.save"; }

  // Runs `script` headless with its settings in `folder` and gives every state dumped, the one
  // at the end last.
  static std::vector<json> RunIn(const std::filesystem::path& folder, const std::string& script,
                                 int seed = 5) {
    std::ofstream(folder / "script.txt") << script;
    const std::string cmd = "'" VORANDEL_BINARY "' --headless --seed " + std::to_string(seed) +
                            " --dump-state --settings-dir '" + folder.string() + "' --script '" +
                            (folder / "script.txt").string() + "' >'" +
                            (folder / "stdout").string() + "' 2>'" + (folder / "stderr").string() +
                            "' </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Slurp(folder / "stderr") << "\nscript:\n"
        << script;
    std::vector<json> dumps;
    std::istringstream lines(Slurp(folder / "stdout"));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) dumps.push_back(json::parse(line));
    if (dumps.empty()) dumps.push_back(nullptr);
    return dumps;
  }
  std::vector<json> Run(const std::string& script, int seed = 5) {
    return RunIn(dir_, script, seed);
  }

  // A run of the program on `folder` whose output and errors come through a pipe, which no fault
  // of the folder's file system can stop, killed if it hangs.
  struct Launched {
    int code = -1;    // -1: killed by a signal
    long peakKb = 0;  // its most memory; this process's own as it forked counts too
    std::vector<json> dumps;
    std::vector<std::string> errors;
  };
  static Launched Launch(const std::filesystem::path& folder, const std::filesystem::path& script,
                         const std::filesystem::path& program = VORANDEL_BINARY) {
    const std::string settings = folder.string(), scriptFile = script.string();
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(channel[1], 1);
      ::dup2(channel[1], 2);
      ::close(channel[0]);
      ::close(channel[1]);
      ::alarm(120);  // a hang dies of SIGALRM
      ::execl(program.c_str(), program.c_str(), "--headless", "--seed", "5", "--dump-state",
              "--settings-dir", settings.c_str(), "--script", scriptFile.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(channel[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      output.append(buffer, static_cast<size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Launched l;
    l.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    l.peakKb = usage.ru_maxrss;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("{")) {
        l.dumps.push_back(json::parse(line, nullptr, false));
      } else if (!line.empty()) {
        l.errors.push_back(line);
      }
    }
    return l;
  }
  // Why this process cannot run `program` (a skip), or nothing when it can.
  static std::string CannotRun(const std::filesystem::path& program) {
    if (::access(program.c_str(), X_OK) == 0) return {};
    return std::string(kSkipped) + "this user cannot run " + program.string() + " (" +
           std::strerror(errno) + ")";
  }
  static bool Shows(const json& state, const std::string& panel) {
    for (const auto& p : state["panels"])
      if (p == panel) return true;
    return false;
  }
  static bool OffersContinue(const json& state) {
    return state["screen"]["buttons"].contains("Canvas/Main_Menu/Continue");
  }
  // The numbers of a kept game's table line `key` ("turn", "tokens0", ...).
  static std::vector<int> TableField(const json& kept, const std::string& key) {
    for (const json& line : kept["table"]) {
      std::istringstream words(line.get<std::string>());
      std::string word;
      if (!(words >> word) || word != key) continue;
      std::vector<int> values;
      for (int v = 0; words >> v;) values.push_back(v);
      return values;
    }
    ADD_FAILURE() << "no table line " << key << " in " << kept.dump();
    return {};
  }
  // The same game with its table line `key` holding `values` instead.
  static json WithTableLine(json kept, const std::string& key, const std::string& values) {
    for (json& line : kept["table"])
      if (line.get<std::string>().starts_with(key + " ")) line = key + " " + values;
    return kept;
  }

  // Continuing in a new run shows the game as it was dumped when the run before ended, and the
  // first wait of the continued game writes exactly the file it was continued from.
  void ExpectContinued(const json& before) {
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    const std::string kept = Slurp(SaveFile());
    const std::vector<json> after = Run(kContinue);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), before);
    EXPECT_EQ(Slurp(SaveFile()), kept);
  }
};

TEST_F(SavedGameTest, ContinueShowsTheGameWhereItWaited) {
  struct Case {
    const char* what;
    std::string script;
    const char* popUp;  // shown as the game waits, or null
  };
  const std::vector<Case> cases{
      {"a person's throw", kStartLocal + "dice 5 3\nkey space\nwait 3\n", nullptr},
      {"a token offered", TokenOffered(), nullptr},
      {"the two-value pop-up", TokenOffered() + "key tab\nkey enter\nwait 1\n", "Choice_Dice"},
      {"a computer game", kStartComputer + kPersonTurn + kPersonTurn + "wait 20\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(SaveFile());
    const std::vector<json> played = Run(c.script);
    ASSERT_FALSE(played.empty());
    if (c.popUp) {
      EXPECT_TRUE(Shows(played.back(), c.popUp));
    }
    ExpectContinued(played.back());
  }
}

// The files that games of the version before kept (tests/data), at a computer game's throw
// and at the two-value pop-up: continued, each shows what that version showed and plays on by
// the same rules (the computer's Normal seats choosing as this version's levels do), and is kept
// again in this version's form.
TEST_F(SavedGameTest, AGameKeptByTheVersionBeforeContinuesAsItDid) {
  using Tokens = std::vector<std::vector<int>>;
  const auto locals = [](const json& state) {
    Tokens tokens;
    for (const json& player : state["players"]) {
      tokens.emplace_back();
      for (const json& token : player["tokens"]) tokens.back().push_back(token["local"]);
    }
    return tokens;
  };
  struct Case {
    const char* file;
    std::string then;  // played on after Continue
    Tokens shown, after;
    bool popUp;
    int turnAfter;
  };
  const std::vector<Case> cases{
      {"game-v1.save",
       kPersonTurn + "wait 20\n",
       {{11, 0, -1, -1}, {15, 12, 0, 0}, {16, 15, 40, 16}, {71, 32, 12, 13}},
       {{14, 4, -1, -1}, {25, 12, 0, 0}, {26, 16, 45, 16}, {71, 32, 12, 18}},
       false,
       0},
      {"game-v1-two-values.save",
       "key 1\nwait 3\ndice 2 2\nkey space\nwait 3\n",
       {{1, -1, -1, -1}, {-1, -1, -1, -1}, {6, -1, -1, -1}},
       {{8, -1, -1, -1}, {-1, -1, -1, -1}, {6, -1, -1, -1}},
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string older = Slurp(std::filesystem::path(VORANDEL_TEST_DATA) / c.file);
    Write("game.save", older);
    const std::vector<json> dumps = Run(kContinue + "dump-state\n" + c.then);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["notice"], "");
    EXPECT_EQ(locals(dumps[0]), c.shown);
    EXPECT_EQ(dumps[0]["walls"], json::parse(older)["walls"]);
    EXPECT_EQ(dumps[0]["dice_store"], json::parse(older)["dice_store"]);
    EXPECT_EQ(Shows(dumps[0], "Choice_Dice"), c.popUp);
    EXPECT_EQ(locals(dumps[1]), c.after);
    EXPECT_EQ(dumps[1]["turn_index"], c.turnAfter);
    EXPECT_EQ(json::parse(Slurp(SaveFile()))["version"], 2);
  }
}

// The dice's random state goes on: a game broken off and continued plays on as the same game
// played in one run.
TEST_F(SavedGameTest, AContinuedGameThrowsTheSameDice) {
  const std::string first = kStartComputer + kPersonTurn + "wait 20\n";
  const std::string then = kPersonTurn + kPersonTurn + "wait 20\n";
  const json whole = Run(first + then).back();
  Run(first);
  const json continued = Run(kContinue + then).back();
  EXPECT_EQ(continued["players"], whole["players"]);
  EXPECT_EQ(continued["dice_store"], whole["dice_store"]);
  EXPECT_EQ(continued["turn_index"], whole["turn_index"]);
  EXPECT_NE(whole["players"], Run(kStartComputer + "wait 1\n").back()["players"])
      << "the game moved on";
}

TEST_F(SavedGameTest, ANewGameTheEndOfAGameAndLeavingLeaveNoOldGame) {
  const std::string firstTurn = kStartLocal + "dice 5 3\nkey space\nwait 3\n";
  Run(firstTurn);
  const std::string kept = Slurp(SaveFile());
  EXPECT_TRUE(OffersContinue(Run(kIdle).back()));
  // A new game replaces the kept one from its first turn.
  Run(kStartLocal);
  EXPECT_NE(Slurp(SaveFile()), kept);
  // Leaving a game ends it, as the question before says.
  const json left = Run(firstTurn +
                        "tap Game_Play/Game_Play_Canvas/Back_Button\n"
                        "tap Canvas/Ask_For_Confirmation/Card/Yes\nwait 0.5\n")
                        .back();
  EXPECT_TRUE(Shows(left, "Main_Menu"));
  EXPECT_FALSE(OffersContinue(left));
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  // A whole game played out leaves none.
  std::string game = kStartComputer;
  for (int i = 0; i < 400; ++i) game += kPersonTurn;
  ASSERT_TRUE(Shows(Run(game, 3).back(), "Winner_Panel"));
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  EXPECT_FALSE(OffersContinue(Run(kIdle).back()));
}

TEST_F(SavedGameTest, ASaveThatCannotBePlayedIsSetAsideAndANewGameStarts) {
  Run(TokenOffered());
  const std::string good = Slurp(SaveFile());
  const json kept = json::parse(good);
  json newer = kept;
  newer["version"] = 99;
  // Dice whose generator is all 0, which would give 0 for ever.
  json zeroDice = kept;
  {
    std::istringstream words(zeroDice["random"].get<std::string>());
    std::string state;
    int n = 0;
    for (std::string word; words >> word; ++n) state += (n ? " " : "") + (n < 312 ? "0" : word);
    zeroDice["random"] = state;
  }
  // A game kept by the version before, one token on a cell its path never passes.
  json offCell = json::parse(Slurp(std::filesystem::path(VORANDEL_TEST_DATA) / "game-v1.save"));
  offCell["players"][0]["tokens"][0] = {11, 40};  // local 11 is cell 11, never 40
  struct Case {
    const char* what;
    std::string text;
    bool showsContinue;  // only a file that reads whole is tried on the board
  };
  const std::vector<Case> cases{
      {"truncated", good.substr(0, good.size() / 2), false},
      {"garbage",
       "\x7f"
       "ELF\x02\x01\x01 not a game at all\n",
       false},
      {"from a newer version", newer.dump(), false},
      {"a table that does not read", WithTableLine(kept, "tokens0", "1 x -1 -1").dump(), false},
      {"three tokens on a cell", WithTableLine(kept, "tokens0", "1 1 1 -1").dump(), false},
      {"an older game's token on an impossible cell", offCell.dump(), false},
      {"dice that would give only 0", zeroDice.dump(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("game.save"))
        std::filesystem::remove(entry.path());
    Write("game.save", c.text);
    const std::string script = (c.showsContinue ? kContinue : std::string()) + "dump-state\n" +
                               kStartLocal + "dice 5 3\nkey space\nwait 3\n";
    const std::vector<json> dumps = Run(script);
    ASSERT_EQ(dumps.size(), 2u);
    const json& refused = dumps[0];
    EXPECT_TRUE(Shows(refused, "Main_Menu"));
    EXPECT_FALSE(Shows(refused, "Game_Play")) << "no half-laid board";
    EXPECT_FALSE(OffersContinue(refused));
    EXPECT_EQ(refused["notice"], "The saved game cannot be continued and was put aside.");
    EXPECT_EQ(Slurp(dir_ / "game.save.bad-1"), c.text) << "kept as it was";
    // The new game plays and is kept.
    const json& played = dumps[1];
    EXPECT_TRUE(Shows(played, "Game_Play"));
    EXPECT_EQ(played["players"][0]["tokens"][0]["local"], 3);
    ExpectContinued(played);
  }
}

// A file far too long to be a game (50 MB), and a folder in the file's place: each is set aside
// as it is, at once, without the file ever read whole, and a new game is kept in its place.
TEST_F(SavedGameTest, AHugeFileOrAFolderInItsPlaceIsSetAsideAtOnce) {
  const std::filesystem::path script =
      Write("refused.txt", "dump-state\n" + kStartLocal + "dice 5 3\nkey space\nwait 3\n");
  constexpr size_t kHugeBytes = size_t{50} << 20;
  const auto check = [&](const Launched& run) {
    ASSERT_EQ(run.code, 0) << (run.errors.empty() ? "" : run.errors[0]);
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["notice"], "The saved game cannot be continued and was put aside.");
    EXPECT_FALSE(OffersContinue(run.dumps[0]));
    EXPECT_TRUE(Shows(run.dumps[1], "Game_Play"));
    EXPECT_FALSE(json::parse(Slurp(SaveFile()), nullptr, false).is_discarded())
        << "the new game is kept";
  };
  Write("game.save", "not a game\n");
  const Launched small = Launch(dir_, script);
  check(small);

  {
    // A saved game's beginning, then digits on and on, as a runaway writer might leave it.
    std::ofstream huge(SaveFile(), std::ios::binary);
    const std::string beginning = "{\"version\": 1, \"players\": [";
    huge << beginning;
    const std::string digits(1 << 20, '7');
    // Written from one buffer: a run's peak counts this process's memory as it forks.
    for (size_t written = beginning.size(); written < kHugeBytes; written += digits.size())
      huge.write(digits.data(),
                 static_cast<std::streamsize>(std::min(digits.size(), kHugeBytes - written)));
  }
  std::filesystem::remove(dir_ / "game.save.bad-1");
  const Launched huge = Launch(dir_, script);
  check(huge);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "game.save.bad-1"), kHugeBytes);
  // The same run as with a small file but for the file: a reader that took it all in would
  // hold 50 MB more.
  EXPECT_LT(huge.peakKb, small.peakKb + 25 * 1024) << "the huge file was read into memory";

  std::filesystem::remove(dir_ / "game.save.bad-1");
  std::filesystem::remove(SaveFile());
  std::filesystem::create_directory(SaveFile());
  Write("game.save/mine", "the player's own");
  check(Launch(dir_, script));
  EXPECT_EQ(Slurp(dir_ / "game.save.bad-1/mine"), "the player's own") << "kept as it was";
}

// A folder the game may not write into, a file-size limit and a full file system: the game
// plays on, says once that it cannot be saved, and the game kept before stays whole.
TEST_F(SavedGameTest, AGameThatCannotBeSavedPlaysOnAndTheKeptOneStaysWhole) {
  Run(TokenOffered());
  const std::string kept = Slurp(SaveFile());
  const int keptToken = TableField(json::parse(kept), "tokens0")[0];
  // Continued, the token moved, then three turns more, each a rest the game would be saved at.
  std::string turns = kContinue + "key tab\nkey enter\nkey 1\nwait 3\n";
  for (int turn = 0; turn < 3; ++turn) turns += "dice 1 2\nkey space\nwait 3\n";
  const std::filesystem::path script = Write("turns.txt", turns);
  const std::filesystem::path program = ProgramCopy();  // one that another user can reach
  struct Case {
    const char* name;
    Faults faults;
    bool fillUp;
  };
  Faults readOnly, sizeLimit, smallDisk;
  readOnly.asOtherUser = true;     // the folder is root's
  sizeLimit.fileSizeLimit = 4096;  // a kept game is about 7 kB; the settings fit
  const std::filesystem::path small = dir_ / "small";
  std::filesystem::create_directory(small);
  smallDisk.smallFileSystem = small;
  const Case cases[] = {{"read-only folder", readOnly, false},
                        {"file-size limit", sizeLimit, false},
                        {"full file system", smallDisk, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = c.fillUp ? small : dir_ / c.name;
    const auto lay = [&] {
      std::filesystem::create_directories(folder);
      std::ofstream(folder / "settings.txt") << "vorandel-settings 1\nads=0\n";
      std::ofstream(folder / "game.save") << kept;
    };
    if (!c.fillUp) lay();  // as the folder's owner, before the child becomes another user
    const std::string result = InChild(c.faults, [&]() -> std::string {
      if (c.fillUp) {
        lay();
        FillUp(folder);
      }
      if (std::string skip = CannotRun(program); !skip.empty()) return skip;
      const Launched run = Launch(folder, script, program);
      if (run.code != 0) return "exit code " + std::to_string(run.code);
      if (run.dumps.empty() || !Shows(run.dumps.back(), "Game_Play")) return "the game stopped";
      const json& token = run.dumps.back()["players"][0]["tokens"][0];
      if (token["local"] == keptToken) return "the token never moved";
      const auto said = std::count_if(run.errors.begin(), run.errors.end(), [](const auto& line) {
        return line.find("the game cannot be saved") != std::string::npos;
      });
      if (said != 1) {
        std::string lines;
        for (const std::string& line : run.errors) lines += "\n  " + line;
        return "said " + std::to_string(said) + " times that it cannot save:" + lines;
      }
      if (Slurp(folder / "game.save") != kept) return "the kept game changed";
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
          return "a temporary file stays";
      return {};
    });
    if (result.starts_with(kSkipped)) {
      std::cerr << c.name << ": " << result << '\n';
      continue;
    }
    EXPECT_EQ(result, "");
  }
}

// A file that cannot be continued, in a folder where it cannot be put aside either: it is left
// as it is, not offered again, and never written over by the new game.
TEST_F(SavedGameTest, ASaveThatCannotBePutAsideIsLeftAsItIs) {
  const std::string garbage = "not a game at all\n";
  const std::filesystem::path folder = dir_ / "read-only";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "settings.txt") << "vorandel-settings 1\nads=0\n";
  std::ofstream(folder / "game.save") << garbage;
  const std::filesystem::path script =
      Write("refused.txt", "dump-state\n" + kStartLocal + "dice 5 3\nkey space\nwait 3\n");
  const std::filesystem::path program = ProgramCopy();
  Faults nobody;
  nobody.asOtherUser = true;
  const std::string result = InChild(nobody, [&]() -> std::string {
    if (std::string skip = CannotRun(program); !skip.empty()) return skip;
    const Launched run = Launch(folder, script, program);
    if (run.code != 0 || run.dumps.size() != 2)
      return "the run failed with exit code " + std::to_string(run.code);
    if (run.dumps[0]["notice"] != "The saved game cannot be continued.")
      return "notice: " + run.dumps[0]["notice"].dump();
    if (OffersContinue(run.dumps[0])) return "Continue is offered again";
    if (!Shows(run.dumps[1], "Game_Play")) return "the new game does not play";
    const auto count = [&](const std::string& text) {
      return std::count_if(run.errors.begin(), run.errors.end(),
                           [&](const auto& line) { return line.find(text) != std::string::npos; });
    };
    if (count("cannot be put aside") != 1 || count("the game cannot be saved") != 1)
      return "expected one line for each";
    return {};
  });
  if (result.starts_with(kSkipped)) GTEST_SKIP() << result;
  EXPECT_EQ(result, "");
  EXPECT_EQ(Slurp(folder / "game.save"), garbage);
}

// The real program killed at random moments of headless games: each time, the next run offers
// exactly the last game it kept, or a new game when none was kept yet, and no kill ever leaves
// a file that cannot be continued.
TEST_F(SavedGameTest, KillsAtAnyMomentLeaveAGameThatContinues) {
  std::string script = kStartComputer;
  for (int i = 0; i < 400; ++i) script += kPersonTurn;
  const std::filesystem::path game = Write("game.txt", script);
  const auto start = [&](const std::filesystem::path& folder, int seed) {
    const std::string settings = folder.string(), seedText = std::to_string(seed);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(VORANDEL_BINARY, VORANDEL_BINARY, "--headless", "--settings-dir", settings.c_str(),
              "--seed", seedText.c_str(), "--script", game.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  };
  // 220 kills; the unoptimised sanitizer build, many times slower, makes 80.
#ifdef VORANDEL_SANITIZED
  constexpr int kSeeds = 4, kKillsPerSeed = 20;
#else
  constexpr int kSeeds = 4, kKillsPerSeed = 55;
#endif
  std::atomic<int> kept = 0, none = 0;
  // Each seed in a folder of its own, the seeds side by side.
  const auto killAndContinue = [&](int seed) {
    const std::filesystem::path folder = dir_ / ("seed-" + std::to_string(seed));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.txt") << "vorandel-settings 1\nads=0\n";
    const std::filesystem::path save = folder / "game.save";
    // How long a whole run takes here, so that the kills land all over it.
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(start(folder, seed), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - t0);
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_int_distribution<long> at(0, whole.count());
    for (int round = 0; round < kKillsPerSeed; ++round) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(round));
      std::filesystem::remove(save);
      const pid_t pid = start(folder, seed * 100 + round);
      std::this_thread::sleep_for(std::chrono::microseconds(at(random)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      if (!std::filesystem::exists(save)) {
        ++none;
        const json menu = RunIn(folder, kIdle).back();
        EXPECT_FALSE(OffersContinue(menu));
        EXPECT_EQ(menu["notice"], "");
        continue;
      }
      ++kept;
      const std::string text = Slurp(save);
      const json kept_game = json::parse(text, nullptr, false);
      ASSERT_FALSE(kept_game.is_discarded()) << "a whole file: " << text;
      const json state = RunIn(folder, kContinue).back();
      ASSERT_EQ(state["notice"], "") << text;
      ASSERT_TRUE(Shows(state, "Game_Play"));
      EXPECT_EQ(state["turn_index"], TableField(kept_game, "turn")[0]);
      EXPECT_EQ(state["dice_store"], TableField(kept_game, "store"));
      EXPECT_EQ(state["walls"], TableField(kept_game, "walls"));
      EXPECT_EQ(state["winners"], TableField(kept_game, "winners"));
      for (size_t p = 0; p < kept_game["players"].size(); ++p) {
        const json& shown = state["players"][p];
        EXPECT_EQ(shown["name"], kept_game["players"][p]["name"]);
        EXPECT_EQ(shown["colour"], TableField(kept_game, "colours")[p]);
        EXPECT_EQ(shown["is_win"], TableField(kept_game, "finished")[p] == 1);
        const std::vector<int> tokens = TableField(kept_game, "tokens" + std::to_string(p));
        for (size_t t = 0; t < 4; ++t) EXPECT_EQ(shown["tokens"][t]["local"], tokens[t]);
      }
      EXPECT_EQ(Slurp(save), text) << "continued exactly where it was kept";
    }
  };
  std::vector<std::thread> seeds;
  for (int seed = 1; seed <= kSeeds; ++seed) seeds.emplace_back(killAndContinue, seed);
  for (std::thread& t : seeds) t.join();
  const int kills = kSeeds * kKillsPerSeed;
  // Most kills land in the middle of a game; a loaded machine starts more slowly, so fewer do.
  EXPECT_GE(kept, kills / 4) << none << " kills came before the first save or after the end";
  std::cerr << kills << " kills: " << kept << " left a game that continued, " << none
            << " none yet\n";
}

}  // namespace
}  // namespace vorandel
