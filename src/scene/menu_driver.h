#pragma once

#include "shell/ui_manager.h"

namespace vorandel {

// Goes through the menus as a person's taps would, calling the same operations as the buttons:
// the main menu's mode button, the panel's count (and colour) buttons, then its start button.
// For the simulator, tests and benchmarks. A local game takes `colour` the one way a person can
// give it one: chosen on the computer panel, which is then left with the back key.
void PlayFromMenu(PlayerModeSelection mode, int players, int colour = 0);
// Leaves the game for the main menu: through "Home" when the winner list shows, else through the
// leave confirmation. Does nothing when no game screen is shown.
void LeaveToMenu();

}  // namespace vorandel
