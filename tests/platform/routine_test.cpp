#include "platform/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/tween.h"

namespace vorandel {
namespace {

using ::testing::ElementsAre;

class RoutineTest : public EngineFixture {
 protected:
  // One shown object with a started component, ready for routines.
  Recorder& Runner() {
    Recorder* rec = nullptr;
    engine->Build([&](Scene& s) { rec = &AddRecorded(s.Root(), "Runner"); });
    engine->Step();
    return *rec;
  }
  // A started component on "Parent/Child", for hiding the object itself or its parent.
  void BuildFamily() {
    engine->Build([&](Scene& s) {
      parent = &s.Root().AddChild("Parent");
      child = &AddRecorded(*parent, "Child");
    });
    engine->Step();
  }
  std::vector<std::string> log;
  GameObject* parent = nullptr;
  Recorder* child = nullptr;
};

Routine Steps(std::vector<std::string>& log, double seconds) {
  log.push_back("begin");
  co_await Wait(seconds);
  log.push_back("after");
}

Routine Ticker(std::vector<std::string>& log, std::string name, double period) {
  for (;;) {
    log.push_back(name);
    co_await Wait(period);
  }
}

Routine FlagAfter(bool& flag, double seconds) {
  co_await Wait(seconds);
  flag = true;
}

TEST_F(RoutineTest, FirstPartRunsInsideStartCoroutine) {
  Recorder& runner = Runner();
  runner.StartCoroutine(Steps(log, 0.5));
  EXPECT_THAT(log, ElementsAre("begin"));
  EXPECT_EQ(runner.RunningCoroutines(), 1);
  Frames(1, 0.25);
  EXPECT_THAT(log, ElementsAre("begin"));
  Frames(1, 0.25);
  EXPECT_THAT(log, ElementsAre("begin", "after"));
  EXPECT_EQ(runner.RunningCoroutines(), 0);
}

TEST_F(RoutineTest, WaitResumesOnTheFirstFrameAtWhichItsTimeHasPassed) {
  Recorder& runner = Runner();
  // Frames of 1/8 s keep the clock exact, so that the boundary cases are exact too; the 0.1 s
  // case goes last because it leaves the clock off the 1/8 grid.
  const struct {
    double frameTime, wait;
    int frame;  // counted from the start
  } cases[] = {{0.125, 0.25, 2}, {0.125, 0.375, 3}, {0.125, 0.01, 1},
               {0.125, 0, 1},    {0.125, -1, 1},    {0.1, 0.25, 3}};
  for (const auto& c : cases) {
    bool resumed = false;
    runner.StartCoroutine(FlagAfter(resumed, c.wait));
    EXPECT_FALSE(resumed) << c.wait << ": a wait never ends inside StartCoroutine";
    int frame = 0;
    while (!resumed && frame < 10) {
      Frames(1, c.frameTime);
      ++frame;
    }
    EXPECT_EQ(frame, c.frame) << "Wait(" << c.wait << ") in frames of " << c.frameTime;
  }
}

// Notes the frame in which its wait begins and the frame in which the wait ends.
Routine MarkedWait(const Scene& scene, double seconds, uint64_t& began, uint64_t& resumed) {
  began = scene.FrameCount();
  co_await Wait(seconds);
  resumed = scene.FrameCount();
}

Routine WaitThen(double seconds, std::function<void()> then) {
  co_await Wait(seconds);
  then();
}

TEST_F(RoutineTest, AWaitBegunInsideAFrameAlwaysLastsIntoALaterFrame) {
  Recorder& runner = Runner();
  // The frame's steps that can start a routine, before and after the routines' own turn.
  const struct {
    const char* where;
    std::function<void(std::function<void()>)> startIn;
  } places[] = {
      {"Update",
       [&](std::function<void()> start) {
         runner.onUpdate = [start, once = true](float) mutable {
           if (std::exchange(once, false)) start();
         };
       }},
      {"a tween's end",
       [&](std::function<void()> start) {
         MoveLocal(runner.Object(), {1, 0, 0}, 0.05, Ease::Linear, start);
       }},
      {"a resumed routine",
       [&](std::function<void()> start) { runner.StartCoroutine(WaitThen(0.05, start)); }},
      {"a delayed call", [&](std::function<void()> start) { runner.Invoke("start", 0.05, start); }},
  };
  for (const auto& place : places) {
    for (double seconds : {0.0, 0.01}) {
      uint64_t began = 0, resumed = 0;
      place.startIn(
          [&, seconds] { runner.StartCoroutine(MarkedWait(GetScene(), seconds, began, resumed)); });
      Frames(3, 0.1);
      EXPECT_EQ(resumed, began + 1) << "Wait(" << seconds << ") begun in " << place.where
                                    << " of frame " << began << " ended in frame " << resumed;
    }
  }
}

Routine StopsEverything(Component& owner, std::vector<std::string>& log) {
  log.push_back("stopper begin");
  co_await Wait(0.1);
  owner.StopAllCoroutines();
  co_await Wait(0.1);
  log.push_back("stopper rest");
}

TEST_F(RoutineTest, StopAllCoroutinesFromInsideARoutineEndsThemAll) {
  Recorder& runner = Runner();
  runner.StartCoroutine(Ticker(log, "tick", 0.15));
  runner.StartCoroutine(StopsEverything(runner, log));
  Frames(10, 0.1);
  EXPECT_THAT(log, ElementsAre("tick", "stopper begin"));
  EXPECT_EQ(runner.RunningCoroutines(), 0);

  // The component is not broken: it can start again.
  runner.StartCoroutine(Steps(log, 0.1));
  Frames(1, 0.1);
  EXPECT_THAT(log, ElementsAre("tick", "stopper begin", "begin", "after"));
}

TEST_F(RoutineTest, HidingTheObjectOrAParentStopsItsRoutinesForGood) {
  BuildFamily();
  for (bool hideParent : {false, true}) {
    SCOPED_TRACE(hideParent ? "parent hidden" : "object hidden");
    GameObject& hidden = hideParent ? *parent : child->Object();
    log.clear();
    child->StartCoroutine(Ticker(log, "tick", 0.1));
    Frames(2, 0.1);
    ASSERT_EQ(log.size(), 3u);
    hidden.SetActive(false);
    EXPECT_EQ(child->RunningCoroutines(), 0);
    Frames(3, 0.1);
    hidden.SetActive(true);
    Frames(3, 0.1);
    EXPECT_EQ(log.size(), 3u) << "a routine came back after hiding";
  }
}

TEST_F(RoutineTest, StartingOnAHiddenObjectIsRefusedAndLogged) {
  BuildFamily();
  for (bool hideParent : {false, true}) {
    SCOPED_TRACE(hideParent ? "parent hidden" : "object hidden");
    GameObject& hidden = hideParent ? *parent : child->Object();
    hidden.SetActive(false);
    log.clear();
    GetLog().Clear();
    child->StartCoroutine(Steps(log, 0.1));
    EXPECT_TRUE(log.empty()) << "the first part ran";
    EXPECT_EQ(child->RunningCoroutines(), 0);
    EXPECT_TRUE(GetLog().Contains("StartCoroutine on 'Parent/Child'"));
    hidden.SetActive(true);
    Frames(2, 0.1);
    EXPECT_TRUE(log.empty());
  }
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner begin");
  co_await Wait(0.15);
  log.push_back("inner end");
}

Routine Outer(Component& owner, std::vector<std::string>& log) {
  log.push_back("outer begin");
  co_await Wait(0.1);
  owner.StartCoroutine(Inner(log));
  log.push_back("outer after start");
  co_await Wait(0.1);
  log.push_back("outer end");
}

TEST_F(RoutineTest, ARoutineCanStartAnotherWhileResumed) {
  Recorder& runner = Runner();
  runner.StartCoroutine(Outer(runner, log));
  Frames(1, 0.1);
  EXPECT_THAT(log, ElementsAre("outer begin", "inner begin", "outer after start"));
  EXPECT_EQ(runner.RunningCoroutines(), 2);
  Frames(1, 0.1);
  EXPECT_EQ(log.back(), "outer end");
  Frames(1, 0.1);
  EXPECT_EQ(log.back(), "inner end");
  EXPECT_EQ(runner.RunningCoroutines(), 0);
}

// Ticks with the next of its waits each time it is resumed, noting when it will be due: each wait
// counts from the time the one before was due, however late the frame that ended it.
Routine Tagged(const Scene& scene, int id, std::vector<double> waits, std::vector<double>& wakeAt,
               std::vector<int>& resumed) {
  double due = scene.Time();
  for (double wait : waits) {
    due += wait;
    wakeAt[static_cast<size_t>(id)] = due;
    co_await Wait(wait);
    resumed.push_back(id);
  }
  wakeAt[static_cast<size_t>(id)] = Scheduler::kNever;
}

// Many routines whose deadlines cross, tie and repeat: each frame must resume exactly the due
// ones, by deadline and then in start order, and the next deadline must be the earliest still
// waiting, also after a whole owner's routines are stopped while they wait.
TEST_F(RoutineTest, DueRoutinesResumeByDeadlineThenStartOrderAndTheNextDeadlineFollows) {
  Recorder *a = nullptr, *b = nullptr;
  engine->Build([&](Scene& s) {
    a = &AddRecorded(s.Root(), "A");
    b = &AddRecorded(s.Root(), "B");
  });
  engine->Step();
  constexpr int kRoutines = 60;
  std::vector<double> wakeAt(kRoutines, Scheduler::kNever);
  std::vector<int> resumed;
  std::mt19937 random(7);
  const double waits[] = {0, 0.05, 0.1, 0.1, 0.25, 0.3, 1};
  for (int id = 0; id < kRoutines; ++id) {
    std::vector<double> mine;
    for (int k = 0; k < 8; ++k) mine.push_back(waits[random() % std::size(waits)]);
    (id % 3 == 0 ? b : a)->StartCoroutine(Tagged(GetScene(), id, mine, wakeAt, resumed));
  }
  const double dts[] = {0, 0.05, 0.1, 0.12, 0.3};
  for (int frame = 0; frame < 80; ++frame) {
    if (frame == 40) {
      b->StopAllCoroutines();
      for (int id = 0; id < kRoutines; id += 3) wakeAt[static_cast<size_t>(id)] = Scheduler::kNever;
    }
    const double next = *std::min_element(wakeAt.begin(), wakeAt.end());
    ASSERT_EQ(GetScene().GetScheduler().NextDeadline(), next) << "before frame " << frame;
    const double dt = dts[random() % std::size(dts)];
    const double now = GetScene().Time() + dt;
    std::vector<int> expected;
    for (int id = 0; id < kRoutines; ++id)
      if (wakeAt[static_cast<size_t>(id)] <= now) expected.push_back(id);
    std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
      return wakeAt[static_cast<size_t>(x)] < wakeAt[static_cast<size_t>(y)];
    });
    resumed.clear();
    GetScene().Frame(dt);
    ASSERT_EQ(resumed, expected) << "frame " << frame;
  }
}

