// The program as a player or a tool runs it: a real process, its exit code and its output.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "../platform/faults.h"
#include "program_runner.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

using ProgramTest = ProgramRunner;

// Ads would cover the board at the start of every game; these runs are about the board.
constexpr const char* kNoAds = "ads=0\n";

// The example in docs/headless.md, with a new player's settings: the ad between games shows
// and is closed.
TEST_F(ProgramTest, HeadlessScriptWritesAScreenshotOfTheScene) {
  const fs::path png = dir_ / "out.png";
  const Outcome r = Vorandel("--headless --seed 7 --script '" VORANDEL_TEST_DATA
                             "/first_throw.txt' --screenshot '" +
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
    return (static_cast<unsigned char>(data[at]) << 24) |
           (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) |
           static_cast<unsigned char>(data[at + 3]);
  };
  EXPECT_EQ(be32(16), 720u);
  EXPECT_EQ(be32(20), 1280u);
}

TEST_F(ProgramTest, SameSeedSamePicture) {
  WriteSettings(kNoAds);
  const std::string script = Write("roll.txt",
                                   "tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Start\ntap "
                                   "Game_Play/Player_0/Dices\nwait 3\n")
                                 .string();
  ASSERT_EQ(Vorandel("--headless --seed 11 --script '" + script + "' --screenshot '" +
                     (dir_ / "a.png").string() + "'")
                .code,
            0);
  ASSERT_EQ(Vorandel("--headless --seed 11 --script '" + script + "' --screenshot '" +
                     (dir_ / "b.png").string() + "'")
                .code,
            0);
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
      // The ad between games covers the board, and its Close waits a moment before it takes taps.
      {"tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Start\ntap Game_Play/Player_0/Dices\n",
       "line 3: tap: 'Game_Play/Player_0/Dices' cannot be tapped: it lies under "
       "'Ads/Interstitial/"},
      {"tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Start\ntap Ads/Interstitial/Close\n",
       "line 3: tap: 'Ads/Interstitial/Close' cannot be tapped: its button takes taps only once"},
  };
  for (const Case& c : cases) {
    const Outcome r = Vorandel("--headless --script '" + Write("s.txt", c.script).string() + "'");
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave: " << r.err;
  }
}

