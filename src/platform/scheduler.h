#pragma once

#include <algorithm>
#include <cstddef>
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

enum class Ease { Linear, OutBounce };
float Evaluate(Ease ease, float t);

struct RoutineRecord {
  Routine::Handle handle;
  Component* owner = nullptr;            // null once stopped or finished
  RoutineRecord* prevOfOwner = nullptr;  // the owner's routines, in start order
  RoutineRecord* nextOfOwner = nullptr;
  uint64_t seq = 0;
  uint64_t sleptInFrame = 0;  // a wait always lasts into a later frame
  double dueAt = 0;           // when its wait ends
  bool running = false;
  bool stopped = false;
};

// Entries ordered by deadline, the earliest first and of equal deadlines the one made first.
// Entries that come in order (routines that all wait alike) join a run at its end and leave it
// from its front, a constant cost each; the others go into a binary heap. Both keep their room,
// so that a steady game allocates nothing here.
template <class Entry>  // with a double `at` and a uint64_t `seq`
class DeadlineQueue {
 public:
  bool Empty() const { return heap_.empty() && RunEmpty(); }
  const Entry& Top() const { return FromRun() ? run_[runStart_] : heap_.front(); }
  void Push(Entry e) {
    if (RunEmpty() || !Before(e, run_.back())) {
      run_.push_back(e);
    } else {
      heap_.push_back(e);
      std::push_heap(heap_.begin(), heap_.end(), After);
    }
  }
  Entry Pop() {
    if (FromRun()) {
      const Entry e = run_[runStart_++];
      if (RunEmpty()) {
        run_.clear();
        runStart_ = 0;
      } else if (runStart_ > run_.size() / 2) {  // the front it left behind, dropped now and then
        run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(runStart_));
        runStart_ = 0;
      }
      return e;
    }
    std::pop_heap(heap_.begin(), heap_.end(), After);
    const Entry e = heap_.back();
    heap_.pop_back();
    return e;
  }
  template <class F>
  void ForEach(F f) const {  // in no particular order
    for (const Entry& e : heap_) f(e);
    for (size_t i = runStart_; i < run_.size(); ++i) f(run_[i]);
  }
  void Clear() {
    heap_.clear();
    run_.clear();
    runStart_ = 0;
  }

 private:
  static bool Before(const Entry& a, const Entry& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  }
  static bool After(const Entry& a, const Entry& b) { return Before(b, a); }
  bool RunEmpty() const { return runStart_ == run_.size(); }
  bool FromRun() const {
    return !RunEmpty() && (heap_.empty() || Before(run_[runStart_], heap_.front()));
  }
  std::vector<Entry> heap_;
  std::vector<Entry> run_;  // in order from runStart_
  size_t runStart_ = 0;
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
    origin_ = now_;
  }
  void SetClock(double t) {
    if (t > now_) now_ = t;
    origin_ = now_;
  }

  // Routines. Those due in a frame resume by the time they asked for, then in start order; a
  // wait counts from the time its routine was due (see origin_).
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
  // The time that waits, delays and tweens begun now count from: while a routine, a delayed call
  // or a tween's end runs that was due, the time it was due, so that a frame that comes late
  // does not push back what it starts; else the clock's time.
  double origin_ = 0;
  uint64_t frame_ = 0;
  uint64_t seq_ = 0;

  std::deque<RoutineRecord> records_;  // never moves a record: queues and owners point at them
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
