/*
 * Moves objects through the scene's scheduler and compares their local positions at chosen times.
 * GetScene().Frame gives one frame of an exact length, for values in the middle of a tween, while
 * engine->Advance lets enough time pass for everything pending to finish. The later tests destroy
 * objects and check that no tween, routine or delayed call bound to them runs afterwards.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scheduler.h"

namespace vorandel {
namespace {

class TweenTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    // The scene owns the object; piece only points to it and dangles once a test has destroyed it
    // and the frame is over.
    engine->Build([&](Scene& s) { piece = &AddRecorded(s.Root(), "Piece").Object(); });
    engine->Step();
  }
  Scheduler& Tweens() { return GetScene().GetScheduler(); }
  GameObject* piece = nullptr;
};

// Positions in mid-tween carry float rounding, so they get a tolerance; ends are compared exactly
// elsewhere.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(TweenTest, EasesAtStartMiddleAndEnd) {
  const Vector3 from{1, -2, 0.5f}, to{3.3f, 7.1f, -0.7f};
  const struct {
    Ease ease;
    double at;  // fraction of the duration
    // The four bounce samples past 0 fall in the four arcs of the curve, one in each. In the first
    // arc progress is 7.5625 * t * t, so 0.2 gives 0.3025.
    float k;    // expected progress
  } cases[] = {
      {Ease::Linear, 0, 0},
      {Ease::Linear, 0.25, 0.25},
      {Ease::Linear, 0.5, 0.5},
      {Ease::OutBounce, 0, 0},
      {Ease::OutBounce, 0.2, 0.3025f},
      {Ease::OutBounce, 0.5, 0.765625f},
      {Ease::OutBounce, 0.8, 0.94f},
      {Ease::OutBounce, 0.95, 0.98453125f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.ease == Ease::Linear ? "linear" : "bounce") << " at " << c.at);
    // Also ends the tween left running by the previous case, which stopped short of its end.
    piece->SetLocalPosition(from);
    Tweens().MoveLocal(*piece, to, 2.0, c.ease, false, nullptr);
    GetScene().Frame(2.0 * c.at);
    ExpectNear(piece->LocalPosition(), from + (to - from) * c.k);
    EXPECT_TRUE(Tweens().IsTweening(*piece));
  }
  // The end lands exactly on the target, even past it.
  for (Ease ease : {Ease::Linear, Ease::OutBounce}) {
    piece->SetLocalPosition(from);
    Tweens().MoveLocal(*piece, to, 2.0, ease, false, nullptr);
    GetScene().Frame(1.0);
    // 1.0 + 1.5 s overshoots the 2 s duration, and the position must still equal the target
    // exactly.
    GetScene().Frame(1.5);
    EXPECT_EQ(piece->LocalPosition(), to);
    EXPECT_FALSE(Tweens().IsTweening(*piece));
  }
  EXPECT_EQ(Evaluate(Ease::OutBounce, 1), 1.f);
}

TEST_F(TweenTest, XOnlyLeavesYAndZ) {
  piece->SetLocalPosition({1, 2, 3});
  MoveLocalX(*piece, 5, 1.0);
  GetScene().Frame(0.5);
  // Halfway from 1 to 5 is 3.
  EXPECT_EQ(piece->LocalPosition(), (Vector3{3, 2, 3}));
  GetScene().Frame(0.5);
  EXPECT_EQ(piece->LocalPosition(), (Vector3{5, 2, 3}));
}

TEST_F(TweenTest, CompletionIsCalledOnceAtTheEndAndMayChainAnotherTween) {
  int firstDone = 0, secondDone = 0;
  Tweens().MoveLocal(*piece, {4, 0, 0}, 1.0, Ease::Linear, false, [&] {
    ++firstDone;
    // The target is already reached when the callback runs, so a tween chained from here starts at
    // the right place.
    EXPECT_EQ(piece->LocalPosition(), (Vector3{4, 0, 0}));
    MoveLocal(*piece, {4, 4, 0}, 1.0, Ease::Linear, [&] { ++secondDone; });
  });
  GetScene().Frame(0.5);
  GetScene().Frame(0.25);
  EXPECT_EQ(firstDone, 0);
  GetScene().Frame(0.25);
  EXPECT_EQ(firstDone, 1);
  EXPECT_TRUE(Tweens().IsTweening(*piece));
  GetScene().Frame(0.5);
  // Half of the second tween, from (4, 0, 0) to (4, 4, 0).
  ExpectNear(piece->LocalPosition(), {4, 2, 0});
  engine->Advance(5);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(piece->LocalPosition(), (Vector3{4, 4, 0}));
}

// Steps of 0.15 s from 16.9 s: start + duration - start falls short of the duration in
// doubles, and the tween must still end at the deadline the clock jumps to.
TEST_F(TweenTest, EndsAtItsDeadlineWhateverTheRoundingOfItsStart) {
  engine->Advance(16.9);
  bool done = false;
  MoveLocal(*piece, {1, 0, 0}, 0.15, Ease::Linear, [&] { done = true; });
  EXPECT_TRUE(engine->RunUntil([&] { return done; }, 1));
  EXPECT_EQ(piece->LocalPosition(), (Vector3{1, 0, 0}));
  EXPECT_FALSE(Tweens().IsTweening(*piece));
}

TEST_F(TweenTest, ASecondTweenEndsTheFirstAndStartsWhereItWas) {
  int firstDone = 0, secondDone = 0;
  Tweens().MoveLocal(*piece, {10, 0, 0}, 1.0, Ease::Linear, false, [&] { ++firstDone; });
  GetScene().Frame(0.5);
  Tweens().MoveLocal(*piece, {5, 10, 0}, 1.0, Ease::Linear, false, [&] { ++secondDone; });
  GetScene().Frame(0.5);
  // The second tween starts at (5, 0, 0), where the first was after half its time, and is itself
  // half done here.
  ExpectNear(piece->LocalPosition(), {5, 5, 0});
  engine->Advance(5);
  // A replaced tween is dropped without its completion call.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(piece->LocalPosition(), (Vector3{5, 10, 0}));
}

TEST_F(TweenTest, SettingThePositionEndsARunningTween) {
  int done = 0;
  Tweens().MoveLocal(*piece, {10, 0, 0}, 1.0, Ease::OutBounce, false, [&] { ++done; });
  GetScene().Frame(0.3);
  piece->SetLocalPosition({-1, -1, 0});
  EXPECT_FALSE(Tweens().IsTweening(*piece));
  engine->Advance(5);
  EXPECT_EQ(piece->LocalPosition(), (Vector3{-1, -1, 0}));
  EXPECT_EQ(done, 0);
}

// Never ends by itself, so a rising count shows that the routine still runs. It holds ticks by
// reference, which must outlive it.
Routine Counter(int& ticks) {
  for (;;) {
    ++ticks;
    co_await Wait(0.1);
  }
}

// Also run under the sanitizer build: the stopped work must never touch the freed objects.
TEST_F(TweenTest, ADestroyedObjectsTweensAndRoutinesNeverRunAgain) {
  Recorder& child = AddRecorded(*piece, "Child");
  GameObject& other = GetScene().Root().AddChild("Other");
  int done = 0, ticks = 0;
  Tweens().MoveLocal(*piece, {10, 0, 0}, 1.0, Ease::Linear, false, [&] { ++done; });
  // The child has work of its own, as destroying piece must stop the work of everything below it
  // too.
  Tweens().MoveLocal(child.Object(), {0, 10, 0}, 1.0, Ease::Linear, false, [&] { ++done; });
  child.StartCoroutine(Counter(ticks));
  child.Invoke("late", 0.5, [&] { ++done; });
  Frames(3, 0.1);
  // About 0.3 s have passed: the tweens are under way and the call due at 0.5 s is still pending.
  const int ticksBefore = ticks;

  GetScene().Destroy(*piece);
  EXPECT_FALSE(Tweens().IsTweening(*piece));
  EXPECT_FALSE(Tweens().IsTweening(child.Object()));
  Frames(3, 0.1);
  engine->Advance(5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(ticks, ticksBefore);
  EXPECT_EQ(CountOf("Child:OnDestroy"), 1);

  // What is left keeps working.
  Tweens().MoveLocal(other, {1, 0, 0}, 1.0, Ease::Linear, false, [&] { ++done; });
  engine->Advance(2);
  EXPECT_EQ(done, 1);
}

// Between Destroy and the end of the frame the object is still valid, so game code may still ask
// for work on it; none of it may outlive the object.
TEST_F(TweenTest, WorkRequestedOnADestroyedObjectIsRefused) {
  Recorder& rec = *piece->GetComponent<Recorder>();
  GetScene().Destroy(*piece);
  int done = 0, ticks = 0;
  rec.StartCoroutine(Counter(ticks));
  rec.Invoke("late", 0.1, [&] { ++done; });
  Tweens().MoveLocal(*piece, {10, 0, 0}, 1.0, Ease::Linear, false, [&] { ++done; });
  // Stop here if it was taken: going on would run it on freed memory.
  ASSERT_FALSE(Tweens().IsTweening(*piece));
  engine->Advance(3);
  // The count is raised before the first wait, so 0 means that the routine was not even started.
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace vorandel
