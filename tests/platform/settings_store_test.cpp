#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vorandel {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorandel-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "settings.txt";
    log_.SetEcho(false);
    log_.SetCapture(true);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> FolderEntries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder_, file_;
  Log log_;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  {
    SettingsStore store(file_, log_);
    EXPECT_EQ(store.GetInt("Music", 1), 1);
    EXPECT_FALSE(store.HasKey("Music"));
    store.SetInt("Music", 0);
    store.SetInt("coins", 250);
    store.SetInt("lowest", INT_MIN);
    store.SetInt("highest", INT_MAX);
    store.SetInt("coins", 260);
  }
  SettingsStore reopened(file_, log_);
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
  EXPECT_FALSE(SettingsStore(file_, log_).HasKey("coins"));
}

TEST_F(SettingsStoreTest, WritesSortedPlainTextAndLeavesNoTemporaryFile) {
  const fs::path nested = folder_ / "new" / "folder" / "settings.txt";
  SettingsStore store(nested, log_);
  store.SetInt("coins", 250);
  store.SetInt("Music", 1);
  store.SetInt("Vibrate", -1);
  EXPECT_EQ(ReadText(nested), "vorandel-settings 1\nMusic=1\nVibrate=-1\ncoins=250\n");
  EXPECT_EQ(FolderEntries(nested.parent_path()), std::vector<std::string>{"settings.txt"});
}

TEST_F(SettingsStoreTest, InterruptedWriteLeavesThePreviousFileInUse) {
  WriteText(file_, "vorandel-settings 1\nMusic=0\n");
  WriteText(folder_ / "settings.txt.tmp-4242", "vorandel-settings 1\nMus");
  SettingsStore store(file_, log_);
  EXPECT_EQ(store.GetInt("Music", 1), 0);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, AcceptsAFileEditedOnWindows) {
  WriteText(file_, "vorandel-settings 1\r\nMusic=0\r\ncoins=-12\r\n");
  SettingsStore store(file_, log_);
  EXPECT_EQ(store.GetInt("Music", 1), 0);
  EXPECT_EQ(store.GetInt("coins", 0), -12);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, BadFileGivesDefaultsOneMessageAndIsReplacedAtTheNextChange) {
  const std::string header = "vorandel-settings 1\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"garbage", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x01", 11)},
      {"empty", ""},
      {"no header", "Music=1\n"},
      {"newer header", "vorandel-settings 2\nMusic=1\n"},
      {"not a number", header + "Music=abc\n"},
      {"number then text", header + "Music=1x\n"},
      {"empty value", header + "Music=\n"},
      {"beyond int", header + "Music=99999999999\n"},
      {"no equals sign", header + "Music 1\n"},
      {"empty key", header + "=1\n"},
      {"blank line", header + "Music=1\n\n"},
      {"duplicate key", header + "Music=1\nMusic=0\n"},
      {"NUL byte", header + std::string("Mu\0sic=1\n", 9)},
      {"truncated", header + "Music=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder_ / (std::string(c.name) + ".txt");
    WriteText(file, c.text);
    log_.Clear();

    SettingsStore store(file, log_);
    EXPECT_FALSE(store.HasKey("Music"));
    EXPECT_EQ(store.GetInt("Music", 5), 5);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find(file.string()), std::string::npos) << log_.Lines()[0];
    EXPECT_NE(log_.Lines()[0].find("defaults"), std::string::npos) << log_.Lines()[0];

    store.SetInt("coins", 3);
    EXPECT_EQ(ReadText(file), header + "coins=3\n");
    EXPECT_EQ(log_.Lines().size(), 1u);
  }
}

TEST_F(SettingsStoreTest, FolderInPlaceOfTheFileGivesDefaultsAndLeavesNoTemporaryFile) {
  fs::create_directory(file_);
  SettingsStore store(file_, log_);
  EXPECT_FALSE(store.HasKey("Music"));
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains(file_.string()));

  // The temporary file is written, but cannot replace a folder.
  store.SetInt("Music", 1);
  EXPECT_EQ(store.GetInt("Music", 0), 1);
  EXPECT_FALSE(store.Persistent());
  EXPECT_TRUE(log_.Contains("cannot save settings"));
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"settings.txt"});
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesLogsOnceAndRecovers) {
  // A regular file where the folder should be fails for root too.
  const fs::path blocker = folder_ / "blocker";
  WriteText(blocker, "");
  const fs::path file = blocker / "settings.txt";
  SettingsStore store(file, log_);
  EXPECT_TRUE(log_.Lines().empty());

  store.SetInt("Music", 0);
  store.SetInt("coins", 9);
  EXPECT_EQ(store.GetInt("Music", 1), 0);
  EXPECT_EQ(store.GetInt("coins", 0), 9);
  EXPECT_FALSE(store.Persistent());
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("cannot save settings to " + file.string()));

  // Once the folder can be written, the next change saves everything kept so far.
  fs::remove(blocker);
  store.SetInt("coins", 10);
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(ReadText(file), "vorandel-settings 1\nMusic=0\ncoins=10\n");

  // A new failure after a success is worth a new message.
  fs::remove_all(blocker);
  WriteText(blocker, "");
  store.SetInt("coins", 11);
  EXPECT_FALSE(store.Persistent());
  EXPECT_EQ(log_.Lines().size(), 2u);
}

TEST_F(SettingsStoreTest, KeysThatWouldBreakTheFileAreIgnored) {
  SettingsStore store(file_, log_);
  for (const std::string& key : {std::string(), std::string("a=b"), std::string("a\nb"), std::string("a\rb"),
                                 std::string("a\0b", 3)}) {
    log_.Clear();
    store.SetInt(key, 1);
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(log_.Lines().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SettingsStoreTest, DefaultFileLivesInTheUserDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  const fs::path file = SettingsStore::DefaultFile();
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(file.filename(), "settings.txt");
  EXPECT_EQ(file.string().rfind((folder_ / "").string(), 0), 0u) << file;
}

}  // namespace
}  // namespace vorandel
