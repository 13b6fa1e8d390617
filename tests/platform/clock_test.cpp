#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scheduler.h"

namespace vorandel {
namespace {

class ClockTest : public EngineFixture {
 protected:
  // A component that notes the time and dt of every Update.
  Recorder& Watcher() {
    Recorder* rec = nullptr;
    engine->Build([&](Scene& s) { rec = &AddRecorded(s.Root(), "Watcher"); });
    rec->onUpdate = [this](float dt) {
      dts.push_back(dt);
      times.push_back(GetScene().Time());
    };
    return *rec;
  }
  std::vector<float> dts;
  std::vector<double> times;
};

Routine NoteTimeAfter(Scene& scene, double seconds, double& seen) {
  co_await Wait(seconds);
  seen = scene.Time();
}

TEST_F(ClockTest, AdvanceJumpsStraightToEachDeadline) {
  Recorder& watcher = Watcher();
  engine->Step();
  ASSERT_EQ(GetScene().Time(), 0);
  const uint64_t framesBefore = GetScene().FrameCount();

  double routineSaw = -1, invokeSaw = -1, tweenSaw = -1;
  watcher.StartCoroutine(NoteTimeAfter(GetScene(), 1.2, routineSaw));
  watcher.Invoke("note", 2.5, [&] { invokeSaw = GetScene().Time(); });
  GetScene().GetScheduler().MoveLocal(watcher.Object(), {1, 0, 0}, 4.0, Ease::Linear, false,
                                      [&] { tweenSaw = GetScene().Time(); });
  engine->Advance(10);

  EXPECT_EQ(routineSaw, 1.2);
  EXPECT_EQ(invokeSaw, 2.5);
  EXPECT_EQ(tweenSaw, 4.0);
  EXPECT_DOUBLE_EQ(GetScene().Time(), 10);
  // One frame for each deadline and one for the end, give or take a settling frame; never a
  // frame every 1/60 s.
  EXPECT_LE(GetScene().FrameCount() - framesBefore, 6u);
}

TEST_F(ClockTest, TimeNeverGoesBackwardsAndFramesNeverHaveNegativeDt) {
  Recorder& watcher = Watcher();
  double seen = -1;
  engine->Step();
  watcher.StartCoroutine(NoteTimeAfter(GetScene(), 0.7, seen));
  engine->Advance(0.5);
  const double mid = GetScene().Time();
  engine->Advance(-3);
  EXPECT_EQ(GetScene().Time(), mid);
  engine->Step();
  GetScene().Frame(0);
  engine->Advance(1);
  EXPECT_EQ(seen, 0.7);
  ASSERT_FALSE(times.empty());
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i], times[i - 1]) << "frame " << i;
  for (float dt : dts) EXPECT_GE(dt, 0);
  EXPECT_DOUBLE_EQ(GetScene().Time(), 1.5);
}

// A dt below zero would run animations driven by it backwards.
TEST_F(ClockTest, ANegativeFrameIsAnEmptyOne) {
  Recorder& watcher = Watcher();
  engine->Advance(1);
  GetScene().Frame(-0.5);
  EXPECT_EQ(GetScene().Time(), 1);
  EXPECT_EQ(watcher.lastDt, 0);
}

// What a simulated game leans on: run until something says done, or nothing is left to wait
// for, or the time allowed runs out.
TEST_F(ClockTest, RunUntilStopsWhenDoneIdleOrOutOfTime) {
  Recorder& watcher = Watcher();
  int rolls = 0;
  std::function<void()> roll = [&] {
    ++rolls;
    watcher.Invoke("roll", 1.0, roll);  // a game that never ends by itself
  };
  watcher.Invoke("roll", 1.0, roll);
  EXPECT_TRUE(engine->RunUntil([&] { return rolls == 5; }, 100));
  EXPECT_DOUBLE_EQ(GetScene().Time(), 5);
  EXPECT_FALSE(engine->RunUntil([] { return false; }, 10.5));
  EXPECT_LE(GetScene().Time(), 15.5);
  watcher.CancelInvoke("roll");
  EXPECT_TRUE(engine->RunUntil([] { return false; }, 100));  // nothing waits: idle
}

}  // namespace
}  // namespace vorandel
