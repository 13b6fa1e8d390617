#pragma once

#include "shell/ui_manager.h"

namespace vorandel {

// Starting and leaving a game without the menus: sets what the set-up panels set (mode,
// seats, colour, default names) and lays the board out. The menus will call the same steps.
void StartGame(PlayerModeSelection mode, int players, int colour);
// Leaves the running game the way the menus do: the rules reset and the board turned back.
void LeaveGame();

class Scene;
// Until the main menu exists, the program opens on a four-player local game.
void AddQuickStart(Scene& scene);

}  // namespace vorandel
