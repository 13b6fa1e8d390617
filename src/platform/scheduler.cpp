#include "platform/scheduler.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/component.h"
#include "platform/game_object.h"

namespace vorandel {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

// ---- Routine frames --------------------------------------------------------------------

namespace {

// Under AddressSanitizer every frame is an allocation of its own, so that it sees their lives.
#if defined(__SANITIZE_ADDRESS__)
#define VORANDEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORANDEL_ASAN 1
#endif
#endif
#ifdef VORANDEL_ASAN
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 16;  // frames up to 1 KiB are kept; larger ones are rare

struct FreeFrame {
  FreeFrame* next;
};
FreeFrame* freeFrames[kFrameClasses] = {};

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (!kPoolFrames || c >= kFrameClasses) return ::operator new(size);
  if (FreeFrame* f = freeFrames[c]) {
    freeFrames[c] = f->next;
    return f;
  }
  return ::operator new((c + 1) * kFrameGrain);
}

void FreeRoutineFrame(void* frame, std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (!kPoolFrames || c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  freeFrames[c] = new (frame) FreeFrame{freeFrames[c]};
}

Scheduler::~Scheduler() {
  // The scene cleared everything while its components were there; only frames may be left.
  waiting_.ForEach([](const Waiting& w) {
    if (w.record->handle) w.record->handle.destroy();
  });
}

void Scheduler::Clear() {
  // A routine that is running now (the one that asked for this) goes on until its next wait.
  waiting_.ForEach([this](const Waiting& w) { Retire(*w.record); });
  waiting_.Clear();
  for (Timer& t : timers_)
    if (t.pending) Cancel(t);
  timers_.clear();
  freeTimers_.clear();
  timerQueue_.Clear();
  for (Tween& t : tweens_)
    if (!t.stopped) t.target->tweening_ = false;
  tweens_.clear();
}

void Scheduler::DropStaleFirsts() {
  while (!waiting_.Empty() && waiting_.Top().record->stopped) Retire(*waiting_.Pop().record);
  while (!timerQueue_.Empty() && !timers_[timerQueue_.Top().slot].pending)
    ReleaseTimer(timerQueue_.Pop().slot);
}

// ---- Routines ---------------------------------------------------------------------------

RoutineRecord& Scheduler::NewRecord() {
  if (freeRecords_.empty()) return records_.emplace_back();
  RoutineRecord& r = *freeRecords_.back();
  freeRecords_.pop_back();
  return r;
}

void Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  RoutineRecord& r = NewRecord();
  r.handle = h;
  r.owner = &owner;
  r.seq = seq_++;
  r.prevOfOwner = owner.lastRoutine_;
  (owner.lastRoutine_ ? owner.lastRoutine_->nextOfOwner : owner.firstRoutine_) = &r;
  owner.lastRoutine_ = &r;
  Resume(r);  // the first part runs inside the starting call
}

void Scheduler::Resume(RoutineRecord& r) {
  if (!r.stopped) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (!r.stopped && !r.handle.done()) {  // it waits from its origin
      r.sleptInFrame = frame_;
      r.dueAt = origin_ + r.handle.promise().wait;
      waiting_.Push({r.dueAt, r.seq, &r});
      return;
    }
  }
  // A routine that finished, or was stopped while it ran or waited, is freed now.
  Retire(r);
}

void Scheduler::Stop(RoutineRecord& r) {
  if (r.stopped) return;
  r.stopped = true;
  if (!r.running && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
  Component& owner = *r.owner;
  (r.prevOfOwner ? r.prevOfOwner->nextOfOwner : owner.firstRoutine_) = r.nextOfOwner;
  (r.nextOfOwner ? r.nextOfOwner->prevOfOwner : owner.lastRoutine_) = r.prevOfOwner;
  r.owner = nullptr;
}

void Scheduler::Retire(RoutineRecord& r) {
  Stop(r);
  if (r.handle) r.handle.destroy();
  r = RoutineRecord{};
  freeRecords_.push_back(&r);
}

void Scheduler::StopAll(const Component& owner) {
  if (!owner.firstRoutine_) return;
  while (RoutineRecord* r = owner.firstRoutine_) Stop(*r);
  DropStaleFirsts();
}

int Scheduler::RunningCount(const Component& owner) const {
  int n = 0;
  for (const RoutineRecord* r = owner.firstRoutine_; r; r = r->nextOfOwner) ++n;
  return n;
}

void Scheduler::ResumeDue() {
  // All that is due is taken off the queue before the first resumes: what those routines start,
  // or wait for now, belongs to a later frame. A frame run from inside a routine has its own
  // share of due_, after the one that is running.
  if (waiting_.Empty() || waiting_.Top().at > now_) return;
  const size_t first = due_.size();
  // Stopped ones are retired on the way, also past the due ones, so that the first left is live.
  while (!waiting_.Empty() && (waiting_.Top().at <= now_ || waiting_.Top().record->stopped)) {
    const Waiting w = waiting_.Pop();
    if (w.record->stopped) {
      Retire(*w.record);
    } else if (w.record->sleptInFrame == frame_) {
      waitBegunNow_.push_back(w);  // a wait always lasts into a later frame
    } else {
      due_.push_back(w.record);
    }
  }
  for (const Waiting& w : waitBegunNow_) waiting_.Push(w);
  waitBegunNow_.clear();
  // Whatever these routines stop or cancel drops the stale firsts there and then, and what they
  // wait for is live: the queues need no look afterwards.
  for (size_t i = first; i < due_.size(); ++i) {
    RoutineRecord& r = *due_[i];
    const double outer = std::exchange(origin_, r.dueAt);
    Resume(r);
    origin_ = outer;
  }
  due_.resize(first);
}

// ---- Delayed calls ----------------------------------------------------------------------

void Scheduler::Invoke(Component& owner, std::string name, double delay,
                       std::function<void()> call) {
  uint32_t slot;
  if (freeTimers_.empty()) {
    slot = static_cast<uint32_t>(timers_.size());
    timers_.emplace_back();
  } else {
    slot = freeTimers_.back();
    freeTimers_.pop_back();
  }
  Timer& t = timers_[slot];
  t.owner = &owner;
  t.name = std::move(name);
  t.call = std::move(call);
  t.pending = true;
  ++owner.invokes_;
  timerQueue_.Push({origin_ + std::max(0.0, delay), seq_++, slot});
}

void Scheduler::Cancel(Timer& t) {
  t.pending = false;
  --t.owner->invokes_;
  t.call = nullptr;
}

void Scheduler::ReleaseTimer(uint32_t slot) {
  Timer& t = timers_[slot];
  t.owner = nullptr;
  t.call = nullptr;
  freeTimers_.push_back(slot);
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  if (owner.invokes_ == 0) return;
  for (Timer& t : timers_)
    if (t.pending && t.owner == &owner && t.name == name) Cancel(t);
  DropStaleFirsts();
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  if (owner.invokes_ == 0) return false;
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
    return t.pending && t.owner == &owner && t.name == name;
  });
}

