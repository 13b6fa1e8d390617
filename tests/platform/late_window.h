#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace vorandel {
namespace {

// The loop of Engine::RunWindow on a clock of its own, whose frames all come late: after a
// sleep, and after each pause for the display's pace, by the next of `lateness` in turn.
class LateWindow {
 public:
  LateWindow(Scene& scene, std::vector<double> lateness)
      : clock_(scene, 0), lateness_(std::move(lateness)) {}

  double Now() const { return now_; }
  // When the last frame began.
  double LastFrame() const { return lastFrame_; }
  // One turn of the loop: a sleep in the event wait when nothing is busy, the frame, and then a
  // pause when something is.
  void Turn() {
    const bool busy = clock_.Busy();
    if (!busy) now_ += std::min(clock_.SleepLimit(now_), 10.0) + Late();
    clock_.Frame(now_, !busy);
    lastFrame_ = now_;
    constexpr double kWork = 0.004;  // what the frame and its drawing take
    now_ += kWork;
    if (busy) now_ += clock_.PauseLimit(now_) + Late();
  }
  void RunUntil(const std::function<bool()>& done) {
    for (int turns = 0; !done() && turns < 10000; ++turns) Turn();
  }

 private:
  double Late() { return lateness_[next_++ % lateness_.size()]; }

  WindowClock clock_;
  std::vector<double> lateness_;
  size_t next_ = 0;
  double now_ = 0, lastFrame_ = 0;
};

// How late the frames come, in turn, and the most they ever do.
constexpr double kMostLate = 0.03;
const std::vector<double> kLateness = {0.03, 0.017, 0.024, 0.009, 0.028, 0.013, 0.021};

}  // namespace
}  // namespace vorandel
