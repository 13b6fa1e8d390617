// Guards for what a caller can go on without: one line per call site, naming what was missing,
// the function, the file and the line; nothing said while it is there.
#include "platform/guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace vorandel {
namespace {

// Every test compares whole captured lines, so the error prefix is emptied to leave just the text
// that Said() builds.
Log Captured() {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  log.SetErrorPrefix("");
  return log;
}

// The guard reports the line of its call, so the function must stay on one line directly below
// this constant; a line put between them would make the expected number wrong.
const int kSoundLine = __LINE__ + 1;
bool ReachSound(const void* sound) { return Present(sound, "Sound::instance"); }

const int kSeatLine = __LINE__ + 1;
bool ReachSeat(long long index, long long seats) { return InRange(index, seats, "seat"); }

// Holds this file's folder and name as a guard shortens them, so moving or renaming the file means
// changing the text here.
std::string Said(const std::string& failed, const char* function, int line) {
  return "guard: " + failed + " in " + function +
         " (platform/guard_test.cpp:" + std::to_string(line) + "); going on without it";
}

TEST(GuardTest, SaysOncePerSiteWhatIsMissingWhereAndGoesOn) {
  Log log = Captured();
  GuardLog named(log);
  int sound = 0;
  EXPECT_TRUE(ReachSound(&sound));
  EXPECT_TRUE(log.Lines().empty()) << "nothing said while it is there";
  // All three misses come from the one call inside ReachSound, so they add a single line; the
  // successful call before them did not use up the site's report.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ReachSound(nullptr));
  const int otherLine = __LINE__ + 1;
  EXPECT_FALSE(Holds(false, "the board is laid out"));
  // The function is TestBody for the second line because gtest puts a test's body in a method of
  // that name.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             Said("Sound::instance missing", "ReachSound", kSoundLine),
                             Said("the board is laid out does not hold", "TestBody", otherLine),
                         }));
}

TEST(GuardTest, AnIndexPastItsListNamesTheIndexAndTheRange) {
  struct Case {
    long long index, size;
    const char* said;  // null: in range
  };
  const Case cases[] = {
      {0, 4, nullptr},
      {3, 4, nullptr},
      {4, 4, "index 4 out of range 0..3 for seat"},
      {-1, 4, "index -1 out of range 0..3 for seat"},
      {0, 0, "index 0 out of range (none) for seat"},
  };
  // The range named ends at size - 1: index 4 of 4 gives 0..3, while a size of 0 has no last index
  // and gives (none).
  for (const Case& c : cases) {
    Log log = Captured();
    GuardLog named(log);  // each log hears of the site afresh
    EXPECT_EQ(ReachSeat(c.index, c.size), c.said == nullptr) << c.index << " of " << c.size;
    EXPECT_EQ(log.Lines(), c.said ? std::vector<std::string>{Said(c.said, "ReachSeat", kSeatLine)}
                                  : std::vector<std::string>{})
        << c.index << " of " << c.size;
  }
}

TEST(GuardTest, TheLatestLogHearsAndTheOneBeforeTakesOverWhenItGoes) {
  EXPECT_FALSE(ReachSound(nullptr)) << "with no log, a guard answers and says nothing";
  Log outer = Captured();
  GuardLog namedOuter(outer);
  {
    Log inner = Captured();
    // Destroyed at the closing brace before the log it names, which hands the guards back to
    // namedOuter.
    GuardLog namedInner(inner);
    ReachSound(nullptr);
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  ReachSound(nullptr);
  // Exactly one line: the miss told to the inner log neither reached this one nor silenced the
  // site for it.
  EXPECT_EQ(outer.Lines(),
            std::vector<std::string>{Said("Sound::instance missing", "ReachSound", kSoundLine)});
}

TEST(GuardTest, NamesASourceFileFromSrc) {
  // The name starts after the last folder called exactly src, so mysrc does not count; with no
  // such folder, the last folder and the file name remain.
  const std::pair<const char*, const char*> cases[] = {
      {"/home/dev/vorandel/src/shell/ui_manager.cpp", "shell/ui_manager.cpp"},
      {"src/app/program.cpp", "app/program.cpp"},
      {"/home/dev/src/vorandel/src/scene/game_scene.cpp", "scene/game_scene.cpp"},
      {"/home/dev/src/mysrc/turn.cpp", "mysrc/turn.cpp"},
      {"/home/dev/vorandel/build/layers/scene/scene/saved_game.h", "scene/saved_game.h"},
      {"/home/dev/vorandel/tests/platform/guard_test.cpp", "platform/guard_test.cpp"},
      {"platform/guard.cpp", "platform/guard.cpp"},
      {"guard.cpp", "guard.cpp"},
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(SourceName(file), name) << file;
}

TEST(GuardDeathTest, AReadNothingCanStandInForStopsNamingIt) {
  // The pattern is a regular expression matched against the dying child's stderr, hence the
  // escaped parentheses and the digits left open for the line.
  EXPECT_DEATH(StopOutOfRange(7, 2, "seated player"),
               "guard: index 7 out of range 0..1 for seated player in TestBody "
               "\\(platform/guard_test.cpp:[0-9]+\\); stopping");
}

}  // namespace
}  // namespace vorandel
