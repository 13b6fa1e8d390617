/*
 * Checks where the player's files live and how they move from an earlier folder to the new one.
 * MovePlayerFiles gets both folders, the names of the files and a log, and returns the folder this
 * run should use. The fixture fills the earlier folder with known bytes, and the tests compare
 * every file after a plain move, after a move under faults in a child process, and after a move
 * killed midway. The rule behind all of them is that each file is whole in at least one folder at
 * any moment, and that files which are not the game's stay untouched.
 */
#include "platform/player_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "faults.h"
#include "platform/settings_store.h"
#include "text_files.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "vorandel-settings 1";
// Only the main names are given. The copies set aside, such as settings.txt.bad and
// game.save.bad-1, are expected to move along with them.
const std::vector<std::string> kFiles{"settings.txt", "game.save"};

// A folder that does not exist gives an empty list instead of an exception. The names are sorted
// because a directory is read in no fixed order.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets an environment variable for the life of the scope, or unsets it (null).
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, because the pointer from getenv may no longer hold
    // once setenv or unsetenv runs.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the scope; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PlayerFolderTest, FollowsTheDesktopsConfigFolderAndFindsTheEarlierOneWithoutMakingIt) {
  // The folder is only named and never created, which lets the last check prove that looking makes
  // nothing. The process id keeps test runs at the same time apart.
  const fs::path home = fs::temp_directory_path() / ("vorandel-home-" + std::to_string(::getpid()));
  const ScopedEnvironment setHome("HOME", home.c_str());
  struct Case {
    const char* config;  // XDG_CONFIG_HOME, null: unset
    const char* data;    // XDG_DATA_HOME
    fs::path folder, earlier;
  };
  const fs::path dotConfig = home / ".config/vorandel";
  const fs::path dotShare = home / ".local/share/Vorandel/vorandel";
  // An empty or relative variable counts as unset, so the first three cases give the same folders
  // under HOME. The new folder uses the second name alone, the earlier one both names.
  const Case cases[] = {
      {nullptr, nullptr, dotConfig, dotShare},
      {"", "", dotConfig, dotShare},
      {"relative/config", nullptr, dotConfig, dotShare},
      {"/elsewhere/config", "/elsewhere/data", "/elsewhere/config/vorandel",
       "/elsewhere/data/Vorandel/vorandel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_CONFIG_HOME=") + (c.config ? c.config : "(unset)"));
    const ScopedEnvironment config("XDG_CONFIG_HOME", c.config);
    const ScopedEnvironment data("XDG_DATA_HOME", c.data);
    EXPECT_EQ(PlayerFolder("Vorandel", "vorandel"), c.folder);
    EXPECT_EQ(EarlierPlayerFolder("Vorandel", "vorandel"), c.earlier);
  }
  EXPECT_FALSE(fs::exists(home)) << "nothing is made by looking";
}

