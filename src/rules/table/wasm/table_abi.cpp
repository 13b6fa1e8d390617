// The C functions over a Table: what comes in is measured and read here, what goes out is text.
#include "rules/table/wasm/table_abi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rules/table/table.h"

namespace {

// The longest table text read: a table's own text is under 400 bytes, blank lines and keys of
// a later version included.
constexpr size_t kInputBytes = 4096;
// The longest command line: `choose 3 20` is 11 bytes.
constexpr size_t kMostLineBytes = 64;

}  // namespace

// The input buffer comes last, so that a read past it would leave the object, where the
// sanitizers see it.
struct VorandelTable {
  vorandel::Table table;
  std::string answer;
  std::array<char, kInputBytes> input{};
};

namespace {

using vorandel::Event;
using vorandel::EventKind;

// Runs `body` on the handle with no exception leaving it: one that the rules throw (a list
// past its capacity, on a table no game reaches) refuses the call with what it says.
template <class Body>
int Answered(VorandelTable* handle, Body body) noexcept {
  if (handle == nullptr) return 0;
  try {
    return body(*handle);
  } catch (const std::exception& e) {
    try {
      handle->answer = std::string("the rules could not carry it out: ") + e.what();
    } catch (...) {
      handle->answer.clear();
    }
  } catch (...) {
    handle->answer.clear();
  }
  return 0;
}

// The input's first `length` bytes when they fit in `most` and are plain text (printable
// ASCII, blanks and line breaks); nothing otherwise, `why` saying what is wrong. `what` names
// the input in that reason.
std::optional<std::string_view> Received(const VorandelTable& handle, size_t length, size_t most,
                                         std::string_view what, std::string& why) {
  if (length > most) {
    why = std::string(what) + " is longer than " + std::to_string(most) + " bytes";
    return std::nullopt;
  }
  const std::string_view text(handle.input.data(), length);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '\t' && c != '\n' && c != '\r' && (c < 0x20 || c > 0x7e)) {
      why = "byte " + std::to_string(i + 1) + " of " + std::string(what) + " is not plain text";
      return std::nullopt;
    }
  }
  return text;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

std::optional<int> Number(std::string_view word, std::string& why) {
  int v = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (error == std::errc::result_out_of_range) {
    why = "'" + std::string(word) + "' is out of range";
    return std::nullopt;
  }
  if (error != std::errc() || end != word.data() + word.size()) {
    why = "'" + std::string(word) + "' is not a number";
    return std::nullopt;
  }
  return v;
}

// The command of a line, or nothing with the reason.
std::optional<vorandel::Command> ReadCommand(std::string_view line, std::string& why) {
  // One line break may end the line; any other splits it, and a line holds one command.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.find_first_of("\r\n") != std::string_view::npos) {
    why = "one command a line";
    return std::nullopt;
  }
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) {
    why = "the line is empty";
    return std::nullopt;
  }
  const std::string_view name = words[0];
  if (name == "begin") {
    if (words.size() == 1) return vorandel::Begin{};
    why = "begin takes no numbers";
    return std::nullopt;
  }
  if (name != "throw" && name != "choose") {
    why = "unknown command '" + std::string(name) + "' (begin, throw A B or choose TOKEN VALUE)";
    return std::nullopt;
  }
  if (words.size() != 3) {
    why = name == "throw" ? "throw takes two numbers: throw A B"
                          : "choose takes two numbers: choose TOKEN VALUE";
    return std::nullopt;
  }
  const std::optional<int> a = Number(words[1], why);
  if (!a) return std::nullopt;
  const std::optional<int> b = Number(words[2], why);
  if (!b) return std::nullopt;
  if (name == "throw") return vorandel::Throw{*a, *b};
  return vorandel::Choose{*a, *b};
}

template <class List>
void Field(std::string& line, std::string_view key, const List& values) {
  line += ' ';
  line += key;
  line += '=';
  bool first = true;
  for (int v : values) {
    if (!first) line += ',';
    line += std::to_string(v);
    first = false;
  }
}

