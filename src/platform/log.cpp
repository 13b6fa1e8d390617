#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace vorandel {

void Log::Write(std::string_view line) {
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (capture_) lines_.emplace_back(line);
}

void Log::Error(std::string_view line) {
  std::fprintf(stderr, "vorandel: %.*s\n", static_cast<int>(line.size()), line.data());
  if (capture_) lines_.emplace_back(line);
}

bool Log::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int Log::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace vorandel
