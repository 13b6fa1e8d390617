#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace vorandel {

class Component;
class GameObject;
class Scheduler;

enum class Ease { Linear, OutBounce };
float Evaluate(Ease ease, float t);

struct RoutineRecord {
  Routine::Handle handle;
  Component* owner = nullptr;
  double wakeAt = 0;
  uint64_t seq = 0;
  uint64_t sleptInFrame = 0;  // a wait always lasts into a later frame
  bool running = false;
  bool stopped = false;
  const Scheduler* scheduler = nullptr;
};

// Everything deferred in one scene: routines, delayed calls by name and tweens,
// all on one clock that only moves forward.
class Scheduler {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  double Now() const { return now_; }
  // Starts a frame: the clock moves on by dt.
  void AdvanceClock(double dt) {
    ++frame_;
    if (dt > 0) now_ += dt;
  }
  uint64_t FrameIndex() const { return frame_; }
  void SetClock(double t) {
    if (t > now_) now_ = t;
  }

  // Routines.
  void Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);
  int RunningCount(const Component& owner) const;
  void ResumeDue();

  // Delayed calls.
  void Invoke(Component& owner, std::string name, double delay, std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  void RunDueInvokes();

  // Tweens of an object's local position (or only its x). One per object.
  void MoveLocal(GameObject& target, Vector3 to, double seconds, Ease ease, bool xOnly,
                 std::function<void()> onComplete);
  void StopTween(const GameObject& target);
  bool IsTweening(const GameObject& target) const;
  void AdvanceTweens();

  // Everything that belongs to a component or an object being destroyed.
  void CancelOwnedBy(const Component& owner);

  // Drops everything at once (the scene is going away).
  void Clear();

  // The earliest time at which something is due; kNever when nothing waits.
  double NextDeadline() const;
  bool HasActiveTweens() const { return !tweens_.empty(); }
  size_t RoutineCount() const { return routines_.size(); }

 private:
  struct Timer {
    Component* owner;
    std::string name;
    double due;
    uint64_t seq;
    std::function<void()> call;
    bool cancelled = false;
  };
  struct Tween {
    GameObject* target;
    Vector3 from, to;
    double start, duration;
    Ease ease;
    bool xOnly;
    std::function<void()> onComplete;
    bool stopped = false;
  };

  void Resume(RoutineRecord& r);
  void Stop(RoutineRecord& r);
  void Compact();

  double now_ = 0;
  uint64_t frame_ = 0;
  uint64_t seq_ = 0;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  int resumeDepth_ = 0;
};

}  // namespace vorandel
