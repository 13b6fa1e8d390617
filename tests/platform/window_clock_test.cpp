// How the window's frames move the scene's clock.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

TEST(WindowFrameDeltaTest, LongFramesAreClampedAndSleepsEndOnTheirDeadline) {
  constexpr double inf = vorandel::Scheduler::kNever;
  struct Case {
    double elapsed;
    bool slept;
    double untilDeadline, expected;
  } cases[] = {
      {0.016, false, inf, 0.016},  // an ordinary busy frame
      {2.5, false, 0.01, 0.1},     // the window was dragged: at most 0.1 s
      {0.9, true, 1.2, 0.9},       // woken early by a tap
      {1.25, true, 1.2, 1.2},      // overslept: the deadline, not past it
      {30, true, inf, 0.1},        // asleep with nothing waiting
      {-1, false, inf, 0},         // a clock that went backwards moves nothing
      {0.5, true, -0.2, 0},        // a deadline already due
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(vorandel::WindowFrameDelta(c.elapsed, c.slept, c.untilDeadline), c.expected)
        << c.elapsed << " " << c.slept << " " << c.untilDeadline;
}

}  // namespace
