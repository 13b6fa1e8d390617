#include "platform/scheduler.h"

#include <algorithm>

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

void Wait::await_suspend(Routine::Handle h) const noexcept {
  RoutineRecord* r = h.promise().record;
  r->wakeAt = r->scheduler->Now() + (seconds > 0 ? seconds : 0);
  r->sleptInFrame = r->scheduler->FrameIndex();
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& r : routines_)
    if (r->handle && !r->running) {
      r->handle.destroy();
      r->handle = {};
    }
  std::erase_if(routines_, [](auto& r) { return !r->running; });
  timers_.clear();
  for (auto& t : tweens_) t->target->tweening_ = false;
  tweens_.clear();
}

// ---- Routines ---------------------------------------------------------------------------

void Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  auto record = std::make_unique<RoutineRecord>();
  record->handle = h;
  record->owner = &owner;
  record->seq = seq_++;
  record->scheduler = this;
  h.promise().record = record.get();
  RoutineRecord& r = *record;
  routines_.push_back(std::move(record));
  Resume(r);  // the first part runs inside the starting call
}

void Scheduler::Resume(RoutineRecord& r) {
  if (r.stopped || !r.handle) return;
  r.running = true;
  ++resumeDepth_;
  r.handle.resume();
  --resumeDepth_;
  r.running = false;
  // A routine that finished, or was stopped while it ran, is freed now that it is suspended.
  if (r.stopped || r.handle.done()) {
    r.handle.destroy();
    r.handle = {};
    r.stopped = true;
  }
}

void Scheduler::Stop(RoutineRecord& r) {
  if (r.stopped) return;
  r.stopped = true;
  if (!r.running && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) Stop(*r);
}

int Scheduler::RunningCount(const Component& owner) const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](auto& r) {
    return r->owner == &owner && !r->stopped;
  }));
}

void Scheduler::ResumeDue() {
  // A routine that began its wait in this frame sleeps at least until the next one.
  std::vector<RoutineRecord*> due;
  for (auto& r : routines_)
    if (!r->stopped && !r->running && r->wakeAt <= now_ && r->sleptInFrame < frame_)
      due.push_back(r.get());
  std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->wakeAt < b->wakeAt; });
  for (RoutineRecord* r : due) Resume(*r);
  Compact();
}

void Scheduler::Compact() {
  if (resumeDepth_ > 0) return;
  std::erase_if(routines_, [](auto& r) { return r->stopped && !r->running; });
  std::erase_if(timers_, [](auto& t) { return t->cancelled; });
  std::erase_if(tweens_, [](auto& t) { return t->stopped; });
}

// ---- Delayed calls ----------------------------------------------------------------------

void Scheduler::Invoke(Component& owner, std::string name, double delay,
                       std::function<void()> call) {
  timers_.push_back(std::make_unique<Timer>(
      Timer{&owner, std::move(name), now_ + std::max(0.0, delay), seq_++, std::move(call)}));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& t : timers_)
    if (t->owner == &owner && t->name == name) t->cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](auto& t) {
    return !t->cancelled && t->owner == &owner && t->name == name;
  });
}

void Scheduler::RunDueInvokes() {
  std::vector<Timer*> due;
  for (auto& t : timers_)
    if (!t->cancelled && t->due <= now_) due.push_back(t.get());
  std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->due < b->due; });
  for (Timer* t : due) {
    if (t->cancelled) continue;  // cancelled by an earlier call of this pass
    t->cancelled = true;
    auto call = std::move(t->call);
    if (call) call();
  }
  Compact();
}

// ---- Tweens -----------------------------------------------------------------------------

void Scheduler::MoveLocal(GameObject& target, Vector3 to, double seconds, Ease ease, bool xOnly,
                          std::function<void()> onComplete) {
  if (target.IsDestroyed()) return;  // it is freed at the end of this frame
  StopTween(target);
  Vector3 from = target.LocalPosition();
  if (xOnly) to = Vector3{to.x, from.y, from.z};
  tweens_.push_back(std::make_unique<Tween>(
      Tween{&target, from, to, now_, std::max(0.0, seconds), ease, xOnly, std::move(onComplete)}));
  target.tweening_ = true;
}

void Scheduler::StopTween(const GameObject& target) {
  if (!target.tweening_) return;
  for (auto& t : tweens_)
    if (t->target == &target) t->stopped = true;
  const_cast<GameObject&>(target).tweening_ = false;
}

bool Scheduler::IsTweening(const GameObject& target) const { return target.tweening_; }

void Scheduler::AdvanceTweens() {
  std::vector<Tween*> live;
  for (auto& t : tweens_)
    if (!t->stopped) live.push_back(t.get());
  for (Tween* t : live) {
    if (t->stopped) continue;
    const double elapsed = now_ - t->start;
    // The same sum as NextDeadline: (start + duration) - start can fall short of duration.
    const bool done = now_ >= t->start + t->duration;
    const float k = done ? 1.f : Evaluate(t->ease, static_cast<float>(elapsed / t->duration));
    Vector3 p = t->from + (t->to - t->from) * k;
    if (done) p = t->to;
    t->target->SetPositionFromTween(p);
    if (done) {
      t->stopped = true;
      t->target->tweening_ = false;
      auto complete = std::move(t->onComplete);
      if (complete) complete();
    }
  }
  Compact();
}

void Scheduler::CancelOwnedBy(const Component& owner) {
  StopAll(owner);
  for (auto& t : timers_)
    if (t->owner == &owner) t->cancelled = true;
}

double Scheduler::NextDeadline() const {
  double next = kNever;
  for (auto& r : routines_)
    if (!r->stopped) next = std::min(next, r->wakeAt);
  for (auto& t : timers_)
    if (!t->cancelled) next = std::min(next, t->due);
  for (auto& t : tweens_)
    if (!t->stopped) next = std::min(next, t->start + t->duration);
  return next;
}

}  // namespace vorandel
