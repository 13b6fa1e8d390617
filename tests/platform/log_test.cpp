// The log a window keeps in a file: every line, echoed or not, within a bound.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "text_files.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

// Each test works in a temp folder named after itself, so tests of this fixture do not touch each
// other's files.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vorandel-log-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run left behind. The folder is not made again here, so the first two
    // tests also check that KeepInFile creates it.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(LogFileTest, KeepsEveryLineAndThePreviousRunsLog) {
  const fs::path file = dir_ / "state" / "game.log";  // folders made as needed
  // The Log lives inside the loop body, so the first is destroyed before the second opens the same
  // path and moves the earlier text to the ".old" file.
  for (const char* run : {"first", "second"}) {
    Log log;
    log.SetEcho(false);  // the terminal stays quiet; the file keeps it all
    std::string error;
    ASSERT_TRUE(log.KeepInFile(file, error)) << error;
    log.Write(std::string(run) + " run");
    log.Error("something went wrong");
  }
  EXPECT_EQ(fs::status(dir_).permissions(), fs::perms::owner_all) << "the player's own";
  EXPECT_EQ(fs::status(file.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(ReadText(file), "second run\nerror: something went wrong\n");
  EXPECT_EQ(ReadText(fs::path(file) += ".old"), "first run\nerror: something went wrong\n");
}

TEST_F(LogFileTest, ARunKeepsAtMostItsLimitAndSaysSo) {
  const fs::path file = dir_ / "game.log";
  Log log;
  log.SetEcho(false);
  std::string error;
  ASSERT_TRUE(log.KeepInFile(file, error)) << error;
  const std::string line(1000, 'x');
  // About twice the limit in characters, newlines not counted, so the bound is passed whatever its
  // value.
  for (size_t i = 0; i < 2 * Log::kFileLimit / line.size(); ++i) log.Write(line);
  const std::string kept = ReadText(file);
  // The extra 100 leaves room for the closing notice, 44 characters with its newline.
  EXPECT_LE(kept.size(), Log::kFileLimit + 100);
  // Searching from size - 2 skips the final newline, so the match ends the line before and the
  // rest is the last line.
  EXPECT_EQ(kept.substr(kept.rfind('\n', kept.size() - 2) + 1),
            "(the log is full: later lines are not kept)\n");
}

TEST_F(LogFileTest, AFileThatCannotBeMadeIsSaid) {
  fs::create_directories(dir_);
  // A regular file stands where the log's folder should be, so the path cannot be opened.
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  Log log;
  std::string error;
  EXPECT_FALSE(log.KeepInFile(dir_ / "plain" / "game.log", error));
  EXPECT_NE(error.find("plain/game.log"), std::string::npos) << error;
  log.SetEcho(false);
  log.Write("still logs");  // and nothing breaks
}

}  // namespace
}  // namespace vorandel
