#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "faults.h"
#include "text_files.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

// The game's header, as its files on disk carry it.
const std::string kHeaderLine = "vorandel-settings 1";
// Must stay below kHeaderLine, since globals of one file are initialised in order of definition.
// The store is handed the line without its newline; expected file texts need it with one.
const std::string kHeader = kHeaderLine + "\n";

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's in place, so the string must be writable and
    // folder_ is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "vorandel-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "settings.txt";
    log_.SetEcho(false);
    log_.SetCapture(true);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Names only, without going into subfolders. A directory iterator has no fixed order, so the
  // names are sorted to compare with a literal list; the order is by byte, digits before letters
  // and capitals before small letters.
  std::vector<std::string> FolderEntries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool AnyTemporaryFile() const {
    for (const std::string& name : FolderEntries(folder_))
      if (name.find(".tmp-") != std::string::npos) return true;
    return false;
  }
  // What the game does with the store when it starts and nobody touches a setting.
  void StartWithNoChange(const fs::path& file) {
    // Only a default and two reads. The store is also destroyed before the caller looks at the
    // disk, so a write made on closing would be noticed too.
    SettingsStore store(file, log_, kHeaderLine);
    store.SetDefaultInt("Vibrate", 0);
    store.GetInt("Music", 1);
    store.GetInt("coins", 0);
  }

  // file_ is only a path here: no file exists until a test or a store writes one, which is how the
  // first run is tested.
  fs::path folder_, file_;
  Log log_;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  {
    // The inner scope closes this store before the file is opened again.
    SettingsStore store(file_, log_, kHeaderLine);
    EXPECT_EQ(store.GetInt("Music", 1), 1);
    // The fallback passed to GetInt is an answer for that call and does not create the key.
    EXPECT_FALSE(store.HasKey("Music"));
    store.SetInt("Music", 0);
    store.SetInt("coins", 250);
    store.SetInt("lowest", INT_MIN);
    store.SetInt("highest", INT_MAX);
    store.SetInt("coins", 260);
  }
  SettingsStore reopened(file_, log_, kHeaderLine);
  EXPECT_TRUE(reopened.HasKey("Music"));
  EXPECT_EQ(reopened.GetInt("Music", 1), 0);
  EXPECT_EQ(reopened.GetInt("coins", 0), 260);
  EXPECT_EQ(reopened.GetInt("lowest", 0), INT_MIN);
  EXPECT_EQ(reopened.GetInt("highest", 0), INT_MAX);
  EXPECT_EQ(reopened.GetInt("Vibrate", 7), 7);
  EXPECT_TRUE(reopened.Persistent());
  EXPECT_TRUE(log_.Lines().empty());

  reopened.DeleteAll();
  EXPECT_FALSE(reopened.HasKey("coins"));
  // A new store reads the disk afresh, which shows that DeleteAll emptied the file and not just
  // the values in memory.
  EXPECT_FALSE(SettingsStore(file_, log_, kHeaderLine).HasKey("coins"));
}

// A text is kept in double quotes, apart from the numbers: a key read as the other kind gives the
// default, and a value that is neither is damage, as before.
TEST_F(SettingsStoreTest, TextsReadBackAndAreToldApartFromNumbers) {
  {
    SettingsStore store(file_, log_, kHeaderLine);
    store.SetText("Voice", "es");
    store.SetText("Empty", "");
    store.SetText("Spaced", " a = b ");
    store.SetInt("Language", 2);
    store.SetText("Language", "fr");  // a number gives way to a text, and back
    store.SetText("Music", "on");
    store.SetInt("Music", 0);
  }
  EXPECT_EQ(ReadText(file_),
            kHeader + "Empty=\"\"\nLanguage=\"fr\"\nMusic=0\nSpaced=\" a = b \"\nVoice=\"es\"\n");
  SettingsStore store(file_, log_, kHeaderLine);
  EXPECT_EQ(store.GetText("Voice", "-"), "es");
  EXPECT_EQ(store.GetText("Empty", "-"), "");
  EXPECT_EQ(store.GetText("Spaced", "-"), " a = b ");
  EXPECT_EQ(store.GetText("Music", "-"), "-") << "a number";
  EXPECT_EQ(store.GetInt("Voice", -1), -1) << "a text";
  EXPECT_TRUE(store.HasKey("Voice"));
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];

  for (const std::string& text :
       {std::string("a\"b"), std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3)}) {
    log_.Clear();
    store.SetText("Voice", text);
    EXPECT_EQ(store.GetText("Voice", "-"), "es");
    EXPECT_EQ(log_.Lines().size(), 1u);
  }

  for (const char* line : {"Voice=\"es", "Voice=es", "Voice=\"a\"b\"", "Voice=\""}) {
    SCOPED_TRACE(line);
    log_.Clear();
    WriteText(file_, kHeader + "Music=0\n" + line + "\n");
    SettingsStore damaged(file_, log_, kHeaderLine);
    EXPECT_FALSE(damaged.HasKey("Voice"));
    EXPECT_EQ(damaged.GetInt("Music", -1), 0);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("line 3"), std::string::npos) << log_.Lines()[0];
  }
}

