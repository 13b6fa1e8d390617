#pragma once

#include <string>
#include <vector>

namespace vorandel {

class GamePlayManager;

// What must hold of a running game whenever it rests between moves, and that the screen shows
// its table then. Gives one line per
// broken rule; empty when all is well. Also fine with no game running.
std::vector<std::string> CheckInvariants(const GamePlayManager& game);

// Once nothing is being played back, the screen shows the table: the turn, the tokens, the
// walls, the store, the winners; and the table holds its own rules. One line for each
// disagreement; empty while events are still being played.
std::vector<std::string> CheckScreenShowsTable(const GamePlayManager& game);

}  // namespace vorandel