// ---- Delayed calls -----------------------------------------------------------------------

TEST_F(RoutineTest, CancelInvokeEndsOnlyThatNameOnThatComponent) {
  Recorder *a = nullptr, *b = nullptr;
  engine->Build([&](Scene& s) {
    a = &AddRecorded(s.Root(), "A");
    b = &AddRecorded(s.Root(), "B");
  });
  engine->Step();
  a->Invoke("roll", 0.3, [&] { log.push_back("a roll 1"); });
  a->Invoke("roll", 0.5, [&] { log.push_back("a roll 2"); });
  a->Invoke("move", 0.5, [&] { log.push_back("a move"); });
  b->Invoke("roll", 0.4, [&] { log.push_back("b roll"); });
  EXPECT_TRUE(a->IsInvoking("roll"));
  EXPECT_FALSE(a->IsInvoking("turn"));

  a->CancelInvoke("roll");
  EXPECT_FALSE(a->IsInvoking("roll"));
  EXPECT_TRUE(a->IsInvoking("move"));
  EXPECT_TRUE(b->IsInvoking("roll"));
  Frames(4, 0.1);
  EXPECT_THAT(log, ElementsAre("b roll"));
  Frames(1, 0.1);
  EXPECT_THAT(log, ElementsAre("b roll", "a move"));
  EXPECT_FALSE(a->IsInvoking("move"));
  Frames(5, 0.1);
  EXPECT_EQ(log.size(), 2u) << "a delayed call ran twice";
}