// The player's files as an earlier version left them, moved once into the new folder.
class PlayerFilesMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorandel-move-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // mkdtemp has written the final name into the pattern and made the folder with mode 0700. The
    // chmod below opens it, so that a case run as another user can get through to the folders
    // inside.
    root_ = pattern;
    ::chmod(root_.c_str(), 0755);
    from_ = root_ / "share/Vorandel/vorandel";
    to_ = root_ / "config/vorandel";
    fs::create_directories(from_);
    // Only the parent is made: the new folder itself is left for the move to create.
    fs::create_directories(to_.parent_path());
  }
  void TearDown() override {
    std::error_code ec;
    // A failed case may leave a folder or file without permissions. Each entry is opened up before
    // the iterator steps into it, so that remove_all can then delete the whole tree.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it);
         it.increment(ec))
      ::chmod(it->path().c_str(), 0755);
    fs::remove_all(root_);
  }

  // Settings with a line that does not read, which the store copied aside as it is.
  const std::string kDamagedSettings = kHeader + "\nMusic=0\nVibrate=on\ncoins=750\n";

  // What an earlier version keeps: the settings, a kept game, the copies set aside.
  std::map<std::string, std::string> WriteEarlierFiles(size_t gameBytes = 7000) {
    // The last entry gives its length, 10, because it begins with a zero byte that would otherwise
    // end the string at once. It shows that the move copies bytes and not text.
    std::map<std::string, std::string> files{
        {"settings.txt", kDamagedSettings},
        {"settings.txt.bad", kDamagedSettings},  // as the store copied it aside
        {"game.save", std::string(gameBytes, 'g') + "\n"},
        {"game.save.bad-1", "{\"version\": 1, \"cut"},
        {"game.save.bad-2", std::string("\0\xff garbage", 10)},
    };
    for (const auto& [name, text] : files) WriteText(from_ / name, text);
    // notes.txt is written but left out of the returned map, so callers that go through the map
    // never expect it in the new folder.
    WriteText(from_ / "notes.txt", "not the game's");
    return files;
  }

  // Every file whole in one folder or the other (`to` first), none half anywhere.
  static std::string EachFileWholeSomewhere(const std::map<std::string, std::string>& files,
                                            const fs::path& from, const fs::path& to) {
    for (const auto& [name, text] : files) {
      // A file may be in both folders, as when a move stops after the copy is complete but before
      // the old one is removed. Then both copies must be whole.
      const bool there = fs::exists(to / name), here = fs::exists(from / name);
      if (!there && !here) return name + " is in neither folder";
      if (there && ReadText(to / name) != text) return name + " is not whole in the new folder";
      if (here && ReadText(from / name) != text) return name + " is not whole in the old folder";
    }
    return {};
  }

  // The lines that say a file stays behind (errors); the others say what was done.
  static std::vector<std::string> Errors(const Log& log) {
    // Errors are told from other lines by their wording, so a change to these phrases in the
    // messages changes the counts in the tests below.
    std::vector<std::string> errors;
    for (const std::string& line : log.Lines())
      if (line.find("not moved") != std::string::npos ||
          line.find("cannot be moved") != std::string::npos)
        errors.push_back(line);
    return errors;
  }

  Log QuietLog() {
    Log log;
    log.SetEcho(false);
    // Lines() is what the tests count, so capture has to be on before the move writes anything.
    log.SetCapture(true);
    return log;
  }

  fs::path root_, from_, to_;
};

TEST_F(PlayerFilesMoveTest, EveryFileMovesWholeAndTheSettingsReadTheSame) {
  const auto files = WriteEarlierFiles();
  Log log = QuietLog();
  EXPECT_EQ(MovePlayerFiles(from_, to_, kFiles, log), to_);
  EXPECT_TRUE(Errors(log).empty()) << Errors(log)[0];
  for (const auto& [name, text] : files) EXPECT_EQ(ReadText(to_ / name), text) << name;
  EXPECT_EQ(Entries(from_), std::vector<std::string>{"notes.txt"}) << "not ours: it stays";
  EXPECT_EQ(Entries(to_).size(), files.size()) << "no temporary file stays";

  // The damaged file keeps its good values and its copy aside.
  SettingsStore store(to_ / "settings.txt", log, kHeader);
  EXPECT_EQ(store.GetInt("Music", -1), 0);
  EXPECT_EQ(store.GetInt("coins", -1), 750);
  EXPECT_FALSE(store.HasKey("Vibrate"));
  EXPECT_EQ(ReadText(to_ / "settings.txt.bad"), kDamagedSettings);

  // Clears what the first move and the store logged, so that the check sees only the second call,
  // which finds nothing left to move.
  log.Clear();
  EXPECT_EQ(MovePlayerFiles(from_, to_, kFiles, log), to_);
  EXPECT_TRUE(log.Lines().empty()) << "once moved, a start has nothing to say";
}

