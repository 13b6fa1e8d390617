#include "scene/screens/quit_dialog.h"

#include "platform/game_object.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "shell/ui_manager.h"

namespace vorandel {

QuitDialog::QuitDialog(const ScreenPlaces& places)
    : PopUp(ScreenId::Quit, BackLayer::OverMenu), ui_(places.ui) {
  UiManager& ui = ui_;
  root_ = &BuildDialog(
      places.menus, "Quit_Panel", "Leave Vorandel?", "See you at the next game.", "Yes", "Quit",
      "No", "Stay", [&ui] { ui.Quit(); }, [&ui] { ui.CancelQuit(); },
      // Asked for by the back key on the menu, where quitting loses nothing: a kept game waits
      // for the next start.
      Answer::Yes);
  ui_.QuitPanelObject = root_;
}

bool QuitDialog::Back() { return BackClosesPopUp(ui_.main_Menu, root_); }

}  // namespace vorandel
