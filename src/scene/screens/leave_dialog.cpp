/*
 * Asks before a running game is given up, and acts on the answer. Yes drops the kept game and then
 * leaves through UiManager; no only calls CancelLobby. The back key counts as neither answer and
 * just closes the dialog.
 */
#include "scene/screens/leave_dialog.h"

#include "platform/game_object.h"
#include "platform/guard.h"
#include "scene/saved_game.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

LeaveDialog::LeaveDialog(const ScreenPlaces& places)
    : PopUp(ScreenId::Leave, BackLayer::OverGame), ui_(places.ui) {
  UiManager& ui = ui_;
  root_ = &BuildDialog(
      places.menus, "Ask_For_Confirmation", "Leave this game?",
      "The game ends here and cannot be resumed.", "Yes", "Leave", "No", "Play on",
      [&ui] {
        // Forgetting comes before leaving, so the kept game is already gone when BackButtonOk
        // runs. With no SavedGame there, only this step is skipped and the player still leaves.
        if (Present(SavedGame::instance, "SavedGame::instance"))
          SavedGame::instance->Forget();  // as the dialog says
        ui.BackButtonOk();
      },
      [&ui] { ui.CancelLobby(); },
      // Leaving ends the game for good: a hasty Enter plays on.
      Answer::No);
  ui_.askForConfirmation = root_;
}

bool LeaveDialog::Back() { return BackClosesPopUp(ui_.gamePlay, root_); }

}  // namespace vorandel