TEST_F(SettingsStoreTest, WritesSortedPlainTextAndLeavesNoTemporaryFile) {
  const fs::path nested = folder_ / "new" / "folder" / "settings.txt";
  SettingsStore store(nested, log_, kHeaderLine);
  store.SetInt("coins", 250);
  store.SetInt("Music", 1);
  store.SetInt("Vibrate", -1);
  EXPECT_EQ(ReadText(nested), kHeader + "Music=1\nVibrate=-1\ncoins=250\n");
  EXPECT_EQ(FolderEntries(nested.parent_path()), std::vector<std::string>{"settings.txt"});
  // The folders made are the player's own, as a config folder is.
  for (const fs::path& made : {nested.parent_path(), nested.parent_path().parent_path()})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
}

TEST_F(SettingsStoreTest, ADefaultIsNeverWrittenAndGivesWayToTheFile) {
  StartWithNoChange(file_);
  EXPECT_FALSE(fs::exists(file_)) << "the first run changed nothing";

  SettingsStore store(file_, log_, kHeaderLine);
  store.SetDefaultInt("Vibrate", 0);
  EXPECT_TRUE(store.HasKey("Vibrate"));
  // The registered default 0 wins over the fallback 1 of the call.
  EXPECT_EQ(store.GetInt("Vibrate", 1), 0);
  store.SetInt("Music", 0);
  EXPECT_EQ(ReadText(file_), kHeader + "Music=0\n") << "a default goes nowhere, even with a change";

  WriteText(file_, kHeader + "Vibrate=1\n");
  SettingsStore reopened(file_, log_, kHeaderLine);
  reopened.SetDefaultInt("Vibrate", 0);
  // Default and fallback are both 0, so a 1 can only have come from the file.
  EXPECT_EQ(reopened.GetInt("Vibrate", 0), 1);
  reopened.DeleteAll();
  // DeleteAll drops the registered default along with the file's value; otherwise the key would
  // still be there.
  EXPECT_FALSE(reopened.HasKey("Vibrate"));
}

TEST_F(SettingsStoreTest, TemporaryFilesOfKilledSavesAreRemovedAndOthersKept) {
  WriteText(file_, kHeader + "Music=0\n");
  // The suffix is the process id of the saver. The parent of this test is alive while the test
  // runs, so a file with its id may belong to a save in progress and must stay.
  const std::string live =
      "settings.txt.tmp-" + std::to_string(::getppid());             // a process that runs
  WriteText(folder_ / "settings.txt.tmp-4194304", kHeader + "Mus");  // beyond any pid: gone
  WriteText(folder_ / live, kHeader + "Mus");
  // The suffix is no process id, so the file is somebody else's and must be left alone even though
  // the name starts alike.
  WriteText(folder_ / "settings.txt.tmp-notes", "mine");
  SettingsStore store(file_, log_, kHeaderLine);
  EXPECT_EQ(store.GetInt("Music", 1), 0);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_EQ(FolderEntries(folder_),
            (std::vector<std::string>{"settings.txt", live, "settings.txt.tmp-notes"}));
}

