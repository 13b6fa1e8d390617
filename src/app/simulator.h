#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "rules/computer_levels.h"
#include "rules/game_play_manager.h"
#include "rules/table/command_log.h"
#include "rules/table/table.h"
#include "shell/ui_manager.h"

namespace vorandel {

class Engine;
class Random;

struct SimulationConfig {
  int games = 1;
  PlayerModeSelection mode = PlayerModeSelection::local;
  int players = 4;
  int colour = 0;
  bool checkInvariants = true;                // after every move, every turn and at the end
  std::ostream* trace = nullptr;              // one JSON line per rules event
  std::function<void(const Event&)> onEvent;  // each rules event, as it happens
  // When given, one a player in turn order: the computer plays every seat at its level.
  std::vector<ComputerLevel> levels;
  // When given, told of each game at its end: the commands it was played with and its table.
  std::function<void(const CommandLog&, const Table&)> gameOver;
};

struct SimulationResult {
  int games = 0;  // games played to the end
  long throws = 0;
  int fewestThrows = 0, mostThrows = 0;
  // place[seat][k]: how often that seat finished k-th (the last place is the one who did not
  // finish).
  std::vector<std::vector<int>> place;
  double seconds = 0;                 // real time taken
  std::vector<std::string> problems;  // broken invariants, a game that stalled

  bool Ok() const { return problems.empty(); }
};

// Plays whole games on the table alone: the same games as Simulate, line for line, with the
// dice, the computer's picks and a person's taps drawn from `random` in the same order.
// `computerLevel` is the level of the computer's players of a computer game (without levels).
SimulationResult SimulateOnTable(Random& random, const SimulationConfig& config,
                                 ComputerLevel computerLevel);

// Plays whole games through the scene already built in `engine`, in virtual time. Computer
// seats play as in the game; a person's seat taps something a person could tap (the dice, an
// offered token, one of the pop-up's two values), drawn at random, through the same handlers.
SimulationResult Simulate(Engine& engine, const SimulationConfig& config);

// One line of --trace, as JSON: "t" (the kind), "player" (whose turn it is) and the event's
// fields. Kinds that are told but not traced give null.
nlohmann::json TraceLine(const Event& event);
// The same line as TraceLine(event).dump() writes it, with its line end, appended to `out`
// without building the JSON: what --trace writes. False, and nothing appended, for a kind that is
// not traced.
bool AppendTraceLine(std::string& out, const Event& event);

// The summary printed by --simulate. Everything before the last line ("games per second")
// follows from the seed alone. With levels it adds each seat's share of the wins, with its 95%
// Wilson score interval.
std::string SimulationSummary(const SimulationConfig& config, const SimulationResult& result);

}  // namespace vorandel
