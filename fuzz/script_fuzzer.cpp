// Script files (--script): any bytes are read whole or refused with the line at fault, and what
// is read is what the lines say.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/script.h"
#include "checks.h"

// Parses the input as given, then with CRLF line ends, then event by event from each one's written
// line. A refused input returns before the event checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vorandel::ScriptEvent;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vorandel::ScriptParse parsed = vorandel::ParseScript(text);
  // Line ends written by Windows editors read the same.
  if (text.find('\r') == std::string_view::npos) {
    // Text with a '\r' of its own is left out, since "\r\n" would become "\r\r\n", which is a
    // different script.
    std::string crlf;
    for (const char c : text)
      crlf += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
    const vorandel::ScriptParse again = vorandel::ParseScript(crlf);
    if (again.events != parsed.events || again.error != parsed.error)
      fuzz::Fail("CRLF line ends read differently");
  }
  if (!parsed.error.empty()) {
    // A refusal is whole: events read before the faulty line must not come back beside the error.
    if (!parsed.events.empty()) fuzz::Fail("an error came with events");
    if (!parsed.error.starts_with("line ")) fuzz::Fail("an error names no line");
    return 0;
  }
  const int lines = static_cast<int>(fuzz::LineCount(text));
  int last = 0;
  for (const ScriptEvent& e : parsed.events) {
    if (e.line < 1 || e.line > lines) fuzz::Fail("an event's line is outside the file");
    // Line numbers rise strictly from 1, though lines may give no event: 1, 3, 4 passes, but 1, 3,
    // 3 fails.
    if (e.line <= last) fuzz::Fail("events are not one a line, in order");
    last = e.line;
    switch (e.kind) {
      case ScriptEvent::Kind::Tap:
        if (e.text.empty() || e.text.find_first_of(" \t\n") != std::string::npos)
          fuzz::Fail("a tap path is empty or holds a blank");
        break;
      case ScriptEvent::Kind::Type:
        if (e.text.empty()) fuzz::Fail("typed text is empty");
        break;
      case ScriptEvent::Kind::Wait:
        // The range is negated as a whole so that NaN, which fails every comparison, is caught
        // too.
        if (!(e.x >= 0 && e.x <= 86400)) fuzz::Fail("a wait is out of range");
        break;
      case ScriptEvent::Kind::TapAt:
        if (!(e.x >= 0 && e.y >= 0)) fuzz::Fail("a tap is at a negative or NaN pixel");
        break;
      case ScriptEvent::Kind::Dice:
        if (e.a < 1 || e.a > 6 || e.b < 1 || e.b > 6) fuzz::Fail("a die is out of range");
        break;
      case ScriptEvent::Kind::Size:
        if (e.a < 1 || e.a > 8192 || e.b < 1 || e.b > 8192) fuzz::Fail("a size is out of range");
        break;
      case ScriptEvent::Kind::Pick:
        if (e.a < 0 || e.a > 1000) fuzz::Fail("a pick is out of range");
        break;
      case ScriptEvent::Kind::Screenshot:
        if (!vorandel::EndsWithPng(e.text)) fuzz::Fail("a screenshot is no .png");
        break;
      // The other kinds have no value to check here, but still go through the word and read-back
      // checks below.
      default:
        break;
    }
    if (vorandel::KindName(e.kind) == "?") fuzz::Fail("an event has no word");
    // Every event can be written as a line that reads back the same: the monkey's replays
    // rest on it.
    const vorandel::ScriptParse written = vorandel::ParseScript(vorandel::ScriptLine(e));
    // This has to come before written.events[0], which needs an event to be there.
    if (written.events.size() != 1) fuzz::Fail("an event written as a line does not read back");
    ScriptEvent back = written.events[0];
    back.line = e.line;
    if (!(back == e)) fuzz::Fail("an event written as a line reads back differently");
  }
  return 0;
}
