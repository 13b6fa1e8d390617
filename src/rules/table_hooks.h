#pragma once

#include <functional>
#include <vector>

#include "rules/computer_levels.h"

namespace vorandel {

// The sounds the rules make.
enum class TableSound { DiceThrow, TokenStep, TokenKilled, TokenHome };

// What the players are told the moment the rules decide it, so that nothing on the board
// happens unexplained.
enum class TableNews {
  NoMove,        // the values left can move no token: the turn passes
  Doubles,       // a throw again after this one
  KillBonus,     // a 20 to play first
  HomeBonus,     // a 10 to play first
  BonusLost,     // no token can use the bonus
  ThirdDoubles,  // the most advanced token goes back to its nest, the turn passes
};

// What the rules need from the screens around the board: sounds, the buzz of a person's turn,
// which players the computer plays, the winner list, and what to show of the turn. The scene
// sets them when it is built; one that is not set does nothing (no computer players, no sound).
struct TableHooks {
  std::function<void(TableSound)> playSound;
  std::function<void()> buzz;  // a person's turn begins
  std::function<bool(int playerIndex)> isComputer;
  // How well the computer plays a computer's player; Easy when not set.
  std::function<ComputerLevel(int playerIndex)> computerLevel;
  std::function<void(const std::vector<int>& winners)> showWinners;
  std::function<void()> hideWinners;
  // The dice are offered to a player: a new turn, or a throw again after doubles.
  std::function<void(int playerIndex)> turnBegins;
  std::function<void(TableNews)> news;
  // A throw's two values, as they are drawn (or set).
  std::function<void(int one, int two)> thrown;
  // The game rests: a turn has been offered (its dice wait for a throw), or the game is over.
  std::function<void()> restPoint;
};

}  // namespace vorandel
