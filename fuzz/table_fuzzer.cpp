// A table's text, then commands: any bytes before a line "--" are read as a table (or a new
// game of four when there is no such line), the bytes after it pick the commands. A table read
// from text keeps every rule, and its text reads back to the same table; every command the
// table does not refuse leaves it keeping every rule; a refused one changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "rules/table/table.h"

namespace {

void ExpectSound(const vorandel::Table& table, const char* when) {
  const auto broken = vorandel::CheckInvariants(table);
  if (!broken.empty()) fuzz::Fail(std::string(when) + ": " + broken.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorandel;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n--\n");
  Table table;
  std::string_view picks = input;
  if (split != std::string_view::npos) {
    const TableFromText read = FromText(input.substr(0, split));
    if (!read.table) {
      if (read.error.empty()) fuzz::Fail("a text refused without a reason");
      return 0;
    }
    table = *read.table;
    ExpectSound(table, "read");
    const TableFromText again = FromText(ToText(table));
    if (!again.table || !(*again.table == table))
      fuzz::Fail("the text does not read back the same");
    picks = input.substr(split + 4);
  } else {
    const int seats[] = {0, 1, 2, 3};
    table = NewTable(seats, seats);
  }

  Events events;
  for (const char byte : picks) {
    const int pick = static_cast<unsigned char>(byte);
    Command command;
    switch (WaitsFor(table)) {
      case Awaiting::Begin:
        command = Begin{};
        break;
      case Awaiting::Throw:
        command = Throw{1 + pick % 6, 1 + pick / 6 % 6};
        break;
      case Awaiting::Choice: {
        const MoveList moves = LegalMoves(table);
        if (moves.empty()) fuzz::Fail("a choice waits with nothing to choose");
        const auto k = static_cast<size_t>(pick);
        const MovebleToken& m = moves[k % moves.size()];
        command = Choose{m.id, m.MovebleDiceList[k / 4 % m.MovebleDiceList.size()]};
        break;
      }
      case Awaiting::Nothing:
        // Over: anything more is refused and changes nothing.
        command = Throw{1, 2};
        break;
    }
    if (pick >= 250) command = Choose{pick % 7 - 1, pick % 23 - 2};  // a command made up
    const Table before = table;
    const bool refused = Refusal(table, command).has_value();
    if (Apply(table, command, events) == refused) fuzz::Fail("Apply and Refusal disagree");
    if (refused && !(table == before)) fuzz::Fail("a refused command changed the table");
    ExpectSound(table, "after a command");
    events.clear();
  }
  return 0;
}
