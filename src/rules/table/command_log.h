#pragma once

// The commands a game was played with, from its new table on. The rules draw nothing, so the
// log is the whole game: Replay applies its commands in turn to the same NewTable and gets the
// same events and the same table again. The simulator and the scene each keep one a game.
//
// As text, one line each, under a versioned first line:
//   vorandel-commands 1
//   seats 0 2            the seat of each player, in turn order
//   colours 0 2          the colour of each player's tokens
//   rules 5 20 10 3 4 1  leave-nest value, kill bonus, home bonus, penalty doubles, tokens, walls
//   begin
//   throw 3 4
//   choose 1 7           a token, and the value it walks
// Blank lines are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/table/table.h"

namespace vorandel {

// The longest game a log keeps: a game that needs more commands has stalled.
inline constexpr size_t kMostLogCommands = 1'000'000;
// The longest text LogFromText reads, and the longest line in it.
inline constexpr size_t kMostLogTextBytes = 32u << 20;
inline constexpr size_t kMostLogLineBytes = 64;
inline constexpr int kCommandLogTextVersion = 1;

struct CommandLog {
  PlayerList seats;    // of the new table's players, in turn order
  PlayerList colours;  // the same
  RuleSet rules;
  std::vector<Command> commands;  // in the order the table carried them out

  friend bool operator==(const CommandLog&, const CommandLog&) = default;
};

// An empty log for `table`, just made by NewTable: its players and its rules.
CommandLog LogFor(const Table& table);

// The new table a log starts from.
Table NewTable(const CommandLog& log);

// "begin", "throw 3 4", "choose 1 7": a command as a line of the text.
std::string CommandText(const Command& command);

// The log as text, and back. LogFromText refuses text that is no log of this version, a line
// that is no command (with its number and why), a table no game could start from, and text,
// lines or commands beyond the bounds above.
std::string ToText(const CommandLog& log);
struct CommandLogFromText {
  std::optional<CommandLog> log;
  std::string error;  // why not, when there is no log
};
CommandLogFromText LogFromText(std::string_view text);

// The game again: each command applied in turn to the log's new table, its events appended to
// `events`. A command the table refuses stops the replay there: `refused` is its index in
// `log.commands` and `error` says why; the table is as it stood before it. A log whose players
// or rules no table could start from replays nothing (`refused` -1, and `error` says why).
struct Replayed {
  Table table;
  long refused = -1;  // the index of the command refused; -1 when none was
  std::string error;  // empty when every command was carried out

  bool Ok() const { return error.empty(); }
};
Replayed Replay(const CommandLog& log, Events& events);

}  // namespace vorandel
