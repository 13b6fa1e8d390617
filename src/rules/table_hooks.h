#pragma once

#include <functional>
#include <vector>

namespace vorandel {

// The sounds the rules make.
enum class TableSound { DiceThrow, TokenStep, TokenKilled, TokenHome };

// What the rules need from the screens around the board: sounds, the buzz of a person's turn,
// which players the computer plays, and the winner list. The scene sets them when it is built;
// one that is not set does nothing (no computer players, no sound).
struct TableHooks {
  std::function<void(TableSound)> playSound;
  std::function<void()> buzz;  // a person's turn begins
  std::function<bool(int playerIndex)> isComputer;
  std::function<void(const std::vector<int>& winners)> showWinners;
  std::function<void()> hideWinners;
};

}  // namespace vorandel
