#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "board/game_numbers.h"
#include "board/global_positions.h"
#include "rules/table/moveble_token.h"

namespace vorandel {

// How well a computer seat plays. Easy draws one of the legal moves at random (the rules do
// that themselves); Normal and Hard weigh each legal move as a good player would, and draw
// nothing.
enum class ComputerLevel { Easy, Normal, Hard };

inline constexpr std::array<ComputerLevel, 3> kComputerLevels{
    ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard};

// "easy", "normal", "hard": the names of the command line and the settings file.
std::string_view LevelName(ComputerLevel level);
// "Easy", "Normal", "Hard": as the set-up panel shows them.
std::string_view LevelLabel(ComputerLevel level);
std::optional<ComputerLevel> ParseLevel(std::string_view name);

// The table as a computer seat weighs it: which path each seated player follows and where
// each token stands on it (-1 in the nest, kHomeIndex home), and the values of the store.
struct TableView {
  int players = 0;
  int mover = 0;                                                  // whose choice it is
  std::array<const GlobalPath*, kSeats> path{};                   // the path each player follows
  std::array<std::array<int, kTokensPerPlayer>, kSeats> local{};  // by player, then token
  ValueList store;  // the values still to spend, the one being chosen for among them
};

struct ChosenMove {
  int token = -1;
  int value = 0;

  friend bool operator==(const ChosenMove&, const ChosenMove&) = default;
};

// One of `moves` (the legal moves of `table`'s mover, never empty) with one of its values.
// Easy is not chosen here: it is the rules' random draw.
ChosenMove ChooseMove(ComputerLevel level, const TableView& table, const MoveList& moves);

}  // namespace vorandel
