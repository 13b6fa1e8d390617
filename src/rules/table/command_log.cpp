// A game's commands, their text, and the game played again from them.
#include "rules/table/command_log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

namespace vorandel {

namespace {

constexpr std::string_view kMagic = "vorandel-commands";
// The longest line, rules, has seven words: its key and six numbers. A line that takes more
// numbers needs this raised, as ReadNumbers reads each one from the words kept.
constexpr size_t kMostWords = 8;  // more than any line takes: the rest are counted, not kept
constexpr size_t kRulesNumbers = 6;

// The longest int, -2147483648, is 11 characters, so the buffer has room for any value; were
// to_chars to fail, nothing would be appended.
void Append(std::string& out, int value) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, error == std::errc() ? end : digits);
}

template <class List>
void Line(std::string& out, std::string_view key, const List& values) {
  out += key;
  for (int v : values) {
    out += ' ';
    Append(out, v);
  }
  out += '\n';
}

// Why a game cannot start from the log's players and rules; empty when it can.
std::string StartError(const CommandLog& log) {
  // Compared before the table is made: NewTable fills in a missing colour with the player's own
  // index and ignores one too many, so the table would not show the mismatch.
  if (log.colours.size() != log.seats.size())
    return "the players have " + std::to_string(log.seats.size()) + " seats but " +
           std::to_string(log.colours.size()) + " colours";
  const std::vector<std::string> broken = CheckInvariants(NewTable(log));
  return broken.empty() ? std::string() : broken.front();
}

// One line of the text, cut into its words (a line ending "\r\n" reads as one ending "\n").
struct Words {
  // Views into the caller's line, not copies: they hold only while that text does.
  std::array<std::string_view, kMostWords> word{};
  size_t count = 0;

  explicit Words(std::string_view line) {
    size_t at = 0;
    for (;;) {
      at = line.find_first_not_of(" \t\r", at);
      if (at == std::string_view::npos) return;
      // The last word has no blank after it, so npos is brought down to the line's end; the next
      // search then finds nothing and the loop ends.
      const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
      if (count < kMostWords) word[count] = line.substr(at, end - at);
      // Counted even when not kept, so that an error tells how many numbers the line really had.
      ++count;
      at = end;
    }
  }
  std::string_view Key() const { return count ? word[0] : std::string_view(); }
  size_t Numbers() const { return count ? count - 1 : 0; }
};

// Reads the `count` numbers after a line's key into `out`; why not, when it cannot.
std::optional<std::string> ReadNumbers(const Words& words, size_t count, int* out) {
  // This also bounds the loop below: the callers ask for six numbers at most, so word[i + 1] is
  // always one that was kept. `out` must have room for `count` values.
  if (words.Numbers() != count)
    return std::string(words.Key()) + " takes " + std::to_string(count) +
           (count == 1 ? " number, not " : " numbers, not ") + std::to_string(words.Numbers());
  for (size_t i = 0; i < count; ++i) {
    const std::string_view w = words.word[i + 1];
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), out[i]);
    // from_chars stops at the first character it cannot use, so "3x" reads as 3 without an error
    // and only the end shows the rest. A number too large for an int is refused here too.
    if (error != std::errc() || end != w.data() + w.size())
      return std::string(w) + " is not a number";
  }
  return std::nullopt;
}

// The players' seats or colours: as many numbers as there are players, 2 to 4.
std::optional<std::string> ReadPlayers(const Words& words, PlayerList& out) {
  // The upper bound comes first because `values` has a place for kSeats numbers and no more.
  if (words.Numbers() < static_cast<size_t>(kMinPlayers) || words.Numbers() > kSeats)
    return std::string(words.Key()) + " takes 2 to 4 numbers, not " +
           std::to_string(words.Numbers());
  std::array<int, kSeats> values{};
  if (auto error = ReadNumbers(words, words.Numbers(), values.data())) return error;
  out = PlayerList(values.begin(), values.begin() + static_cast<ptrdiff_t>(words.Numbers()));
  return std::nullopt;
}

