/*
 * Turns the text of a script into a list of events and turns single events back into script lines.
 * LoadScript reads the bytes under a size limit and hands them to ParseScript, which cuts them
 * into lines, checks their characters and passes each remaining line to ParseEvent. That picks the
 * kind from the first word and lets one small parser per kind fill the event. Each parser returns
 * a complaint, empty when all went well, and the first complaint ends the parse with its line
 * number. ScriptLine goes the other way, using the same word tables.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <system_error>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace vorandel {

namespace {

using Kind = ScriptEvent::Kind;

struct KindWord {
  Kind kind;
  std::string_view word;
};

// Reading, the list in the unknown-event complaint and KindName all use this table, so a new kind
// needs a row here as well as a case in ParseArguments and ScriptLine.
constexpr KindWord kKindWords[] = {
    {Kind::Tap, "tap"},
    {Kind::TapAt, "tap-at"},
    {Kind::Back, "back"},
    {Kind::Key, "key"},
    {Kind::Type, "type"},
    {Kind::Wait, "wait"},
    {Kind::Dice, "dice"},
    {Kind::Pick, "pick"},
    {Kind::Screenshot, "screenshot"},
    {Kind::DumpState, "dump-state"},
    {Kind::Size, "size"},
    {Kind::Restart, "restart"},
};

struct KeyWordEntry {
  Key key;
  std::string_view word;
};

// ParseKey, KeyList and ScriptLine share these rows. Words match exactly, so `key Enter` is
// refused while `key enter` is taken.
constexpr KeyWordEntry kKeyWords[] = {
    {Key::Enter, "enter"},
    {Key::Space, "space"},
    {Key::Tab, "tab"},
    {Key::BackTab, "shift-tab"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Digit1, "1"},
    {Key::Digit2, "2"},
    {Key::Backspace, "backspace"},
    {Key::Escape, "escape"},
};

// The complaint in LoadScript spells this limit out as 1 MiB, so the two must change together. The
// same goes for the next two limits and the texts in ParseWait and ParsePick.
constexpr size_t kMaxScriptBytes = size_t{1024} * 1024;
constexpr double kMaxWaitSeconds = 86400;  // a day of virtual time is already a mistake
constexpr int kMaxPick = 1000;
constexpr int kMaxScreenSide = 8192;
constexpr size_t kShownMax = 40;

// ParseEvent looks for the same two characters when it cuts off the first word; the two sets must
// stay equal.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The words are views into `s` and last only as long as its storage. None of them is empty, which
// ParseTap relies on when it looks at the first and last character.
std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // Trailing blanks leave `start` at the end of the text, and this test keeps them from adding
    // an empty word.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Lines are checked to be UTF-8 without control characters before any word of them is shown.
std::string QuotedShort(std::string_view word) { return Quoted(word, kShownMax); }

// Checks the line is UTF-8 and free of control characters (tabs aside, which
// separate words); returns what is wrong, or nothing.
std::string CheckCharacters(std::string_view line) {
  // Tested ahead of the loop so that a binary file gets this plainer message rather than one about
  // a control character.
  if (line.find('\0') != std::string_view::npos) {
    return "contains a NUL byte; a script must be a plain text file";
  }
  size_t i = 0;
  while (i < line.size()) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8(line, i, cp);
    // A length of 0 has to leave the loop here: adding it to `i` would repeat the same position
    // for ever.
    if (len == 0) return "is not valid UTF-8 text (save the script as UTF-8)";
    if (cp != '\t' && IsControlCharacter(cp)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      return std::string("contains the control character ") + code;
    }
    i += len;
  }
  return {};
}

// A number as a script writes it: decimal, finite, nothing after it.
std::optional<double> ParseNumber(std::string_view word) { return ParseDecimal(word); }

// The whole word must be the number: `3.5` stops at the point and `6x` at the x, so both are
// refused. A value too large for int comes back as an error from from_chars and is refused too.
std::optional<int> ParseInt(std::string_view word, int low, int high) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc{} || ptr != word.data() + word.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::string EventList() {
  std::string list;
  for (const KindWord& k : kKindWords) {
    if (!list.empty()) list += ", ";
    list += k.word;
  }
  return list;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Type text as written: \\ is one backslash and \xHH the byte HH, so that a line can type any
// bytes (broken UTF-8, control characters); any other backslash stands for itself.
std::string Unescape(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      // Skips the second backslash, so that in `\\x41` the x41 after the pair stays plain text
      // instead of being read as the byte 0x41.
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
               HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
      // For example `\xC3` gives 12 * 16 + 3 = 195. The index then moves by 3 here and by 1 in the
      // loop, past all four characters.
      bytes += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// The rest of a type line after one separator is typed as it stands, '#' and spaces
// included, so players can type anything.
std::string ParseTypeText(std::string_view rest, ScriptEvent& event) {
  std::string_view text = rest;
  // Just one separator goes, so `type` followed by two spaces and Ana types a space before the
  // name.
  if (!text.empty()) text.remove_prefix(1);
  if (text.empty()) return "type needs the text to type, e.g. type Ana";
  // Tested before unescaping, so a tab can still be typed when written as `\x09`.
  if (text.find('\t') != std::string_view::npos) return "type text may not contain tabs";
  event.kind = Kind::Type;
  event.text = Unescape(text);
  return {};
}

// Each reads the words after an event's own word into `event`; returns the complaint, or nothing.
using Arguments = std::span<const std::string_view>;

std::string ParseTap(Arguments args, ScriptEvent& event) {
  if (args.size() != 1) {
    return "tap takes one scene path without spaces, e.g. tap Canvas/Main_Menu/Local";
  }
  const std::string_view path = args[0];
  if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos) {
    return "tap path " + QuotedShort(path) +
           " has an empty part; write it like Canvas/Main_Menu/Local";
  }
  event.text = std::string(path);
  return {};
}

std::string ParseTapAt(Arguments args, ScriptEvent& event) {
  if (args.size() != 2) return "tap-at takes two numbers, X and Y in pixels";
  for (size_t i = 0; i < 2; ++i) {
    const auto v = ParseNumber(args[i]);
    // X may already be stored when Y turns out bad; that does no harm, because ParseScript drops
    // the event along with the complaint.
    if (!v || *v < 0) {
      return "tap-at takes pixel positions of 0 or more, not " + QuotedShort(args[i]);
    }
    (i == 0 ? event.x : event.y) = *v;
  }
  return {};
}

std::string KeyList() {
  std::string list;
  for (const KeyWordEntry& k : kKeyWords) {
    if (!list.empty()) list += ", ";
    list += k.word;
  }
  return list;
}

std::string ParseKey(Arguments args, ScriptEvent& event) {
  if (args.size() != 1) return "key takes one key, e.g. key space; keys are " + KeyList();
  const auto known = std::find_if(std::begin(kKeyWords), std::end(kKeyWords),
                                  [&](const KeyWordEntry& k) { return k.word == args[0]; });
  if (known == std::end(kKeyWords)) {
    return "unknown key " + QuotedShort(args[0]) + "; keys are " + KeyList();
  }
  event.key = known->key;
  return {};
}

std::string ParseWait(Arguments args, ScriptEvent& event) {
  if (args.size() != 1) return "wait takes one number of seconds";
  const auto v = ParseNumber(args[0]);
  if (!v || *v < 0 || *v > kMaxWaitSeconds) {
    return "wait takes seconds from 0 to 86400, not " + QuotedShort(args[0]);
  }
  event.x = *v;
  return {};
}

std::string ParseDice(Arguments args, ScriptEvent& event) {
  if (args.size() != 2) return "dice takes two values, A and B, each 1 to 6";
  for (size_t i = 0; i < 2; ++i) {
    const auto v = ParseInt(args[i], 1, 6);
    if (!v) return "dice values are whole numbers 1 to 6, not " + QuotedShort(args[i]);
    (i == 0 ? event.a : event.b) = *v;
  }
  return {};
}

std::string ParsePick(Arguments args, ScriptEvent& event) {
  if (args.size() != 1) return "pick takes one entry number";
  const auto v = ParseInt(args[0], 0, kMaxPick);
  if (!v) return "pick takes an entry number from 0 to 1000, not " + QuotedShort(args[0]);
  event.a = *v;
  return {};
}

std::string ParseScreenshot(Arguments args, ScriptEvent& event) {
  if (args.size() != 1) {
    return "screenshot takes one file name without spaces, e.g. screenshot end.png";
  }
  if (!EndsWithPng(args[0])) {
    return "screenshot takes a file name ending in .png, not " + QuotedShort(args[0]);
  }
  event.text = std::string(args[0]);
  return {};
}

std::string ParseSize(Arguments args, ScriptEvent& event) {
  std::string complaint = "size takes WIDTHxHEIGHT in pixels, each 1 to " +
                          std::to_string(kMaxScreenSide) + ", e.g. size 1280x720";
  if (args.size() != 1) return complaint;
  const size_t x = args[0].find('x');
  if (x == std::string_view::npos) return complaint + ", not " + QuotedShort(args[0]);
  // Splits at the first x: 1280x720 gives 1280 and 720. In 12x34x5 the height would be `34x5`, and
  // in x720 the width is empty; ParseInt refuses both.
  const auto width = ParseInt(args[0].substr(0, x), 1, kMaxScreenSide);
  const auto height = ParseInt(args[0].substr(x + 1), 1, kMaxScreenSide);
  if (!width || !height) return complaint + ", not " + QuotedShort(args[0]);
  event.a = *width;
  event.b = *height;
  return {};
}

// Expects `event.kind` to be set already; `word` serves only the complaint about surplus
// arguments.
std::string ParseArguments(std::string_view word, Arguments args, ScriptEvent& event) {
  switch (event.kind) {
    case Kind::Tap:
      return ParseTap(args, event);
    case Kind::TapAt:
      return ParseTapAt(args, event);
    case Kind::Key:
      return ParseKey(args, event);
    case Kind::Wait:
      return ParseWait(args, event);
    case Kind::Dice:
      return ParseDice(args, event);
    case Kind::Pick:
      return ParsePick(args, event);
    case Kind::Screenshot:
      return ParseScreenshot(args, event);
    case Kind::Size:
      return ParseSize(args, event);
    case Kind::Back:
    case Kind::DumpState:
    case Kind::Restart:
      if (!args.empty()) return std::string(word) + " takes no arguments";
      return {};
    case Kind::Type:
      // Reached only without a blank after the word ("type#x"), which types nothing.
      return "type needs a blank after it, then the text to type, e.g. type Ana";
  }
  return {};
}

// Reads one event from a line that is neither blank nor a comment; returns the
// complaint, or nothing.
std::string ParseEvent(std::string_view line, ScriptEvent& event) {
  const std::string_view first = line.substr(0, std::min(line.find_first_of(" \t"), line.size()));
  // Must come before the cut at '#' and the split into words: `type a # b` types `a # b`, spaces
  // included.
  if (first == "type") return ParseTypeText(line.substr(first.size()), event);

  // A '#' starts a comment even in the middle of a word, so `wait 2#pause` waits 2 seconds. At
  // least one word is left, because ParseScript passes no line that is blank or begins with '#'.
  const std::vector<std::string_view> words =
      SplitWords(TrimBlanks(line.substr(0, line.find('#'))));
  const auto known = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                  [&](const KindWord& k) { return k.word == words[0]; });
  if (known == std::end(kKindWords)) {
    return "unknown event " + QuotedShort(words[0]) + "; events are " + EventList();
  }
  event.kind = known->kind;
  return ParseArguments(words[0], Arguments(words).subspan(1), event);
}

}  // namespace

bool EndsWithPng(std::string_view name) {
  if (name.size() <= 4) return false;  // ".png" alone names no picture
  std::string tail(name.substr(name.size() - 4));
  // Takes unsigned char because std::tolower is undefined for negative values, which a plain char
  // can hold for bytes above 0x7F.
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".png";
}

std::string_view KindName(ScriptEvent::Kind kind) {
  for (const KindWord& k : kKindWords) {
    if (k.kind == kind) return k.word;
  }
  return "?";
}

namespace {

// The shortest of two spellings that reads back as the same number.
std::string NumberWord(double value) {
  char word[40];
  std::snprintf(word, sizeof word, "%.15g", value);
  // 0.1 survives with 15 digits, but the sum 0.1 + 0.2 needs 17 and becomes 0.30000000000000004.
  // Seventeen significant digits are enough for any IEEE double.
  if (ParseDecimal(word) != value) std::snprintf(word, sizeof word, "%.17g", value);
  return word;
}

std::string EscapedText(std::string_view text) {
  std::string line;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative, and the two hex digits would
    // come out as eight.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      line += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      line += c;
    } else {
      // An é in UTF-8 becomes `\xC3\xA9`, and a tab becomes `\x09`, which gets it past the ban on
      // raw tabs in ParseTypeText.
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(byte));
      line += code;
    }
  }
  return line;
}

}  // namespace

std::string ScriptLine(const ScriptEvent& e) {
  std::string line(KindName(e.kind));
  switch (e.kind) {
    case Kind::Tap:
    case Kind::Screenshot:
      return line + " " + e.text;
    case Kind::TapAt:
      return line + " " + NumberWord(e.x) + " " + NumberWord(e.y);
    case Kind::Key:
      for (const KeyWordEntry& k : kKeyWords)
        if (k.key == e.key) return line + " " + std::string(k.word);
      return line;
    case Kind::Type:
      return line + " " + EscapedText(e.text);
    case Kind::Wait:
      return line + " " + NumberWord(e.x);
    case Kind::Dice:
      return line + " " + std::to_string(e.a) + " " + std::to_string(e.b);
    case Kind::Pick:
      return line + " " + std::to_string(e.a);
    case Kind::Size:
      return line + " " + std::to_string(e.a) + "x" + std::to_string(e.b);
    case Kind::Back:
    case Kind::DumpState:
    case Kind::Restart:
      return line;
  }
  return line;
}

ScriptParse ParseScript(std::string_view text) {
  ScriptParse result;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a BOM some editors write

  int lineNumber = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so the number in a complaint matches what an editor
    // shows.
    ++lineNumber;
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // The carriage return of a CRLF ending has to go before the character check, which would
    // report it as a control character.
    if (line.ends_with('\r')) line.remove_suffix(1);

    // Runs before comments are skipped, so a bad byte inside a comment also fails the script.
    std::string error = CheckCharacters(line);
    const std::string_view content = TrimBlanks(line);
    if (error.empty()) {
      if (content.empty() || content.front() == '#') continue;
      ScriptEvent event;
      event.line = lineNumber;
      // Only leading blanks go: trailing ones belong to the text of a type line.
      while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
      error = ParseEvent(line, event);
      if (error.empty()) {
        result.events.push_back(std::move(event));
        continue;
      }
    }
    // Returns a fresh result, leaving behind the events gathered from earlier lines.
    return ScriptParse{{}, "line " + std::to_string(lineNumber) + ": " + error};
  }
  return result;
}

ScriptParse LoadScript(const std::filesystem::path& file) {
  const std::string name = QuotedFile(file);
  std::error_code ec;
  // A missing file also answers false here, since the error goes into `ec`; the open below then
  // reports the reason.
  if (std::filesystem::is_directory(file, ec)) {
    return {{}, "cannot read script " + name + ": it is a folder, not a file"};
  }
  // Cleared so that a leftover error from some earlier call is not given as the reason this open
  // failed.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
    return {{}, "cannot read script " + name + ": " + reason};
  }

  // Read in pieces rather than trusting the size on disk, so a pipe or a file that
  // grows while being read is held to the same limit.
  std::string data;
  char buffer[16384];
  // The last piece is usually short, which makes read() fail although bytes arrived; gcount()
  // keeps them. A file of 20000 bytes comes as 16384, then 3616, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    data.append(buffer, static_cast<size_t>(in.gcount()));
    if (data.size() > kMaxScriptBytes) {
      return {{}, "script " + name + " is larger than 1 MiB; is it really a script?"};
    }
  }
  // The loop ends the same way at the end of the file and on a read error; without this test a
  // script cut short could be run as if whole.
  if (in.bad()) return {{}, "cannot read script " + name + ": read error"};
  return ParseScript(data);
}

}  // namespace vorandel