// Every flaw a person or another editor may leave in the file: the values that still read are
// kept, the start changes nothing on disk, and only real damage is reported and copied aside.
TEST_F(SettingsStoreTest, NearValidFilesKeepTheirGoodValuesAcrossAStartWithNoChange) {
  struct Case {
    const char* name;
    std::string text;
    int music, coins;  // -1: not in the file as read
    // Whether a log line and a copy named ".bad" are expected.
    bool damaged;
  };
  // One bad line costs only itself: "Music 0" loses Music but keeps coins. Of a repeated key the
  // last line counts, so Music=1 followed by Music=0 reads 0. 2147483648 is INT_MAX + 1 and is
  // dropped, not clamped. A missing header is accepted while a different one is damage, yet the
  // values are read in both. The NUL case passes its length, 9, because a string built from a
  // plain literal would end at the NUL.
  const Case cases[] = {
      {"no final newline", kHeader + "Music=0\ncoins=750", 0, 750, false},
      {"byte-order mark", "\xEF\xBB\xBF" + kHeader + "Music=0\ncoins=750\n", 0, 750, false},
      {"blank lines", kHeader + "\nMusic=0\n\n\ncoins=750\n\n", 0, 750, false},
      {"comment lines", "# mine\n" + kHeader + "# sound off\nMusic=0\ncoins=750\n", 0, 750, false},
      {"trailing blank", kHeader + "Music=0\ncoins=750 \n", 0, 750, false},
      {"blanks around", kHeader + "  Music =\t0\ncoins= 750\n", 0, 750, false},
      {"edited on Windows", "vorandel-settings 1\r\nMusic=0\r\ncoins=750\r\n", 0, 750, false},
      {"plus sign", kHeader + "Music=0\ncoins=+750\n", 0, 750, false},
      {"repeated key", kHeader + "Music=1\ncoins=750\nMusic=0\n", 0, 750, false},
      {"no header", "Music=0\ncoins=750\n", 0, 750, false},
      {"decimal", kHeader + "Music=0\ncoins=1.5\n", 0, -1, true},
      {"hexadecimal", kHeader + "Music=0\ncoins=0x10\n", 0, -1, true},
      {"two signs", kHeader + "Music=0\ncoins=+-5\n", 0, -1, true},
      {"empty value", kHeader + "Music=0\ncoins=\n", 0, -1, true},
      {"beyond int", kHeader + "Music=0\ncoins=2147483648\n", 0, -1, true},
      {"no equals sign", kHeader + "Music 0\ncoins=750\n", -1, 750, true},
      {"empty key", kHeader + "=1\nMusic=0\ncoins=750\n", 0, 750, true},
      {"newer header", "vorandel-settings 2\nMusic=0\ncoins=750\n", 0, 750, true},
      {"NUL byte", kHeader + std::string("Mu\0sic=1\n", 9) + "Music=0\ncoins=750\n", 0, 750, true},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x01", 11), -1, -1, true},
      {"empty", "", -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a file named after it, so a ".bad" copy left by one case cannot be taken for
    // that of another.
    const fs::path file = folder_ / (std::string(c.name) + ".txt");
    const fs::path aside = folder_ / (std::string(c.name) + ".txt.bad");
    WriteText(file, c.text);
    // The log is shared by all cases; without this the count below would include the lines of
    // earlier ones.
    log_.Clear();
    StartWithNoChange(file);
    EXPECT_EQ(ReadText(file), c.text) << "a start with no change leaves the file as it is";

    SettingsStore store(file, log_, kHeaderLine);
    // The fallback -1 tells a key that was not read from one that was read as 0.
    EXPECT_EQ(store.GetInt("Music", -1), c.music);
    EXPECT_EQ(store.GetInt("coins", -1), c.coins);
    EXPECT_EQ(fs::exists(aside), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(ReadText(aside), c.text);
      // Two starts, one in StartWithNoChange and one just above, and neither repairs the file, so
      // each reports it. ASSERT stops here on a wrong count, before Lines()[0] is used.
      ASSERT_EQ(log_.Lines().size(), 2u) << "once for each start";
      EXPECT_NE(log_.Lines()[0].find("'" + file.string() + "'"), std::string::npos)
          << log_.Lines()[0];
      EXPECT_NE(log_.Lines()[0].find("line "), std::string::npos) << log_.Lines()[0];
    } else {
      // The text after << is evaluated only when the check fails, and then there is at least one
      // line to show.
      EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
    }
  }
}

TEST_F(SettingsStoreTest, ADamagedFileIsRewrittenWithItsGoodValuesAtTheNextChange) {
  const std::string damaged = kHeader + "Music=0\ncoins=750\nVibrate=on\n";
  WriteText(file_, damaged);
  {
    SettingsStore store(file_, log_, kHeaderLine);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("line 4 ('Vibrate=on')"), std::string::npos) << log_.Lines()[0];
    store.SetInt("Vibrate", 1);
  }
  // The unreadable line is gone and the new Vibrate takes its sorted place; Music and coins were
  // never set in this run and come from the damaged file.
  EXPECT_EQ(ReadText(file_), kHeader + "Music=0\nVibrate=1\ncoins=750\n");
  EXPECT_EQ(ReadText(folder_ / "settings.txt.bad"), damaged);
  SettingsStore again(file_, log_, kHeaderLine);
  EXPECT_EQ(log_.Lines().size(), 1u) << "the rewritten file is whole";
}