// Output that was asked for and cannot be written in full is a failure naming the file: a
// screenshot past a file-size limit or on a full file system, and a state dump, a trace, a
// summary or the help into a full output.
TEST_F(ProgramTest, AnOutputThatCannotBeWrittenInFullFailsWithExitCode1) {
  WriteSettings(kNoAds);
  const fs::path small = dir_ / "small";
  fs::create_directory(small);
  const std::string shot = (dir_ / "shot.png").string(), smallShot = (small / "shot.png").string();
  const std::string screenshotScript =
      Write("shot.txt", "wait 1\nscreenshot " + shot + "\n").string();
  const std::string dumpScript = Write("dump.txt", "wait 1\ndump-state\n").string();
  Faults sizeLimit, fullDisk;
  sizeLimit.fileSizeLimit = 4096;
  fullDisk.smallFileSystem = small;
  struct Case {
    const char* name;
    std::string args;
    std::string named;  // in the one line of the message
    const Faults* faults;
    std::string stdoutTo;
  };
  const Case cases[] = {
      {"screenshot past a size limit", "--headless --screenshot '" + shot + "'",
       "cannot write '" + shot + "'", &sizeLimit, ""},
      {"script's screenshot past a size limit", "--headless --script '" + screenshotScript + "'",
       "line 2: screenshot: cannot write '" + shot + "'", &sizeLimit, ""},
      {"screenshot on a full disk", "--headless --screenshot '" + smallShot + "'",
       "cannot write '" + smallShot + "': No space left on device", &fullDisk, ""},
      {"screenshot into a folder with a line break in its name",
       "--headless --screenshot '" + dir_.string() + "/a\nb/x.png'", "/a\\nb/x.png'", nullptr, ""},
      {"state dump", "--headless --dump-state",
       "state dump in full to standard output ('/dev/full')", nullptr, "/dev/full"},
      {"script's state dump", "--headless --script '" + dumpScript + "'", "'/dev/full'", nullptr,
       "/dev/full"},
      {"trace", "--simulate 3 --trace", "cannot write the trace in full", nullptr, "/dev/full"},
      {"summary", "--simulate 3", "cannot write the summary in full", nullptr, "/dev/full"},
      {"help", "--help", "cannot write the help in full", nullptr, "/dev/full"},
      {"version", "--version", "cannot write the version in full", nullptr, "/dev/full"},
      {"monkey's summary", "--headless --monkey 20", "cannot write the summary in full", nullptr,
       "/dev/full"},
      {"monkey's script", "--headless --monkey 20 --monkey-script /dev/full",
       "cannot write the monkey's script '/dev/full': No space left on device", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome r;
    if (c.faults) {
      const std::string result = InChild(*c.faults, [&] {
        if (!c.faults->smallFileSystem.empty()) FillUp(c.faults->smallFileSystem);
        const Outcome inside = Vorandel(c.args);
        return std::to_string(inside.code) + "\n" + inside.err;
      });
      if (result.starts_with(kSkipped)) {
        std::cerr << c.name << ": " << result << '\n';
        continue;
      }
      r.code = std::stoi(result);
      r.err = result.substr(result.find('\n') + 1);
    } else {
      r = Vorandel(c.args, "", c.stdoutTo);
    }
    EXPECT_EQ(r.code, 1) << r.err;
    // The last line of the errors (logged warnings may come first) says what failed.
    const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
    EXPECT_NE(last.find(c.named), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(shot)) << "no picture cut short";
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

// Output into a pipe whose reader has gone, after a first part or before anything: the same one
// line naming the output and exit code 1 as for a full disk, never death by the signal.
TEST_F(ProgramTest, AClosedPipeFailsWithOneLineAndExitCode1) {
  WriteSettings(kNoAds);
  struct Case {
    std::string args;
    size_t readFirst;  // bytes the reader takes before it goes
    std::string named;
  };
  const Case cases[] = {
      {"--simulate 2000 --seed 3 --trace", 100, "cannot write the trace in full"},
      {"--simulate 3", 0, "cannot write the summary in full"},
      {"--headless --dump-state", 0, "cannot write the state dump in full"},
      {"--help", 0, "cannot write the help in full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const std::string command = "exec '" VORANDEL_BINARY "' --settings-dir '" + dir_.string() +
                                "' " + c.args + " 2>'" + (dir_ / "stderr").string() + "'";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::signal(SIGPIPE, SIG_DFL);  // as a shell starts a program, whatever this process does
      ::dup2(channel[1], 1);
      ::close(channel[0]);
      ::close(channel[1]);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(channel[1]);
    std::string taken(c.readFirst, '\0');
    for (size_t got = 0; got < taken.size();) {
      const ssize_t n = ::read(channel[0], taken.data() + got, taken.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string err = Slurp(dir_ / "stderr");
    ASSERT_TRUE(WIFEXITED(status)) << "died of signal " << WTERMSIG(status) << "\n" << err;
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.named + " to standard output ('pipe:["), std::string::npos) << err;
  }
}

// A font that is asked for and cannot draw text is a clear message, never a silent fallback or
// a game with blank labels.
TEST_F(ProgramTest, AFontThatCannotDrawTextIsRefusedWithExitCode2) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo.ttf").c_str(), 0644), 0);
  std::string noise(4096, '\0');
  std::mt19937 random(3);
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* name;
    fs::path file;
    std::string why;
  };
  const Case cases[] = {
      {"missing", dir_ / "missing.ttf", "there is no such file"},
      {"folder", dir_, "it is a folder, not a file"},
      {"FIFO", dir_ / "fifo.ttf", "it is a FIFO, not a file"},
      {"empty", Write("empty.ttf", ""), "it is not a font"},
      {"text", Write("text.ttf", "not a font at all\n"), "it is not a font"},
      {"random bytes", Write("noise.ttf", noise), "it is not a font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Vorandel("--headless --font '" + c.file.string() + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("vorandel: --font '" + c.file.string() + "' cannot be used: " + c.why, 0),
              0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  const Outcome fromEnvironment =
      Vorandel("--headless", "VORANDEL_FONT='" + (dir_ / "text.ttf").string() + "'");
  EXPECT_EQ(fromEnvironment.code, 2);
  EXPECT_NE(fromEnvironment.err.find("VORANDEL_FONT '"), std::string::npos) << fromEnvironment.err;
  EXPECT_EQ(Vorandel("--headless --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").code, 0);
}

// The fonts lie in the assets folder beside the game, and nowhere else is looked at: without
// the folder the game still runs, and says once why it draws no text. A font given still draws.
TEST_F(ProgramTest, WithoutItsAssetFolderTheGameSaysOnceThatItDrawsNoText) {
  WriteSettings(kNoAds);
  const fs::path none = dir_ / "no-assets";
  const std::string run = "--headless --script '" +
                          Write("s.txt", "tap Canvas/Main_Menu/Local\nwait 1\n").string() +
                          "' --screenshot '" + (dir_ / "out.png").string() + "'";
  const std::string env = "VORANDEL_ASSETS='" + none.string() + "'";
  const Outcome r = Vorandel(run, env);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "vorandel: no font found (no DejaVuSans.ttf in '" + (none / "fonts").string() +
                       "'); texts are not drawn (give --font FILE, or the game's asset folder "
                       "in VORANDEL_ASSETS)\n");
  const fs::path shipped = fs::path(VORANDEL_BINARY).parent_path() / "assets/fonts/DejaVuSans.ttf";
  const Outcome given = Vorandel(run + " --font '" + shipped.string() + "'", env);
  EXPECT_EQ(given.code, 0) << given.err;
  EXPECT_EQ(given.err, "");
}

// Installed, the program lies in PREFIX/bin and its files in PREFIX/share/vorandel/assets; a
// copy there finds them from its own place, as it finds the build tree's beside it.
TEST_F(ProgramTest, AnInstalledCopyFindsItsAssetsUnderShare) {
  WriteSettings(kNoAds);
  const fs::path prefix = dir_ / "prefix";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/vorandel");
  fs::copy_file(VORANDEL_BINARY, prefix / "bin/vorandel");
  fs::create_directory_symlink(fs::path(VORANDEL_BINARY).parent_path() / "assets",
                               prefix / "share/vorandel/assets");
  program_ = prefix / "bin/vorandel";
  const std::string script = Write("s.txt", "wait 1\n").string();
  const Outcome r = Vorandel("--headless --verbose --script '" + script + "' --screenshot '" +
                             (dir_ / "out.png").string() + "'");
  EXPECT_EQ(r.code, 0) << r.err;
  const fs::path assets = prefix / "share/vorandel/assets";
  EXPECT_NE(r.err.find("assets: '" + assets.string() + "'\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sounds: all 5 found in '" + (assets / "sounds").string() + "'\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("vorandel: "), std::string::npos) << "no error: " << r.err;
}

// The console stays quiet unless asked: diagnostic lines show only with --verbose, plain;
// errors always, after the program's name.
TEST_F(ProgramTest, DiagnosticLinesShowOnlyWithVerboseErrorsAlways) {
  const std::string script = Write("s.txt", "wait 1\n").string();
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "quiet");
    WriteSettings("ads=0\ncoins=1.5\n");  // a line that does not read is an error
    const Outcome r =
        Vorandel("--headless --script '" + script + "'" + (verbose ? " --verbose" : ""));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.rfind("vorandel: settings file '", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("line 3 ('coins=1.5')"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\nads: mobile ads initialised\n") != std::string::npos, verbose) << r.err;
    if (!verbose) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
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
  EXPECT_EQ(a.out.rfind(std::string("games: ") + kSimulatedGames + " (4 players, local mode", 0),
            0u)
      << a.out;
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

// The version is the build's, and asking for it opens nothing: no display is needed, and the
// other options are not checked.
TEST_F(ProgramTest, VersionPrintsTheBuildsVersionAndExits) {
  for (const char* args : {"--version", "--version --trace"}) {
    SCOPED_TRACE(args);
    const Outcome r = Vorandel(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "vorandel " VORANDEL_VERSION "\n");
    EXPECT_EQ(r.err, "");
  }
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

// A run without a window keeps nothing of the player's: its settings and games live in a folder
// of its own, gone when it ends, whether it ends well or not. The window's run (here one that
// finds no display) uses the player's folder, and moves an earlier version's files into it.
TEST_F(ProgramTest, OnlyTheWindowTouchesThePlayersFiles) {
  const fs::path home = dir_ / "home", tmp = dir_ / "tmp";
  const fs::path earlier = home / ".local/share/Vorandel/vorandel";
  fs::create_directories(earlier);
  fs::create_directories(tmp);
  const std::string settings = "vorandel-settings 1\nMusic=0\nads=0\ncoins=750\n";
  std::ofstream(earlier / "settings.txt") << settings;
  const std::string game =
      Write("game.txt", "tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Start\nwait 3\n")
          .string();
  const std::string run =
      "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY "
      "-u SDL_VIDEODRIVER HOME='" +
      home.string() + "' TMPDIR='" + tmp.string() + "' '" VORANDEL_BINARY "' ";
  const std::string out = (dir_ / "out").string(), err = (dir_ / "err").string();
  struct Case {
    std::string args;
    int code;
  };
  const Case cases[] = {
      {"--headless --dump-state --script '" + game + "'", 0},
      {"--headless --script '" + game + "' --screenshot '" + (dir_ / "no/such/x.png").string() +
           "'",
       1},
      {"--simulate 1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const int status = std::system((run + c.args + " >'" + out + "' 2>'" + err + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(status), c.code) << Slurp(err);
    EXPECT_TRUE(fs::is_empty(tmp)) << "its own folder is gone";
    EXPECT_EQ(Slurp(earlier / "settings.txt"), settings);
    EXPECT_FALSE(fs::exists(home / ".config"));
  }
  // The first run's state: the settings it played with were not the player's.
  std::system((run + cases[0].args + " >'" + out + "'").c_str());
  EXPECT_EQ(nlohmann::json::parse(Slurp(out))["settings"]["Music"], 1) << "not the player's 0";

  const int status = std::system((run + ">'" + out + "' 2>'" + err + "'").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1) << "no display";
  EXPECT_EQ(Slurp(home / ".config/vorandel/settings.txt"), settings);
  EXPECT_FALSE(fs::exists(earlier / "settings.txt"));
  for (const fs::path& made : {home / ".config", home / ".config/vorandel"})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
}

}  // namespace
}  // namespace vorandel
