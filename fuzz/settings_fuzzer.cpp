// The settings file's text: any bytes give the values of the lines that read and a problem for
// each other line, and the values written out read back the same, with no problem.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "settings fuzzer: %s\n", what);
  __builtin_trap();
}

constexpr std::string_view kHeader = "vorandel-settings 1";  // the game's (src/app/program.cpp)

size_t LineCount(std::string_view text) {
  size_t lines = 0;
  for (size_t at = 0; at < text.size(); ++lines) {
    const size_t newline = text.find('\n', at);
    at = newline == std::string_view::npos ? text.size() : newline + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vorandel::SettingsText parsed = vorandel::ParseSettingsText(text, kHeader);
  if (parsed.problems.size() > LineCount(text)) Fail("more problems than lines");
  for (const std::string& problem : parsed.problems)
    if (!problem.starts_with("line ")) Fail("a problem names no line");
  for (const auto& [key, value] : parsed.values) {
    if (key.empty() || key.front() == '#' || key.find_first_of("=\n") != std::string::npos)
      Fail("a key that cannot be written back");
  }

  const std::string written = vorandel::FormatSettingsText(kHeader, parsed.values);
  const vorandel::SettingsText again = vorandel::ParseSettingsText(written, kHeader);
  if (!again.problems.empty()) Fail("the written text has a problem");
  if (again.values != parsed.values) Fail("the written text reads back different values");
  if (vorandel::FormatSettingsText(kHeader, again.values) != written)
    Fail("the text written twice differs");
  return 0;
}