// What stands where, and what the move must do with it: the game plays on in every case, and
// no file is lost or changed.
TEST_F(PlayerFilesMoveTest, FaultsLoseNothingAndSayOnce) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& from, const fs::path& to)> make;
    Faults faults;
    bool usesOld;          // this run uses the old folder in place
    bool othersMove;       // the kept game and the copies aside go to the new folder
    bool settingsMove;     // the old settings file goes too
    size_t errors, notes;  // log lines: errors, and others
  };
  Faults nobody;
  // File permissions do not stop root, so the cases that rest on them run as another user.
  nobody.asOtherUser = true;
  Faults sizeLimit;
  // The header line alone is 19 characters, so with a limit of 16 bytes the settings cannot be
  // written whole. This stands for a full disk.
  sizeLimit.fileSizeLimit = 16;
  // Gives the other user write access to the folders, so that the unreadable file is the only
  // fault left in that case.
  const auto open = [](const fs::path& folder) { ::chmod(folder.c_str(), 0777); };
  const Case cases[] = {
      {"both folders have settings",
       [](const fs::path&, const fs::path& to) {
         fs::create_directories(to);
         WriteText(to / "settings.txt", kHeader + "\nMusic=1\n");
       },
       {},
       false,
       false,
       false,
       0,
       1},
      {"old settings a FIFO",
       [](const fs::path& from, const fs::path&) {
         // Opening a FIFO for reading waits until someone writes to it, so a move that opened it
         // without looking first could hang at the start.
         fs::remove(from / "settings.txt");
         ASSERT_EQ(::mkfifo((from / "settings.txt").c_str(), 0644), 0);
       },
       {},
       false,
       true,
       false,
       1,
       1},
      {"old settings a folder",
       [](const fs::path& from, const fs::path&) {
         fs::remove(from / "settings.txt");
         fs::create_directory(from / "settings.txt");
         WriteText(from / "settings.txt" / "inside", "mine");
       },
       {},
       false,
       true,
       false,
       1,
       1},
      {"old settings unreadable",
       [&](const fs::path& from, const fs::path& to) {
         ::chmod((from / "settings.txt").c_str(), 0);
         open(from);
         open(to.parent_path());
       },
       nobody, false, true, false, 1, 1},
      {"new folder read-only",
       [](const fs::path&, const fs::path& to) {
         // The folder must exist before it is made read-only, so the move finds it there but can
         // put nothing in it, and this run stays with the old one.
         fs::create_directories(to);
         ::chmod(to.c_str(), 0555);
       },
       nobody, true, false, false, 1, 0},
      {"full disk", [](const fs::path&, const fs::path&) {}, sizeLimit, true, false, false, 1, 0},
      {"old settings a link",
       [](const fs::path& from, const fs::path&) {
         // The link's target is relative to the folder that holds the link, so ../real.txt is the
         // file just renamed into the parent. Its contents should arrive in the new folder and the
         // target itself should stay.
         fs::rename(from / "settings.txt", from.parent_path() / "real.txt");
         fs::create_symlink("../real.txt", from / "settings.txt");
       },
       {},
       false,
       true,
       true,
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(to_);
    // The parent goes and not just the earlier folder, because the link case leaves real.txt
    // there.
    fs::remove_all(from_.parent_path());
    fs::create_directories(from_);
    const auto files = WriteEarlierFiles();
    c.make(from_, to_);
    const std::string newSettings = ReadText(to_ / "settings.txt");
    // These facts are taken before the move, since afterwards the link may be gone.
    const bool linked = fs::is_symlink(from_ / "settings.txt");
    // is_regular_file follows links, so the link case does not count as special; the FIFO and the
    // folder do. A file with mode 0 is still a regular file.
    const bool special = !fs::is_regular_file(from_ / "settings.txt");
    // The move runs in a child process, so the faults do not touch the test itself. What the child
    // finds comes back as text, and an empty text means that all held.
    const std::string result = InChild(c.faults, [&]() -> std::string {
      Log log = QuietLog();
      const fs::path used = MovePlayerFiles(from_, to_, kFiles, log);
      if (used != (c.usesOld ? from_ : to_)) return "uses " + used.string();
      // The total is compared too, so a line too many fails the case even when the number of
      // errors is right.
      if (Errors(log).size() != c.errors || log.Lines().size() != c.errors + c.notes) {
        std::string lines;
        for (const std::string& line : log.Lines()) lines += "\n  " + line;
        return "expected " + std::to_string(c.errors) + " errors and " + std::to_string(c.notes) +
               " other lines, got:" + lines;
      }
      // Each error must quote a path in the old folder, so the player can learn from the log where
      // the file still is.
      for (const std::string& line : Errors(log))
        if (line.find("'" + from_.string()) == std::string::npos) return "no folder named: " + line;
      return {};
    });
    // A child that reports a skip has proved nothing, so the case is named on the error stream and
    // the checks on the files are left out.
    if (result.starts_with(kSkipped)) {
      std::cerr << c.name << ": " << result << '\n';
      continue;
    }
    EXPECT_EQ(result, "");
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    // Every file is whole in one place; the settings' place depends on the case.
    for (const auto& [name, text] : files) {
      if (name == "settings.txt") continue;
      // The copies aside and the kept game go together: all of them are in the one folder the case
      // names and none is left in the other.
      EXPECT_EQ(ReadText((c.othersMove ? to_ : from_) / name), text) << name;
      EXPECT_FALSE(fs::exists((c.othersMove ? from_ : to_) / name)) << name;
    }
    const fs::path oldSettings = from_ / "settings.txt";
    if (!newSettings.empty()) {
      EXPECT_EQ(ReadText(to_ / "settings.txt"), newSettings) << "the new settings win";
    }
    if (c.settingsMove) {
      EXPECT_EQ(ReadText(to_ / "settings.txt"), files.at("settings.txt"));
      // symlink_status looks at the link itself. A plain exists() follows it and would miss a link
      // left behind with no target.
      EXPECT_FALSE(fs::exists(fs::symlink_status(oldSettings)));
      if (linked) {
        EXPECT_EQ(ReadText(from_.parent_path() / "real.txt"), files.at("settings.txt"));
      }
    } else if (special) {
      EXPECT_FALSE(fs::is_regular_file(oldSettings)) << "left as it was";
      EXPECT_FALSE(fs::exists(to_ / "settings.txt"));
    } else {
      ::chmod(oldSettings.c_str(), 0644);
      // The chmod above undoes mode 0 from the unreadable case, so that the contents can be
      // compared.
      EXPECT_EQ(ReadText(oldSettings), files.at("settings.txt")) << "the old settings stay";
      if (newSettings.empty()) {
        EXPECT_FALSE(fs::exists(to_ / "settings.txt"));
      }
    }
  }
}

