#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace vorandel {

// The one source of every random draw in the game. The same seed gives the same draws on
// every platform and standard library, so a run can be replayed from its seed.
//
// Tests and scripted runs can queue values per named channel ("roll", "pick", ...): the next draw
// on that channel returns the queued value instead, leaving the generator untouched, so the draws
// that follow are the same as if nothing had been scripted.
class Random {
 public:
  explicit Random(uint64_t seed);
  void Seed(uint64_t seed);
  // A seed that differs from run to run.
  static uint64_t FreshSeed();

  // A uniform integer in [min, max); min when max <= min.
  int Range(int min, int max, std::string_view channel = {});

  // The generator's whole state as text, and back: a kept game goes on with the same draws.
  // SetState refuses text that is no state, or a state that gives nothing but 0 (every state
  // else gives every value), and leaves the generator as it was.
  std::string State() const;
  bool SetState(std::string_view state);

  void Script(std::string_view channel, int value);
  size_t Pending(std::string_view channel) const;
  void ClearScript();
  // Where to report scripted values that do not fit the draw; none by default.
  void SetLog(Log* log) { log_ = log; }

 private:
  std::mt19937_64 engine_;
  std::map<std::string, std::deque<int>, std::less<>> script_;
  Log* log_ = nullptr;
  bool reportedBroken_ = false;  // a draw found the state broken, and said so
};

}  // namespace vorandel