TEST_F(RoutineTest, DueCallsRunByDueTimeThenAskedOrderAndNotWhenCancelledEarlierInThePass) {
  Recorder& runner = Runner();
  runner.Invoke("late", 0.3, [&] { log.push_back("late"); });
  runner.Invoke("first", 0.1, [&] {
    log.push_back("first");
    runner.CancelInvoke("victim");
    // Asked during the pass, and in a place the cancelled call has just left: next frame.
    runner.Invoke("again", 0, [&] { log.push_back("again"); });
  });
  runner.Invoke("victim", 0.2, [&] { log.push_back("victim"); });
  runner.Invoke("tie", 0.1, [&] { log.push_back("tie"); });
  EXPECT_EQ(GetScene().GetScheduler().NextDeadline(), 0.1);
  Frames(1, 0.5);
  EXPECT_THAT(log, ElementsAre("first", "tie", "late"));
  EXPECT_TRUE(runner.IsInvoking("again"));
  // Its delay counts from the time "first" was due, not from the late frame that ran it.
  EXPECT_EQ(GetScene().GetScheduler().NextDeadline(), 0.1);
  Frames(1, 0);
  EXPECT_THAT(log, ElementsAre("first", "tie", "late", "again"));
  EXPECT_EQ(GetScene().GetScheduler().NextDeadline(), Scheduler::kNever);
}

