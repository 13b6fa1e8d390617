// The settings file's text: any bytes give the values of the lines that read and a problem for
// each other line, and the values written out read back the same, with no problem. The same
// bytes taken as another copy's changes and merged into the text leave a text that reads whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "checks.h"
#include "platform/settings_store.h"

namespace {

constexpr std::string_view kHeader = "vorandel-settings 1";  // the game's (src/app/program.cpp)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vorandel::SettingsText parsed = vorandel::ParseSettingsText(text, kHeader);
  if (parsed.problems.size() > fuzz::LineCount(text)) fuzz::Fail("more problems than lines");
  for (const std::string& problem : parsed.problems)
    if (!problem.starts_with("line ")) fuzz::Fail("a problem names no line");
  for (const auto& [key, value] : parsed.values) {
    if (key.empty() || key.front() == '#' || key.find_first_of("=\n") != std::string::npos)
      fuzz::Fail("a key that cannot be written back");
  }

  const std::string written = vorandel::FormatSettingsText(kHeader, parsed.values);
  const vorandel::SettingsText again = vorandel::ParseSettingsText(written, kHeader);
  if (!again.problems.empty()) fuzz::Fail("the written text has a problem");
  if (again.values != parsed.values) fuzz::Fail("the written text reads back different values");
  if (vorandel::FormatSettingsText(kHeader, again.values) != written)
    fuzz::Fail("the text written twice differs");

  const std::string merged = vorandel::MergeSettingChanges(kHeader, written, text);
  if (!vorandel::ParseSettingsText(merged, kHeader).problems.empty())
    fuzz::Fail("a text with changes merged into it has a problem");
  return 0;
}