// A FIFO, a folder or a device where the file should be: refused at once, never waited on, and
// never replaced.
TEST_F(SettingsStoreTest, SpecialFilesInItsPlaceAreRefusedAtOnce) {
  struct Case {
    const char* name;
    // Puts the special file at the path. It returns void because ASSERT_EQ, used in the first
    // case, compiles only in a function without a result.
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  // Each would trap a plain read: a FIFO without a writer blocks on opening, and /dev/zero never
  // ends. The device is reached through a link, so the link must be followed to see what it is.
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       fs::file_type::fifo},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder_ / c.name / "settings.txt";
    fs::create_directories(file.parent_path());
    c.make(file);
    Faults quick;
    // A store that waits on the file would hang the whole run; the limit of 10 seconds is there
    // for that case.
    quick.watchdogSeconds = 10;
    EXPECT_EQ(InChild(quick,
                      [&]() -> std::string {
                        Log log;
                        log.SetEcho(false);
                        log.SetCapture(true);
                        SettingsStore store(file, log, kHeaderLine);
                        store.SetInt("Music", 0);
                        if (store.GetInt("Music", 1) != 0)
                          return "the change is not kept for the run";
                        if (store.Persistent()) return "the change counts as saved";
                        // One line for the file refused at the start and one for the save that
                        // could not be made.
                        if (log.Lines().size() != 2)
                          return "expected a message at start and one at the save";
                        if (!log.Contains("'" + file.string() + "'"))
                          return "no message names the file";
                        return {};
                      }),
              "");
    // status follows links, so the device case yields the character device and not the link.
    EXPECT_EQ(fs::status(file).type(), c.type) << "left as it was";
    // Neither a temporary file nor a ".bad" copy may appear beside it.
    EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"settings.txt"});
  }
}

TEST_F(SettingsStoreTest, ASymbolicLinkStaysALinkToTheFileItNames) {
  fs::create_directory(folder_ / "real");
  WriteText(folder_ / "real" / "settings.txt", kHeader + "coins=750\n");
  // A relative target is resolved from the folder that holds the link, here folder_.
  fs::create_symlink("real/settings.txt", file_);
  SettingsStore store(file_, log_, kHeaderLine);
  store.SetInt("Music", 0);
  // Renaming a new file over the path would turn the link into a plain file and leave the real one
  // with its old values. The save must therefore land in the folder the link leads to.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(ReadText(folder_ / "real" / "settings.txt"), kHeader + "Music=0\ncoins=750\n");
  EXPECT_EQ(FolderEntries(folder_ / "real"), std::vector<std::string>{"settings.txt"});
}