// The numbers stand in the order of RuleSet's fields, which ToText writes too: a change to one
// order must be made in all three places.
std::optional<std::string> ReadRules(const Words& words, RuleSet& rules) {
  std::array<int, kRulesNumbers> v{};
  if (auto error = ReadNumbers(words, v.size(), v.data())) return error;
  if (v[5] != 0 && v[5] != 1) return "rules: walls are 0 or 1, not " + std::to_string(v[5]);
  rules = {v[0], v[1], v[2], v[3], v[4], v[5] != 0};
  return std::nullopt;
}

// Only the form is checked: "throw 9 9" is read as a command, and Replay finds it refused when the
// table is asked.
std::optional<std::string> ReadCommand(const Words& words, Command& command) {
  const std::string_view key = words.Key();
  std::array<int, 2> v{};
  if (key == "begin") {
    if (auto error = ReadNumbers(words, 0, v.data())) return error;
    command = Begin{};
  } else if (key == "throw") {
    if (auto error = ReadNumbers(words, 2, v.data())) return error;
    command = Throw{v[0], v[1]};
  } else if (key == "choose") {
    if (auto error = ReadNumbers(words, 2, v.data())) return error;
    command = Choose{v[0], v[1]};
  } else {
    return std::string(key) + " is no command (begin, throw or choose)";
  }
  return std::nullopt;
}

// The log's header lines, in this order, before its commands.
enum class Header { Seats, Colours, Rules, Done };
// Indexed by Header. Done has no key, so `next` must be tested against it before a look-up.
constexpr std::array<std::string_view, 3> kHeaderKeys{"seats", "colours", "rules"};

std::optional<std::string> ReadHeader(const Words& words, Header& next, CommandLog& log) {
  const std::string_view expected = kHeaderKeys[static_cast<size_t>(next)];
  if (words.Key() != expected)
    return std::string(expected) + " expected, not " + std::string(words.Key());
  std::optional<std::string> error;
  switch (next) {
    case Header::Seats:
      error = ReadPlayers(words, log.seats);
      break;
    case Header::Colours:
      error = ReadPlayers(words, log.colours);
      break;
    default:
      error = ReadRules(words, log.rules);
      break;
  }
  // Moves on after an error too, which makes no difference, as LogFromText stops at the first one.
  next = static_cast<Header>(static_cast<int>(next) + 1);
  return error;
}

// The first line: the log's name and the version of its text.
std::optional<std::string> ReadFirstLine(const Words& words) {
  int version = 0;
  // ReadNumbers returns a value when it fails, so a missing or unreadable version gives the same
  // answer as a wrong name.
  if (words.Key() != kMagic || ReadNumbers(words, 1, &version)) return "the text is no command log";
  if (version != kCommandLogTextVersion)
    return "command log text version " + std::to_string(version) + " is not " +
           std::to_string(kCommandLogTextVersion);
  return std::nullopt;
}

// A line after the first: blank, a header line while they are due, then a command.
std::optional<std::string> ReadLine(std::string_view line, Header& next, CommandLog& log) {
  // Measured on the raw line, so blanks and a final "\r" count, and a long line of blanks alone is
  // refused.
  if (line.size() > kMostLogLineBytes)
    return "longer than " + std::to_string(kMostLogLineBytes) + " characters";
  const Words words(line);
  if (words.count == 0) return std::nullopt;
  if (next != Header::Done) return ReadHeader(words, next, log);
  // Asked after the blank-line test, so blank lines may still follow the last command a full log
  // can take.
  if (log.commands.size() == kMostLogCommands)
    return "more than " + std::to_string(kMostLogCommands) + " commands";
  Command command;
  if (auto error = ReadCommand(words, command)) return error;
  log.commands.push_back(command);
  return std::nullopt;
}

}  // namespace

CommandLog LogFor(const Table& table) {
  CommandLog log;
  // Only the places of players in the game are copied; the clamp keeps the range inside the
  // table's arrays.
  const auto players = static_cast<size_t>(std::clamp(table.players, 0, kSeats));
  log.seats = PlayerList(table.seat.begin(), table.seat.begin() + players);
  log.colours = PlayerList(table.colour.begin(), table.colour.begin() + players);
  log.rules = table.rules;
  return log;
}