// What is cancelled or stopped no longer counts for the next deadline, first in line or not.
TEST_F(RoutineTest, TheNextDeadlineSkipsWhatWasCancelledOrStopped) {
  Recorder& runner = Runner();
  Scheduler& scheduler = GetScene().GetScheduler();
  bool early = false, late = false;
  runner.Invoke("soon", 0.5, [] {});
  runner.StartCoroutine(FlagAfter(early, 1));
  runner.Invoke("later", 2, [] {});
  MoveLocal(runner.Object(), {1, 0, 0}, 3);
  EXPECT_EQ(scheduler.NextDeadline(), 0.5);
  runner.CancelInvoke("soon");
  EXPECT_EQ(scheduler.NextDeadline(), 1);
  runner.StopAllCoroutines();
  EXPECT_EQ(scheduler.NextDeadline(), 2);
  runner.CancelInvoke("later");
  EXPECT_EQ(scheduler.NextDeadline(), 3);
  scheduler.StopTween(runner.Object());
  EXPECT_EQ(scheduler.NextDeadline(), Scheduler::kNever);

  // A routine stopped behind the first in line: once the first has run, nothing is left.
  Recorder& other = AddRecorded(GetScene().Root(), "Other");
  engine->Step();
  runner.StartCoroutine(FlagAfter(early, 1));
  other.StartCoroutine(FlagAfter(late, 5));
  other.StopAllCoroutines();
  EXPECT_EQ(scheduler.NextDeadline(), 1);
  engine->Advance(1);
  EXPECT_TRUE(early);
  EXPECT_EQ(scheduler.NextDeadline(), Scheduler::kNever);
  EXPECT_FALSE(late);
}

Routine DestroyAfter(Scene& scene, GameObject& victim, double seconds) {
  co_await Wait(seconds);
  scene.Destroy(victim);
}

TEST_F(RoutineTest, ADestroyedObjectsRoutinesAndInvokesNeverRun) {
  Recorder *killer = nullptr, *victim = nullptr;
  engine->Build([&](Scene& s) {
    killer = &AddRecorded(s.Root(), "Killer");
    victim = &AddRecorded(AddRecorded(s.Root(), "Victim").Object(), "Child");
  });
  engine->Step();
  // The killer is due in the same frame as the victim's work, and goes first.
  killer->StartCoroutine(DestroyAfter(GetScene(), *victim->Object().Parent(), 0.5));
  bool routineRan = false;
  victim->StartCoroutine(FlagAfter(routineRan, 0.5));
  victim->Invoke("late", 0.5, [&] { log.push_back("invoked"); });
  Frames(10, 0.1);
  EXPECT_EQ(CountOf("Child:OnDestroy"), 1);
  EXPECT_FALSE(routineRan);
  EXPECT_TRUE(log.empty());
}

// A frame may ask the scene to run ahead: what only waits for time happens at the end of that
// frame, deadline by deadline, until the asker is satisfied; the next frame is an ordinary one.
TEST_F(RoutineTest, RunningAheadFinishesTimedWorkInTheFrameThatAsked) {
  Recorder& runner = Runner();
  int steps = 0;
  auto count = [&steps]() -> Routine {
    for (;;) {
      ++steps;
      co_await Wait(1.0);
    }
  };
  runner.StartCoroutine(count());
  const double before = GetScene().Time();
  runner.Invoke("ahead", 0.5, [&] { GetScene().RunAhead([&] { return steps == 10; }); });
  Frames(1, 0.5);
  EXPECT_EQ(steps, 10);
  EXPECT_DOUBLE_EQ(GetScene().Time() - before, 9.0);  // the tenth step began at 9 s
  Frames(1, 0.5);
  EXPECT_EQ(steps, 10) << "the run ahead ends when it is done";
}

}  // namespace
}  // namespace vorandel