// A link in the file's place is followed only to a file that reads as settings: a dotfile kept
// elsewhere is written through, while a link to any other file (a system file, an empty one,
// nothing at all) leaves that file as it is and the settings are written in the folder instead.
// Whatever the link, nothing but the file it names is ever written outside the folder.
TEST_F(SettingsStoreTest, ALinkIsFollowedOnlyToAFileThatReadsAsSettings) {
  struct Case {
    const char* name;
    std::optional<std::string> target;  // none: the link names nothing
    bool followed;
    int coins;  // as the store reads it, -1: none
    bool damaged;
  };
  const Case cases[] = {
      {"settings", kHeader + "coins=750\n", true, 750, false},
      {"settings with a bad line", kHeader + "coins=750\nVibrate=on\n", true, 750, true},
      {"settings without a header", "coins=750\n", true, 750, false},
      {"just the header", kHeader, true, -1, false},
      {"a system file", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/:/bin/false\n", false, -1,
       false},
      {"an empty file", "", false, -1, false},
      {"nothing", std::nullopt, false, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / c.name, elsewhere = folder_ / (std::string(c.name) + " etc");
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "passwd", file = folder / "settings.txt";
    if (c.target) WriteText(target, *c.target);
    fs::create_symlink(target, file);
    log_.Clear();
    SettingsStore store(file, log_, kHeaderLine);
    EXPECT_EQ(store.GetInt("coins", -1), c.coins);
    store.SetInt("Music", 0);
    EXPECT_TRUE(store.Persistent());
    const std::string saved = kHeader + "Music=0\n" + (c.coins >= 0 ? "coins=750\n" : "");
    EXPECT_EQ(fs::is_symlink(file), c.followed);
    EXPECT_EQ(ReadText(file), saved);
    if (!c.followed) {
      EXPECT_EQ(fs::exists(target), c.target.has_value());
      if (c.target) {
        EXPECT_EQ(ReadText(target), *c.target) << "left as it was";
      }
      ASSERT_EQ(log_.Lines().size(), 1u);
      EXPECT_NE(log_.Lines()[0].find("'" + target.string() + "'"), std::string::npos)
          << log_.Lines()[0];
    }
    // A copy set aside stays in the folder, beside the link.
    std::vector<std::string> inFolder{"settings.txt"};
    if (c.damaged) inFolder.push_back("settings.txt.bad");
    EXPECT_EQ(FolderEntries(folder), inFolder);
    if (c.damaged) {
      EXPECT_EQ(ReadText(folder / "settings.txt.bad"), *c.target);
    }
    EXPECT_EQ(FolderEntries(elsewhere),
              c.target ? std::vector<std::string>{"passwd"} : std::vector<std::string>{});
  }
}

// A file far too long to be settings keeps the values of its first MiB, and is copied aside
// whole, however long it is, once.
TEST_F(SettingsStoreTest, AFileOverAMebibyteIsCopiedAsideWhole) {
  std::string text = kHeader + "Music=0\n";
  while (text.size() < (size_t{3} << 19)) text += "# " + std::string(1000, 'x') + "\n";
  text += "coins=750\n";
  WriteText(file_, text);
  const fs::path aside = folder_ / "settings.txt.bad";
  {
    SettingsStore store(file_, log_, kHeaderLine);
    EXPECT_EQ(store.GetInt("Music", 1), 0);
    EXPECT_EQ(store.GetInt("coins", -1), -1) << "past the part read";
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("first MiB"), std::string::npos) << log_.Lines()[0];
    EXPECT_NE(log_.Lines()[0].find("a copy of the file as it is stays in '" + aside.string() + "'"),
              std::string::npos)
        << log_.Lines()[0];
  }
  EXPECT_TRUE(ReadText(aside) == text) << "a copy of " << ReadText(aside).size() << " bytes";
  const auto longAgo = fs::last_write_time(aside) - std::chrono::hours(24);
  fs::last_write_time(aside, longAgo);
  StartWithNoChange(file_);
  EXPECT_EQ(fs::last_write_time(aside), longAgo) << "the same copy is not made again";
  EXPECT_EQ(ReadText(file_), text);
}

// A folder the player may not write into, a full disk (a file-size limit, and a small file
// system filled up): the change is kept for the run, reported once, and the file on disk keeps
// every value it had.
TEST_F(SettingsStoreTest, FailedSavesKeepTheFileWholeAndTheValuesForTheRun) {
  const std::string before = kHeader + "Music=1\ncoins=750\n";
  struct Case {
    const char* name;
    Faults faults;
    // When set, the file is written and the disk filled inside the child; otherwise the file is
    // prepared here.
    bool fillUp;
  };
  Faults readOnly, sizeLimit, smallDisk;
  readOnly.asOtherUser = true;
  // The header with its newline already takes 20 bytes, so a limit of 16 cuts any save short in
  // its first line.
  sizeLimit.fileSizeLimit = 16;
  const fs::path small = folder_ / "small";
  smallDisk.smallFileSystem = small;
  const Case cases[] = {{"read-only folder", readOnly, false},
                        {"file-size limit", sizeLimit, false},
                        {"full file system", smallDisk, true}};
  fs::create_directory(small);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = c.fillUp ? small : folder_ / c.name;
    const fs::path file = folder / "settings.txt";
    if (!c.fillUp) {
      fs::create_directory(folder);
      WriteText(file, before);
      fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
      // mkdtemp makes the folder for its owner alone; another user needs these bits to get as far
      // as the settings file.
      fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec,
                      fs::perm_options::add);
    }
    // Comes after WriteText, which still needs to create the file. Without write permission on the
    // folder no new file can be made in it, nor one renamed into place.
    if (c.faults.asOtherUser) {
      fs::permissions(folder,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    const std::string result = InChild(c.faults, [&]() -> std::string {
      if (c.fillUp) {
        // The old file has to be there before FillUp takes the remaining room.
        WriteText(file, before);
        FillUp(folder);
      }
      Log log;
      log.SetEcho(false);
      log.SetCapture(true);
      SettingsStore store(file, log, kHeaderLine);
      store.SetInt("Music", 0);
      store.SetInt("coins", 1000);
      if (store.GetInt("Music", 1) != 0 || store.GetInt("coins", 0) != 1000)
        return "the changes are not kept";
      if (store.Persistent()) return "the changes count as saved";
      // Two saves fail, but the second must not repeat the message.
      if (log.Lines().size() != 1)
        return "expected one message, got " + std::to_string(log.Lines().size());
      if (!log.Contains("'" + file.string() + "'"))
        return "the message does not name the file: " + log.Lines()[0];
      if (ReadText(file) != before) return "the file changed: " + ReadText(file);
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
          return "a temporary file stays";
      return {};
    });
    // Gives the write bit back so that TearDown can delete what is inside; it stands before the
    // skip below so that skipped cases are restored too.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    // A result that begins with kSkipped is printed and does not fail the test.
    if (result.starts_with(kSkipped)) {
      std::cerr << c.name << ": " << result << '\n';
      continue;
    }
    EXPECT_EQ(result, "");
  }
}

