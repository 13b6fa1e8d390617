#include "platform/guard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace vorandel {

namespace {

// The logs named, the last one the guards' log, each with the sites it has heard of.
struct Named {
  Log* log;
  std::set<std::pair<std::string, int>> said;
};
std::vector<Named>& NamedLogs() {
  static std::vector<Named> logs;
  return logs;
}

std::string Line(std::string_view failed, GuardPlace at, std::string_view then) {
  return "guard: " + std::string(failed) + " in " + at.function + " (" + SourceName(at.file) + ":" +
         std::to_string(at.line) + "); " + std::string(then);
}

bool Fails(std::string_view failed, GuardPlace at) {
  std::vector<Named>& logs = NamedLogs();
  if (logs.empty()) return false;
  Named& current = logs.back();
  if (!current.said.emplace(SourceName(at.file), at.line).second) return false;
  current.log->Error(Line(failed, at, "going on without it"));
  return false;
}

std::string OutOfRange(long long index, long long size, std::string_view what) {
  const std::string range = size > 0 ? "0.." + std::to_string(size - 1) : "(none)";
  return "index " + std::to_string(index) + " out of range " + range + " for " + std::string(what);
}

}  // namespace

std::string SourceName(std::string_view file) {
  for (size_t end = file.size(); end > 0;) {
    const size_t src = file.rfind("src/", end - 1);
    if (src == std::string_view::npos) break;
    if (src == 0 || file[src - 1] == '/') return std::string(file.substr(src + 4));
    end = src;
  }
  // A header reached through an include folder (the build's layers) is named as it is
  // included: its folder and its name.
  const size_t last = file.find_last_of('/');
  if (last == std::string_view::npos || last == 0) return std::string(file);
  const size_t folder = file.find_last_of('/', last - 1);
  return std::string(folder == std::string_view::npos ? file : file.substr(folder + 1));
}

bool Present(const void* object, std::string_view what, GuardPlace at) {
  return object != nullptr || Fails(std::string(what) + " missing", at);
}

bool Holds(bool condition, std::string_view what, GuardPlace at) {
  return condition || Fails(std::string(what) + " does not hold", at);
}

bool InRange(long long index, long long size, std::string_view what, GuardPlace at) {
  return (index >= 0 && index < size) || Fails(OutOfRange(index, size, what), at);
}

void StopOutOfRange(long long index, long long size, std::string_view what, GuardPlace at) {
  const std::string line = Line(OutOfRange(index, size, what), at, "stopping");
  if (NamedLogs().empty())
    std::fprintf(stderr, "%s\n", line.c_str());
  else
    NamedLogs().back().log->Error(line);
  std::abort();
}

GuardLog::GuardLog(Log& log) : log_(log) { NamedLogs().push_back({&log, {}}); }

// Logs need not go in the order they came (two engines of a test): each takes out its own.
GuardLog::~GuardLog() {
  std::vector<Named>& logs = NamedLogs();
  const auto mine =
      std::find_if(logs.rbegin(), logs.rend(), [this](const Named& n) { return n.log == &log_; });
  if (mine != logs.rend()) logs.erase(std::next(mine).base());
}

}  // namespace vorandel