void Field(std::string& line, std::string_view key, int value) {
  Field(line, key, std::array<int, 1>{value});
}

// `moves=T:V,V;T:V`: each token offered and its values.
void Moves(std::string& line, const vorandel::MoveList& moves) {
  line += " moves=";
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i > 0) line += ';';
    line += std::to_string(moves[i].id);
    line += ':';
    for (size_t k = 0; k < moves[i].MovebleDiceList.size(); ++k) {
      if (k > 0) line += ',';
      line += std::to_string(moves[i].MovebleDiceList[k]);
    }
  }
}

void AppendLine(std::string& out, const Event& e) {
  out += vorandel::EventName(e.kind);
  Field(out, "player", e.player);
  switch (e.kind) {
    case EventKind::Throw:
      Field(out, "dice", e.dice);
      break;
    case EventKind::Options:
      Field(out, "store", e.store);
      Moves(out, e.moves);
      break;
    case EventKind::Leave:
    case EventKind::Move:
      Field(out, "token", e.token);
      Field(out, "value", e.value);
      break;
    case EventKind::Kill:
      Field(out, "victim_player", e.victimPlayer);
      Field(out, "victim_token", e.victimToken);
      break;
    case EventKind::Home:
    case EventKind::Penalty:
      Field(out, "token", e.token);
      break;
    case EventKind::Over:
      Field(out, "winners", e.winners);
      break;
    case EventKind::Turn:
    case EventKind::Win:
    case EventKind::Pass:
    case EventKind::BonusLost:
      break;
  }
  out += '\n';
}

}  // namespace

extern "C" {

VorandelTable* VorandelTableNew(int players) {
  if (players < vorandel::kMinPlayers || players > vorandel::kSeats) return nullptr;
  // Two players sit opposite each other; three or four take the seats in order. Each seat
  // wears its own colour.
  std::vector<int> seats;
  for (int s = 0; s < vorandel::kSeats; ++s)
    if (players != 2 || s % 2 == 0) seats.push_back(s);
  seats.resize(static_cast<size_t>(players));
  auto* handle = new (std::nothrow) VorandelTable;
  if (handle != nullptr) handle->table = vorandel::NewTable(seats, seats);
  return handle;
}

void VorandelTableFree(VorandelTable* table) { delete table; }

char* VorandelTableInput(VorandelTable* table) {
  return table == nullptr ? nullptr : table->input.data();
}

size_t VorandelTableInputCapacity(void) { return kInputBytes; }

int VorandelTableApply(VorandelTable* table, size_t length) {
  return Answered(table, [length](VorandelTable& h) {
    const auto line = Received(h, length, kMostLineBytes, "the line", h.answer);
    if (!line) return 0;
    const auto command = ReadCommand(*line, h.answer);
    if (!command) return 0;
    if (const auto refused = vorandel::Refusal(h.table, *command)) {
      h.answer = *refused;
      return 0;
    }
    // Carried out on a copy, so that a command that fails half-way leaves the table whole.
    vorandel::Table next = h.table;
    vorandel::Events events;
    vorandel::Apply(next, *command, events);
    std::string answer;
    for (const Event& e : events) AppendLine(answer, e);
    h.table = next;
    h.answer = std::move(answer);
    return 1;
  });
}

int VorandelTableLoad(VorandelTable* table, size_t length) {
  return Answered(table, [length](VorandelTable& h) {
    const auto text = Received(h, length, kInputBytes, "the table text", h.answer);
    if (!text) return 0;
    vorandel::TableFromText read = vorandel::FromText(*text);
    if (!read.table) {
      h.answer = std::move(read.error);
      return 0;
    }
    h.table = *read.table;
    h.answer.clear();
    return 1;
  });
}

int VorandelTableText(VorandelTable* table) {
  return Answered(table, [](VorandelTable& h) {
    h.answer = vorandel::ToText(h.table);
    return 1;
  });
}

const char* VorandelTableAnswer(const VorandelTable* table) {
  return table == nullptr ? "" : table->answer.c_str();
}

}  // extern "C"
