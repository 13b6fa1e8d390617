// The rules' log lines, put together without the heap.
#include "rules/log_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorandel {
namespace {

// Captures log lines in memory with echo off, then checks that text and numbers are joined in
// argument order and that a line too long to fit is cut short.
TEST(LogLineTest, JoinsWordsAndNumbersAndCutsOffWhatDoesNotFit) {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  WriteLogLine(log, "2 global_pos => ", 12, " , token_GlobalPosition => ", -1);
  WriteLogLine(log, "IsSamePostionTwoToken");
  const std::string longWords(200, 'x');
  WriteLogLine(log, longWords, 7);
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0], "2 global_pos => 12 , token_GlobalPosition => -1");
  EXPECT_EQ(log.Lines()[1], "IsSamePostionTwoToken");
  const std::string& cut = log.Lines()[2];
  EXPECT_FALSE(cut.empty());
  EXPECT_LT(cut.size(), longWords.size());
  // Since the words are all x, a 7 added after the cut would break this prefix match.
  EXPECT_EQ(cut, longWords.substr(0, cut.size())) << "no number squeezed in after the cut";
}

}  // namespace
}  // namespace vorandel
