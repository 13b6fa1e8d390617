#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace vorandel {

// One line of a --script file: something a player would do, or a check to make.
struct ScriptEvent {
  enum class Kind {
    Tap,
    TapAt,
    Back,
    Key,
    Type,
    Wait,
    Dice,
    Pick,
    Screenshot,
    DumpState,
    Size,
    Restart
  };
  Kind kind = Kind::Tap;
  int line = 0;          // 1-based line number in the file
  std::string text;      // Tap: scene path; Type: text (any bytes); Screenshot: file
  double x = 0, y = 0;   // TapAt: pixels; Wait: x = seconds
  int a = 0, b = 0;      // Dice: a, b; Pick: a = N; Size: a x b pixels
  Key key = Key::Enter;  // Key

  friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

// On error `events` is empty: a script is run whole or not at all.
struct ScriptParse {
  std::vector<ScriptEvent> events;
  std::string error;  // "line 7: ..." for the first bad line
};

ScriptParse ParseScript(std::string_view text);

// Reads and parses a script file. A file that cannot be read or is larger than 1 MiB
// gives an error naming the file; errors inside it are "line N: ..." as above.
ScriptParse LoadScript(const std::filesystem::path& file);

// A picture file name: something before a .png ending, in any case.
bool EndsWithPng(std::string_view name);

// The event's word in a script: "tap", "tap-at", ...
std::string_view KindName(ScriptEvent::Kind kind);

// The event as a script line (without the newline) that parses back to the same event: type
// text with its backslashes and every byte outside printable ASCII escaped.
std::string ScriptLine(const ScriptEvent& event);

}  // namespace vorandel
