#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "rules/table/table.h"

namespace vorandel {

class Log;

// The saved game's file (game.save), read and written: a JSON object whose `table` is the
// table's own text, a string a line, beside what the table does not hold. Version 1 files,
// which kept what the screen showed field by field, are still read: their table is built from
// those fields and judged as any table is.
inline constexpr int kKeptGameVersion = 2;

// Where a game rests: the dice wait for a throw, the moves are offered (a person's tokens, or a
// computer seat about to choose), or the two-value pop-up waits on one of a person's tokens.
enum class Rest { kDice, kTokens, kChoice };

// A seat as the table does not hold it: who sits there and the last throw it shows.
struct KeptPlayer {
  std::string name;
  bool typed = false;              // the player's own words, not a placeholder
  int level = 0;                   // how well the computer plays it (Easy for a person's)
  std::array<int, 2> lastThrow{};  // 0: none shown

  friend bool operator==(const KeptPlayer&, const KeptPlayer&) = default;
};

// A kept game of either version, as it is continued: its table, and the rest of the session.
struct KeptGame {
  bool computer = false;            // which seats are the computer's: all but the first
  std::vector<KeptPlayer> players;  // in turn order, as the table's
  Table table;
  Rest rest = Rest::kDice;
  int choiceToken = -1;  // the token the pop-up asks about
  std::string random;    // the dice's random state
  bool counted = false;  // in the player's statistics already

  friend bool operator==(const KeptGame&, const KeptGame&) = default;
};

// The file's text as a game, or why it is none (in `why`). All that can be judged before the
// board is laid out is judged here: a game in play, by this game's rules, waiting where its
// table waits; what is wrong with a board no game could reach is written to `log`. The seats
// are compared with the board once it is laid out.
std::optional<KeptGame> ReadKeptGame(const std::string& text, std::string& why, Log& log);
// The file's JSON for `game`, as this version writes it.
nlohmann::json KeptGameJson(const KeptGame& game);

// The name the set-up panel gives an empty field, for player `p` of a game of `computer` mode
// and `players` seats.
std::string PlaceholderName(bool computer, size_t players, int p);

}  // namespace vorandel
