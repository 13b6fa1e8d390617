#pragma once

#include <string>
#include <string_view>

#include "platform/log.h"

namespace vorandel {

// Where a guard stands, filled in by the default arguments of its call: the calling function
// (its bare name, as the compilers give it: a lambda is "operator()"), its file and its line.
// (std::source_location would do, but clang 14 with libstdc++ 12 does not have it.)
struct GuardPlace {
  const char* function;
  const char* file;
  int line;
  static constexpr GuardPlace Here(const char* function = __builtin_FUNCTION(),
                                   const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE()) {
    return {function, file, line};
  }
};

// Guards for what a caller expects but can go on without: each answers whether it holds and,
// the first time it does not at its call site, writes one error line to the guards' log naming
// what failed, the function, the file (from src/) and the line, for example
//   guard: Sounds::instance missing in Click (ui/buttons.cpp:21); going on without it
// A missing object that is a normal state (a service a build leaves out) is no guard's business:
// such a site keeps its plain check, with a comment saying why.
bool Present(const void* object, std::string_view what, GuardPlace at = GuardPlace::Here());
bool Holds(bool condition, std::string_view what, GuardPlace at = GuardPlace::Here());
// Whether 0 <= index < size; `what` names the list ("seated player").
bool InRange(long long index, long long size, std::string_view what,
             GuardPlace at = GuardPlace::Here());

// For a read that nothing can stand in for: says the index is out of range, as InRange does,
// and that the game stops, and stops it, where the read would have gone past its list.
[[noreturn]] void StopOutOfRange(long long index, long long size, std::string_view what,
                                 GuardPlace at = GuardPlace::Here());

// Makes `log` the guards' log while it lives: an engine names its own, so that the guards of its
// scene write there; with none named, guards answer and say nothing. Each log hears of each site
// once. The game runs on one thread, and so do the guards: nothing here is locked.
class GuardLog {
 public:
  explicit GuardLog(Log& log);
  ~GuardLog();
  GuardLog(const GuardLog&) = delete;
  GuardLog& operator=(const GuardLog&) = delete;

 private:
  Log& log_;
};

// A source file as a guard names it: the part after the last "src/" folder, else its own folder
// and name.
std::string SourceName(std::string_view file);

}  // namespace vorandel
