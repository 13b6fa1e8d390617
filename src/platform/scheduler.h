#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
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
  Component* owner = nullptr;            // null once stopped or finished
  RoutineRecord* prevOfOwner = nullptr;  // the owner's routines, in start order
  RoutineRecord* nextOfOwner = nullptr;
  double wakeAt = 0;
  uint64_t seq = 0;
  uint64_t sleptInFrame = 0;  // a wait always lasts into a later frame
  bool running = false;
  bool stopped = false;
  const Scheduler* scheduler = nullptr;
};

// Entries ordered by deadline, the earliest first and of equal deadlines the one made first.
// A binary heap in a vector that keeps its room, so that a steady game allocates nothing here.
template <class Entry>  // with a double `at` and a uint64_t `seq`
class DeadlineQueue {
 public:
  bool Empty() const { return heap_.empty(); }
  const Entry& Top() const { return heap_.front(); }
  void Push(Entry e) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  Entry Pop() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Entry e = heap_.back();
    heap_.pop_back();
    return e;
  }
  const std::vector<Entry>& Entries() const { return heap_; }  // in no particular order
  void Clear() { heap_.clear(); }

 private:
  static bool Later(const Entry& a, const Entry& b) {
    return a.at != b.at ? a.at > b.at : a.seq > b.seq;
  }
  std::vector<Entry> heap_;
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

  // Routines. Those due in a frame resume by the time they asked for, then in start order.
  void Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);
  int RunningCount(const Component& owner) const;
  void ResumeDue();

  // Delayed calls, run by due time, then in the order they were asked for.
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

  // Drops everything at once (the scene is going away, its components still there).
  void Clear();

  // The earliest time at which something is due; kNever when nothing waits.
  double NextDeadline() const;
  bool HasActiveTweens() const;

 private:
  struct Waiting {  // a suspended routine in the queue
    double at;
    uint64_t seq;
    RoutineRecord* record;
  };
  struct Timer {
    Component* owner = nullptr;
    std::string name;
    std::function<void()> call;
    bool pending = false;  // neither run nor cancelled yet
  };
  struct TimerEntry {  // a timer's place in the queue; its slot is reused once this is taken
    double at;
    uint64_t seq;
    uint32_t slot;
  };
  struct Tween {
    GameObject* target;
    Vector3 from, to;
    double start, duration;
    Ease ease;
    std::function<void()> onComplete;
    bool stopped = false;
  };

  RoutineRecord& NewRecord();
  void Resume(RoutineRecord& r);
  void Stop(RoutineRecord& r);
  void Retire(RoutineRecord& r);
  void Cancel(Timer& t);
  void ReleaseTimer(uint32_t slot);
  // Keeps the first entry of each queue a live one, so that NextDeadline can read it.
  void DropStaleFirsts();

  double now_ = 0;
  uint64_t frame_ = 0;
  uint64_t seq_ = 0;

  std::deque<RoutineRecord> records_;  // never moves a record: promises point at them
  std::vector<RoutineRecord*> freeRecords_;
  DeadlineQueue<Waiting> waiting_;
  std::vector<RoutineRecord*> due_;    // this frame's, taken off the queue before any resumes
  std::vector<Waiting> waitBegunNow_;  // due by time, but their wait began in this frame

  std::vector<Timer> timers_;  // slots
  std::vector<uint32_t> freeTimers_;
  DeadlineQueue<TimerEntry> timerQueue_;
  std::vector<TimerEntry> dueTimers_;

  std::vector<Tween> tweens_;  // in the order they began; every frame moves each of them
  bool advancingTweens_ = false;
};

}  // namespace vorandel
