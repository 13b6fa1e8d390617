#pragma once

#include <nlohmann/json.hpp>

namespace vorandel {

// The game's state as one JSON object: turn_index, mode, players (per player index: seat,
// name, is_win, tokens with local and global index), dice_store, walls, winners, and the
// names of the shown panels. Outside checks read it: keep the keys stable.
nlohmann::json DumpGameState();

}  // namespace vorandel
