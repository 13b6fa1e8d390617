#pragma once

#include <string>
#include <vector>

namespace vorandel {

class GamePlayManager;

// What must hold of a running game whenever it rests between moves. Gives one line per
// broken rule; empty when all is well. Also fine with no game running.
std::vector<std::string> CheckInvariants(const GamePlayManager& game);

}  // namespace vorandel