// A move killed at random moments, again and again: after each kill every file is whole in one
// folder or the other, and the next start finishes the move.
TEST_F(PlayerFilesMoveTest, KillsDuringTheMoveLoseNothingAndTheNextStartFinishesIt) {
  // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
  // buffers it inherited from the test process.
  const auto start = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      Log log;
      log.SetEcho(false);
      MovePlayerFiles(from_, to_, kFiles, log);
      ::_exit(0);
    }
    return pid;
  };
  // A kept game of 1 MB, so that the copies take long enough to be cut at any point.
  constexpr size_t kGameBytes = 1 << 20;
  const auto files = WriteEarlierFiles(kGameBytes);
  const auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(start(), &status, 0);
  // The time of one undisturbed move, with its fork and wait, becomes the upper end of the random
  // delays, so the kills are spread over the whole move.
  const auto whole =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  ASSERT_EQ(EachFileWholeSomewhere(files, from_, to_), "");
  ASSERT_EQ(Entries(from_), std::vector<std::string>{"notes.txt"}) << "only what is not ours stays";

  int kills = 0, cut = 0;
  // Five seeds of 40 rounds make 200 kills. The seeds fix the delays drawn for a given range,
  // though where each kill lands still depends on the machine.
  for (unsigned seed = 1; seed <= 5; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> at(0, whole.count());
    for (int round = 0; round < 40; ++round, ++kills) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(round));
      fs::remove_all(to_);
      // Writes the same names and bytes as the first call, so `files` still describes what every
      // round must find.
      WriteEarlierFiles(kGameBytes);
      const pid_t pid = start();
      // The child may already be done when the delay ends. Its process id stays reserved until
      // waitpid, so the kill cannot reach another process.
      std::this_thread::sleep_for(std::chrono::microseconds(at(random)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ASSERT_EQ(EachFileWholeSomewhere(files, from_, to_), "");
      // Counts a kill as midway when the settings are still in the old folder while something,
      // even a temporary file, is already in the new one.
      cut += fs::exists(from_ / "settings.txt") && !Entries(to_).empty();

      Log next;
      next.SetEcho(false);
      next.SetCapture(true);
      // This move starts from whatever the kill left, so it has to cope with files present in both
      // folders and clear away half-written temporary ones.
      ASSERT_EQ(MovePlayerFiles(from_, to_, kFiles, next), to_);
      ASSERT_TRUE(Errors(next).empty()) << Errors(next)[0];
      ASSERT_EQ(Entries(from_), std::vector<std::string>{"notes.txt"})
          << "the next start finishes the move";
      for (const auto& [name, text] : files) ASSERT_EQ(ReadText(to_ / name), text) << name;
      ASSERT_EQ(Entries(to_).size(), files.size()) << "no temporary file stays";
    }
  }
  // With 200 kills, more than 20 must land midway. Otherwise the rounds would mostly have tested
  // moves that had not begun or were already over.
  EXPECT_GT(cut, kills / 10) << "too few kills landed in the middle of a move";
  std::cerr << kills << " kills, " << cut << " of them in the middle of a move\n";
}

}  // namespace
}  // namespace vorandel
