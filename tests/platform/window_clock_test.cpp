// How the window's frames move the scene's clock, when the window sleeps, and that what is timed
// keeps its time however late the frames come.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine_fixture.h"
#include "late_window.h"
#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/scheduler.h"
#include "platform/tween.h"

namespace vorandel {
namespace {

TEST(WindowFrameDeltaTest, LongFramesAndOversleepsAreClamped) {
  constexpr double inf = Scheduler::kNever;
  struct Case {
    double elapsed;
    bool slept;
    double untilDeadline, expected;
  } cases[] = {
      {0.016, false, inf, 0.016},  // an ordinary busy frame
      {2.5, false, 0.01, 0.1},     // the window was dragged: at most 0.1 s
      {0.9, true, 1.2, 0.9},       // woken early by a tap
      {1.25, true, 1.2, 1.25},     // overslept a little: the real time
      {2.5, true, 1.2, 1.3},       // overslept far (the machine paused): 0.1 s past the deadline
      {30, true, inf, 30},         // asleep with nothing waiting: all of it, nothing can skip
      {2.5, false, inf, 0.1},      // but a busy frame with nothing waiting is clamped
      {-1, false, inf, 0},         // a clock that went backwards moves nothing
      {0.5, true, -0.2, 0.1},      // a deadline already due: as a busy frame
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(WindowFrameDelta(c.elapsed, c.slept, c.untilDeadline), c.expected)
        << c.elapsed << " " << c.slept << " " << c.untilDeadline;
}

class WindowClockTest : public EngineFixture {
 protected:
  Recorder& Runner() {
    Recorder* rec = nullptr;
    engine->Build([&](Scene& s) { rec = &AddRecorded(s.Root(), "Runner"); });
    engine->Step();
    rec->SetUpdating(false);
    return *rec;
  }
};

// Notes the window's time of each of its steps; a walk also moves the object through each step.
Routine Steps(const LateWindow& window, GameObject& walker, bool walk, std::vector<double>& at) {
  for (int step = 0; step < 5; ++step) {
    at.push_back(window.Now());
    if (walk) MoveLocal(walker, {static_cast<float>(step + 1), 0, 0}, 0.15);
    co_await Wait(0.15);
  }
  at.push_back(window.Now());
}

TEST_F(WindowClockTest, StepsLandOnTheirDeadlinesHoweverLateTheFramesCome) {
  Recorder& runner = Runner();
  Recorder& spinner = AddRecorded(GetScene().Root(), "Spinner");
  engine->Step();
  const struct {
    const char* what;
    bool walk, spin;
  } cases[] = {
      {"alone: the window sleeps between steps", false, false},
      {"a walk: a tween keeps the window busy", true, false},
      {"beside an animation that updates every frame", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spinner.SetUpdating(c.spin);
    LateWindow window(GetScene(), kLateness);
    std::vector<double> at;
    runner.StartCoroutine(Steps(window, runner.Object(), c.walk, at));
    window.RunUntil([&] { return at.size() == 6; });
    ASSERT_EQ(at.size(), 6u);
    // Each step comes in the first frame at or after its deadline, which is late by a frame's
    // lateness at most: the lateness of the frames before it does not add up.
    for (size_t k = 1; k < at.size(); ++k) {
      const double late = at[k] - (at[0] + 0.15 * static_cast<double>(k));
      EXPECT_GE(late, -1e-9) << "step " << k;
      EXPECT_LE(late, kMostLate + 1e-9) << "step " << k;
    }
    EXPECT_EQ(runner.Object().LocalPosition().x, c.walk ? 5.f : 0.f);
    runner.Object().SetLocalPosition({});
  }
}

// A screen that waits only for the player (an ad card that takes taps from half a second after it
// shows) sees all the time the player looked at it: the first tap after a long look lands.
TEST_F(WindowClockTest, TimeAsleepWithNothingWaitingCountsInFull) {
  Runner();
  LateWindow window(GetScene(), kLateness);
  const double before = GetScene().Time();
  window.Turn();  // nothing moves or waits: the loop sleeps (10 s here) until input
  EXPECT_NEAR(GetScene().Time() - before, window.LastFrame(), 1e-9);
  EXPECT_GT(GetScene().Time() - before, 10.0);
}

// Delayed calls and tweens begun by a late routine count from its deadline too, and so do the
// routines that such a call starts: a chain of them keeps its total time.
TEST_F(WindowClockTest, AChainOfRoutinesCallsAndTweensKeepsItsTotalTime) {
  Recorder& runner = Runner();
  LateWindow window(GetScene(), kLateness);
  const double start = window.Now();
  double end = -1;
  std::function<Routine(int)> link = [&](int left) -> Routine {
    co_await Wait(0.2);
    MoveLocal(runner.Object(), {1, 0, 0}, 0.3, Ease::Linear, [&, left] {
      if (left == 0) {
        end = window.Now();
      } else {
        runner.Invoke("next", 0.1, [&, left] { runner.StartCoroutine(link(left - 1)); });
      }
    });
  };
  runner.StartCoroutine(link(3));
  window.RunUntil([&] { return end >= 0; });
  // Four links of 0.5 s and three calls 0.1 s after them.
  EXPECT_GE(end - start, 2.3 - 1e-9);
  EXPECT_LE(end - start, 2.3 + kMostLate + 1e-9);
}

// Asks for its Update only in the frames that bring input.
class KeyWatcher : public Component {
 public:
  KeyWatcher() { SetUpdatingOnInput(true); }
};

Routine WaitFor(double seconds) { co_await Wait(seconds); }

// The window runs frames without pause while something moves or is due, and sleeps in its
// event wait otherwise, until the next deadline.
TEST_F(WindowClockTest, TheWindowSleepsUnlessSomethingMovesOrIsDue) {
  Recorder& runner = Runner();
  GameObject& object = runner.Object();
  const WindowClock clock(GetScene(), 0);
  EXPECT_FALSE(clock.Busy());
  EXPECT_EQ(clock.SleepLimit(0), Scheduler::kNever);
  constexpr double inf = Scheduler::kNever;
  const struct {
    const char* what;
    std::function<void()> begin, end;
    bool busy;
    double sleepLimit;
  } cases[] = {
      {"a routine waits", [&] { runner.StartCoroutine(WaitFor(0.4)); },
       [&] { runner.StopAllCoroutines(); }, false, 0.4},
      {"a delayed call is due", [&] { runner.Invoke("now", 0, [] {}); },
       [&] { runner.CancelInvoke("now"); }, true, 0},
      {"a tween moves",
       [&] {
         MoveLocal(object, {1, 0, 0}, 0.5);
       },
       [&] { GetScene().GetScheduler().StopTween(object); }, true, 0.5},
      {"a component updates every frame", [&] { runner.SetUpdating(true); },
       [&] { runner.SetUpdating(false); }, true, inf},
      {"a component updates when input comes",
       [&] {
         object.AddComponent<KeyWatcher>();
         engine->Step();  // it starts
       },
       [] {}, false, inf},
      {"input waits", [&] { GetScene().GetInput().QueueBack(); }, [&] { engine->Step(); }, true,
       inf},
  };
  for (const auto& c : cases) {
    c.begin();
    EXPECT_EQ(clock.Busy(), c.busy) << c.what;
    EXPECT_DOUBLE_EQ(clock.SleepLimit(0), c.sleepLimit) << c.what;
    c.end();
    EXPECT_FALSE(clock.Busy()) << "after " << c.what;
  }
}

}  // namespace
}  // namespace vorandel