// Two copies of the game on one folder, saving in turn: neither loses what the other saved, and
// coins earned by one are counted on by the other.
TEST_F(SettingsStoreTest, TwoProcessesSavingInTurnKeepEachOthersValues) {
  WriteText(file_, kHeader + "coins=0\n");
  // Stays open for the whole test, while each call of earnCoins opens a store in another process
  // and closes it again.
  SettingsStore window(file_, log_, kHeaderLine);
  EXPECT_EQ(window.GetInt("coins", 0), 0);

  auto earnCoins = [&] {
    return InChild({}, [&]() -> std::string {
      Log log;
      SettingsStore second(file_, log, kHeaderLine);
      // Adds to what the disk holds at that moment: 0 becomes 250 on the first call and 500 on the
      // second.
      second.SetInt("coins", second.GetInt("coins", 0) + 250);
      second.SetInt("Music", 0);
      return second.Persistent() ? "" : "the second copy could not save";
    });
  };
  ASSERT_EQ(earnCoins(), "");
  // This store last saw coins=0 and no Music. Writing out its own view would undo the other copy's
  // save, so a save has to merge with the file as it now is.
  window.SetInt("Vibrate", 1);
  EXPECT_EQ(ReadText(file_), kHeader + "Music=0\nVibrate=1\ncoins=250\n");

  ASSERT_EQ(earnCoins(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // reads look again this often
  EXPECT_EQ(window.GetInt("coins", 0), 500);
  // 500 earned by the other copy plus 250 here gives the 750 below; a stale 250 would have ended
  // at 500.
  window.SetInt("coins", window.GetInt("coins", 0) + 250);
  window.SetInt("Music", 1);
  EXPECT_EQ(ReadText(file_), kHeader + "Music=1\nVibrate=1\ncoins=750\n");
  EXPECT_TRUE(log_.Lines().empty());
}

// A count gets what this run adds on top of what the file holds when it is written, however old
// this run's last look at the file: what another copy counted meanwhile stays.
TEST_F(SettingsStoreTest, CountsAddToWhatTheFileHoldsWhenTheyAreWritten) {
  WriteText(file_, kHeader + "Music=0\ncoins=100\nedited=-5\nnear=2147483600\n");
  SettingsStore store(file_, log_, kHeaderLine);
  store.SetDefaultInt("fresh", 7);
  EXPECT_EQ(store.GetInt("coins", 0), 100);
  // Another copy saves, well within the time this one looks at the file again.
  WriteText(file_, kHeader + "Music=1\ncoins=1000\nedited=-5\nnear=2147483600\n");
  const struct {
    const char* key;
    int amount, count;
  } cases[] = {
      {"coins", 250, 1250},    // on top of the other copy's coins
      {"coins", 250, 1500},    // and on top of its own
      {"fresh", 3, 3},         // a count the file lacks counts from 0, not from its default
      {"edited", 2, 2},        // as does one below 0
      {"near", 100, INT_MAX},  // it stops at the largest int
      {"coins", -2000, 0},     // and never goes below 0
  };
  for (const auto& c : cases) {
    store.AddInt(c.key, c.amount);
    EXPECT_EQ(store.GetInt(c.key, -1), c.count) << c.key << " + " << c.amount;
  }
  EXPECT_EQ(ReadText(file_), kHeader + "Music=1\ncoins=0\nedited=2\nfresh=3\nnear=2147483647\n")
      << "the other copy's Music stays";
  EXPECT_TRUE(store.Persistent());
  EXPECT_TRUE(log_.Lines().empty());
}

// Another copy holding the folder for longer than a write takes may be about to replace the file
// with what it read before: the changes of this run wait until it is done, then go on top of what
// it wrote; and those that still wait when the store closes are written anyway.
TEST_F(SettingsStoreTest, ChangesWaitForACopyThatHoldsTheFolderAndAreNotLost) {
  WriteText(file_, kHeader + "coins=0\n");
  // A copy that takes the folder, says so, and saves `text` after `seconds` (never if 0).
  auto holdTheFolder = [&](int seconds, const std::string& text) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(30);
      const FolderLock lock(folder_);
      [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
      if (seconds == 0) ::pause();
      std::this_thread::sleep_for(std::chrono::seconds(seconds));  // past the other's wait
      ::_exit(WriteFileAtomically(file_, text).empty() ? 0 : 1);
    }
    char x;
    EXPECT_EQ(::read(ready[0], &x, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return pid;
  };
  auto finished = [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };

  SettingsStore store(file_, log_, kHeaderLine);
  const pid_t slow = holdTheFolder(3, kHeader + "Music=0\nVibrate=1\ncoins=1000\n");
  store.AddInt("coins", 250);  // gives up waiting
  store.AddInt("coins", 250);
  store.SetInt("Music", 1);
  EXPECT_EQ(store.GetInt("coins", 0), 500);
  EXPECT_FALSE(store.Persistent());
  EXPECT_EQ(ReadText(file_), kHeader + "coins=0\n") << "nothing written under the other copy";
  EXPECT_TRUE(finished(slow));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // reads look again this often
  EXPECT_EQ(store.GetInt("coins", 0), 1500);
  EXPECT_EQ(ReadText(file_), kHeader + "Music=1\nVibrate=1\ncoins=1500\n");
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("another copy of the game is saving"));

  const pid_t stuck = holdTheFolder(0, "");
  {
    SettingsStore closing(file_, log_, kHeaderLine);
    closing.AddInt("coins", 250);
  }
  ::kill(stuck, SIGKILL);
  ::waitpid(stuck, nullptr, 0);
  EXPECT_EQ(ReadText(file_), kHeader + "Music=1\nVibrate=1\ncoins=1750\n");
}

// A process killed at random moments while it saves in a loop: afterwards the file always reads
// whole, with every value old or new, and the next start leaves no temporary file.
TEST_F(SettingsStoreTest, KillsDuringSavesNeverBreakTheFile) {
  WriteText(file_, kHeader + "kept=7\n");
  int lastCount = 0, midSave = 0, kills = 0;
  for (unsigned seed = 1; seed <= 5; ++seed) {
    std::mt19937 random(seed);
    // A delay near 0 can kill the child before it has opened the store, a longer one after several
    // saves.
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int round = 0; round < 110; ++round, ++kills) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        Log log;
        log.SetEcho(false);
        SettingsStore store(file_, log, kHeaderLine);
        // Goes on from the count on disk, so it grows from round to round. The loop has no exit:
        // the child must never return into the test framework, and only the kill ends it.
        for (int i = store.GetInt("count", 0) + 1;; ++i) {
          store.SetInt("count", i);
          store.SetInt("Music", i % 2);
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
      ::kill(pid, SIGKILL);
      // The child must be reaped before the next store opens. Until then its process id is still
      // taken, and temporary files of a running process are kept.
      int status = 0;
      ::waitpid(pid, &status, 0);
      // Counted before the store below opens, since its start removes these files. The sum is only
      // printed, because timing decides how many kills land in a write.
      midSave += AnyTemporaryFile();

      Log check;
      check.SetEcho(false);
      check.SetCapture(true);
      SettingsStore store(file_, check, kHeaderLine);
      ASSERT_TRUE(check.Lines().empty())
          << "seed " << seed << ", round " << round << ": " << check.Lines()[0];
      ASSERT_EQ(store.GetInt("kept", 0), 7);
      // Equal is allowed: a child killed before its first save leaves the count as it was.
      ASSERT_GE(store.GetInt("count", 0), lastCount) << "a value went back";
      lastCount = store.GetInt("count", 0);
      ASSERT_FALSE(AnyTemporaryFile()) << "a start removes what killed saves left";
    }
  }
  // 5 seeds of 110 rounds make 550 kills.
  EXPECT_GE(kills, 500);
  EXPECT_GT(lastCount, 0);
  std::cerr << kills << " kills, " << midSave << " of them in the middle of a write, " << lastCount
            << " saves\n";
}

// Listeners hear each key whose value changed, once the change is made: what this run sets,
// a default the file does not hide, what another copy saved, and what a listener sets itself.
TEST_F(SettingsStoreTest, ListenersHearEachChangeOnceItIsMade) {
  WriteText(file_, kHeader + "coins=40\n");
  SettingsStore store(file_, log_, kHeaderLine);
  std::vector<std::string> heard;
  // Reads the store from inside the call, so each entry shows that the new value was already in
  // place when the listener heard of it.
  const int id = store.Listen([&](std::string_view key) {
    heard.push_back(std::string(key) + "=" + std::to_string(store.GetInt(key, -1)));
  });
  // Sets a key while a change is being told. Its own "echo" change calls it again, but the test
  // for "coins" ends the chain there.
  const int echo = store.Listen([&](std::string_view key) {
    if (key == "coins") store.SetInt("echo", store.GetInt("coins", 0));
  });
  store.SetInt("coins", 40);  // as it was
  store.SetInt("coins", 290);
  store.SetDefaultInt("coins", 5);  // the file's value stands
  store.SetDefaultInt("Music", 1);
  WriteText(file_, kHeader + "coins=900\necho=290\n");  // another copy saved
  store.SetInt("Vibrate", 1);
  // The other copy's coins=900 is found during the save of Vibrate and told first. The echo it
  // sets off waits until Vibrate has been told, so changes made by listeners queue up and do not
  // cut in. Setting coins to 40 again and giving it a default leave no entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"coins=290", "echo=290", "Music=1", "coins=900",
                                             "Vibrate=1", "echo=900"}));
  heard.clear();
  // Were it still listening, the removal of coins would make it set echo anew.
  store.StopListening(echo);
  store.DeleteAll();
  // Music existed only as a default, and its removal is told as well.
  EXPECT_EQ(heard, (std::vector<std::string>{"Music=-1", "Vibrate=-1", "coins=-1", "echo=-1"}));
  store.StopListening(id);
  heard.clear();
  store.SetInt("coins", 1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SettingsStoreTest, KeysThatWouldNotReadBackAreIgnored) {
  SettingsStore store(file_, log_, kHeaderLine);
  // Each would be lost or changed in a text of key=value lines: '=' ends the key early, a line
  // break splits the line, blanks at the ends are trimmed and '#' starts a comment.
  for (const std::string& key :
       {std::string(), std::string("a=b"), std::string("a\nb"), std::string("a\rb"),
        std::string("a\0b", 3), std::string(" a"), std::string("a\t"), std::string("#a")}) {
    log_.Clear();
    store.SetInt(key, 1);
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(log_.Lines().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SettingsStoreTest, DefaultFileLivesInThePlayersConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, as the pointer from getenv may not survive the setenv below. The pointer
  // itself is still needed later to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  const fs::path file = SettingsStore::DefaultFile("Vorandel", "vorandel");
  if (old) {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(file, folder_ / "vorandel" / "settings.txt");
}

// The changes one copy makes, merged into the text another place holds, in their order.
TEST(SettingChangesTest, MergeIntoWhatAnotherPlaceHolds) {
  const std::string stored = kHeader + "Music=0\ncoins=100\nnot a setting\n";
  const struct {
    std::string changes, merged;
  } cases[] = {
      {"", "Music=0\ncoins=100\n"},  // a line that does not read goes
      {FormatSettingChanges(false, {{"Music", 1}}, {{"coins", 250}}), "Music=1\ncoins=350\n"},
      {"+coins=250\n=coins=5\n+coins=1\n+new=3\n", "Music=0\ncoins=6\nnew=3\n"},
      {FormatSettingChanges(true, {{"Pace", 2}}, {}), "Pace=2\n"},
      {"+coins=2147483647\n", "Music=0\ncoins=2147483647\n"},
      {"junk\n=Music=x\n+=5\n=#a=1\n*coins=1\n=Music", "Music=0\ncoins=100\n"},
      {FormatSettingChanges(false, {{"Voice", std::string("es")}}, {}),
       "Music=0\nVoice=\"es\"\ncoins=100\n"},
      {"=Music=\"on\"\n+Music=2\n=coins=\"x\n", "Music=2\ncoins=100\n"},  // a count of a text
  };
  for (const auto& c : cases)
    EXPECT_EQ(MergeSettingChanges(kHeaderLine, stored, c.changes), kHeader + c.merged) << c.changes;
  EXPECT_EQ(FormatSettingChanges(true, {{"Music", 1}}, {{"coins", 250}}),
            "-\n=Music=1\n+coins=250\n");
}

}  // namespace
}  // namespace vorandel
