#include "scene/screens/update_note.h"

#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "shell/ui_manager.h"

namespace vorandel {

UpdateNote::UpdateNote(const ScreenPlaces& places)
    : Screen(ScreenId::UpdateNote, BackLayer::OverMenu), ui_(places.ui) {
  using namespace palette;
  GameObject& note =
      AddPopUp(places.ui.main_Menu ? *places.ui.main_Menu : places.menus, "UpDate_Panel");
  root_ = &note;
  GameObject& card = AddCard(note, "Card", {0, 0, 0}, 380, 260);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {340, 44}, "A new version is ready", 26, true);
  // Text and buttons sit where the note's operations expect them: relative to the note's middle.
  AddText(note, "Text", {0.5f, 0.5f}, {0, 20, 0}, {330, 90}, "", 21);
  Button& update = AddButton(note, "UpDate_Button", {0.5f, 0.5f}, {-70, -70, 0}, {130, 56},
                             "Update", 23, kGreen, kGreenDark);
  // Putting the update off loses nothing: a quiet button, not a red one.
  Button& later = AddButton(note, "Cancel", {0.5f, 0.5f}, {70, -70, 0}, {130, 56}, "Later", 23,
                            kPlateRim, kDarkInk);
  // The note is there to offer the update: Enter takes it.
  AddKeyFocus(note, {&update, &later}, 0);
  note.SetActive(false);
}

bool UpdateNote::Back() { return BackClosesPopUp(ui_.main_Menu, root_); }

}  // namespace vorandel