Table NewTable(const CommandLog& log) {
  return NewTable(std::span(log.seats.data(), log.seats.size()),
                  std::span(log.colours.data(), log.colours.size()), log.rules);
}

// The words and their order are those ReadCommand takes, so a change here needs one there. Begin
// is what remains after the two tests.
std::string CommandText(const Command& command) {
  std::string text;
  if (const auto* thrown = std::get_if<Throw>(&command)) {
    text = "throw ";
    Append(text, thrown->one);
    text += ' ';
    Append(text, thrown->two);
  } else if (const auto* chosen = std::get_if<Choose>(&command)) {
    text = "choose ";
    Append(text, chosen->token);
    text += ' ';
    Append(text, chosen->value);
  } else {
    text = "begin";
  }
  return text;
}

std::string ToText(const CommandLog& log) {
  std::string out;
  // A guess that spares most regrowth: "choose 1 20" with its line end is 12 characters. A longer
  // text still grows as needed.
  out.reserve(64 + log.commands.size() * 12);
  out += kMagic;
  out += ' ';
  Append(out, kCommandLogTextVersion);
  out += '\n';
  Line(out, "seats", log.seats);
  Line(out, "colours", log.colours);
  const RuleSet& r = log.rules;
  Line(out, "rules",
       std::array{r.leaveNestValue, r.killBonus, r.homeBonus, r.penaltyDoubles, r.tokens,
                  r.walls ? 1 : 0});
  for (const Command& command : log.commands) {
    out += CommandText(command);
    out += '\n';
  }
  return out;
}

CommandLogFromText LogFromText(std::string_view text) {
  auto fail = [](std::string why) { return CommandLogFromText{std::nullopt, std::move(why)}; };
  if (text.size() > kMostLogTextBytes)
    return fail("the text is over " + std::to_string(kMostLogTextBytes >> 20) + " MiB");
  if (text.empty()) return fail("the text is empty");
  // Without a line end the whole text is the first line; the loop below then starts past the end,
  // does not run, and the answer is "seats is missing".
  const size_t firstEnd = std::min(text.find('\n'), text.size());
  if (auto error = ReadFirstLine(Words(text.substr(0, firstEnd)))) return fail(*error);
  CommandLog log;
  Header next = Header::Seats;
  long number = 1;
  for (size_t at = firstEnd + 1; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (auto error = ReadLine(line, next, log))
      return fail("line " + std::to_string(number) + ": " + *error);
  }
  // `next` is the first header line not seen: a text that stops after its seats gives "colours is
  // missing".
  if (next != Header::Done)
    return fail(std::string(kHeaderKeys[static_cast<size_t>(next)]) + " is missing");
  // Left to the end since it needs the seats, colours and rules together, so its message has no
  // line number.
  if (std::string error = StartError(log); !error.empty()) return fail(error);
  return {std::move(log), ""};
}

Replayed Replay(const CommandLog& log, Events& events) {
  Replayed replayed;
  // Asked here as well, since a log need not have come through LogFromText.
  replayed.error = StartError(log);
  if (!replayed.Ok()) return replayed;
  replayed.table = NewTable(log);
  for (size_t k = 0; k < log.commands.size(); ++k) {
    const Command& command = log.commands[k];
    // Apply returns false before it changes the table or adds an event, so Refusal, asked only
    // then, judges the same table and finds the reason.
    if (Apply(replayed.table, command, events)) continue;
    const auto why = Refusal(replayed.table, command);
    replayed.refused = static_cast<long>(k);
    // The message counts from 1 and `refused` from 0: with `refused` 4 in a log of 10, it begins
    // "command 5 of 10".
    replayed.error = "command " + std::to_string(k + 1) + " of " +
                     std::to_string(log.commands.size()) + " (" + CommandText(command) +
                     ") is refused: " + std::string(why.value_or("the table refuses it"));
    break;
  }
  return replayed;
}

}  // namespace vorandel
