#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "rules/table/moveble_token.h"
#include "rules/table/table.h"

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

struct ChosenMove {
  int token = -1;
  int value = 0;

  friend bool operator==(const ChosenMove&, const ChosenMove&) = default;
};

// One of `moves` (the legal moves of `table`, which waits for its mover's choice; never empty)
// with one of its values. Each is weighed by making it on a copy of the table, so the rules
// that judge it are the table's own. Easy is not chosen here: it is the rules' random draw.
ChosenMove ChooseMove(ComputerLevel level, const Table& table, const MoveList& moves);

}  // namespace vorandel
