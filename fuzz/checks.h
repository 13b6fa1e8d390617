#pragma once

// What the fuzzers check with. A property that does not hold stops the run as a crash would, so
// that libFuzzer keeps the input that broke it.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzzer check failed: %s\n", what.c_str());
  __builtin_trap();
}

// Lines as a reader counts them: a last line without its line break counts.
inline size_t LineCount(std::string_view text) {
  size_t lines = 0;
  for (size_t at = 0; at < text.size(); ++lines) {
    const size_t newline = text.find('\n', at);
    at = newline == std::string_view::npos ? text.size() : newline + 1;
  }
  return lines;
}

}  // namespace fuzz