void Scheduler::RunDueInvokes() {
  // As with routines: calls asked for by these calls wait for a later frame. A call cancelled
  // by an earlier one of this pass does not run.
  if (timerQueue_.Empty() || timerQueue_.Top().at > now_) return;
  const size_t first = dueTimers_.size();
  while (!timerQueue_.Empty() && timerQueue_.Top().at <= now_)
    dueTimers_.push_back(timerQueue_.Pop());
  for (size_t i = first; i < dueTimers_.size(); ++i) {
    const uint32_t slot = dueTimers_[i].slot;
    Timer& t = timers_[slot];
    std::function<void()> call;
    if (t.pending) {
      call = std::move(t.call);
      Cancel(t);
    }
    ReleaseTimer(slot);
    if (call) {
      const double outer = std::exchange(origin_, dueTimers_[i].at);
      call();
      origin_ = outer;
    }
  }
  dueTimers_.resize(first);
  DropStaleFirsts();
}

// ---- Tweens -----------------------------------------------------------------------------

void Scheduler::MoveLocal(GameObject& target, Vector3 to, double seconds, Ease ease, bool xOnly,
                          std::function<void()> onComplete) {
  if (target.IsDestroyed()) return;  // it is freed at the end of this frame
  StopTween(target);
  Vector3 from = target.LocalPosition();
  if (xOnly) to = Vector3{to.x, from.y, from.z};
  tweens_.push_back(
      Tween{&target, from, to, origin_, std::max(0.0, seconds), ease, std::move(onComplete)});
  target.tweening_ = true;
}

void Scheduler::StopTween(const GameObject& target) {
  if (!target.tweening_) return;
  for (Tween& t : tweens_)
    if (t.target == &target) t.stopped = true;
  const_cast<GameObject&>(target).tweening_ = false;
}

bool Scheduler::IsTweening(const GameObject& target) const { return target.tweening_; }

bool Scheduler::HasActiveTweens() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.stopped; });
}

void Scheduler::AdvanceTweens() {
  if (tweens_.empty()) return;
  const bool outermost = !std::exchange(advancingTweens_, true);
  // Tweens begun during the pass move from the next frame; a completion may begin one, so the
  // list is read by index.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.stopped) continue;
    const double elapsed = now_ - t.start;
    // The same sum as NextDeadline: (start + duration) - start can fall short of duration.
    const bool done = now_ >= t.start + t.duration;
    const float k = done ? 1.f : Evaluate(t.ease, static_cast<float>(elapsed / t.duration));
    Vector3 p = t.from + (t.to - t.from) * k;
    if (done) p = t.to;
    t.target->SetPositionFromTween(p);
    if (done) {
      t.stopped = true;
      t.target->tweening_ = false;
      if (auto complete = std::move(t.onComplete)) {
        const double outer = std::exchange(origin_, t.start + t.duration);
        complete();
        origin_ = outer;
      }
    }
  }
  if (outermost) {
    std::erase_if(tweens_, [](const Tween& t) { return t.stopped; });
    advancingTweens_ = false;
  }
}

void Scheduler::CancelOwnedBy(const Component& owner) {
  StopAll(owner);
  if (owner.invokes_ == 0) return;
  for (Timer& t : timers_)
    if (t.pending && t.owner == &owner) Cancel(t);
  DropStaleFirsts();
}

double Scheduler::NextDeadline() const {
  double next = kNever;
  if (!waiting_.Empty()) next = waiting_.Top().at;
  if (!timerQueue_.Empty()) next = std::min(next, timerQueue_.Top().at);
  for (const Tween& t : tweens_)
    if (!t.stopped) next = std::min(next, t.start + t.duration);
  return next;
}

}  // namespace vorandel
