/*
 * Builds the common pieces of a set-up panel: the backdrop with its headings, choices with hidden
 * markers, and the start and back buttons. The button makers return the Button without a click
 * action, so the caller attaches one and also turns on the marker of the choice that is picked at
 * first. SetUpPanelBack answers the back key for a panel built this way.
 */
#include "scene/screens/set_up_parts.h"

#include <string>
#include <utility>

#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/scene_parts.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

using namespace palette;

GameObject& BuildSetUpPanel(GameObject& canvas, const char* name, const char* title,
                            const char* subtitle) {
  // The size given is zero; Stretch on the next line is what makes the panel fill the canvas.
  GameObject& panel = AddUi(canvas, name, {0.5f, 0.5f}, {}, {0, 0});
  panel.GetComponent<RectTransform>()->Stretch();
  AddMenuBackdrop(panel);
  AddLabel(AddUi(panel, "Title", {0.5f, 1}, {0, -100, 0}, {380, 50}), title, 34, Swatch(kInk),
           true);
  AddLabel(AddUi(panel, "Subtitle", {0.5f, 1}, {0, -140, 0}, {380, 28}), subtitle, 21,
           Swatch(kInk));
  return panel;
}

// A choice button with its caption and, above it, the marker that says it is chosen: a round
// ring round a round swatch, a rounded square one round a card, clear of the card's caption.
Button& AddChoice(GameObject& panel, const std::string& name, const std::string& markerName,
                  Vector3 at, float size, const std::string& pictureId, std::string picture,
                  const char* caption) {
  GameObject& o =
      AddImage(panel, name, {0.5f, 0.5f}, at, {size, size}, pictureId, std::move(picture));
  // The picture itself has to take the tap, as the Button is added to this same object.
  o.GetComponent<Image>()->raycastTarget = true;
  if (caption) {
    Text& label = AddLabel(AddUi(o, "Caption", {0.5f, 0}, {0, -24, 0}, {120, 28}), caption, 19,
                           Swatch(kInk), true);
    label.shrinkToFit = true;  // "2 jugadores" as "2 players"
    label.minFontSize = 13;
  }
  // A null caption also selects the marker's shape and scale. At size 100 a captioned choice gets
  // a marker of 116, reaching 8 past each edge, and one without a caption gets 117. The marker is
  // a child of the panel, not of the button, so it is found by name from the panel.
  const float m = caption ? size * 1.16f : size * 1.17f;
  AddImage(panel, markerName, {0.5f, 0.5f}, at, {m, m}, caption ? "choice_frame" : "choice_marker",
           caption ? pictures::ChoiceFrame() : pictures::ChoiceMarker())
      .SetActive(false);
  return o.AddComponent<Button>();
}

Button& AddStartButton(GameObject& panel) {
  return AddButton(panel, "Start", {0.5f, 0}, {0, 96, 0}, {320, 76}, "Start game", 30, kGreen,
                   kGreenDark);
}

Button& AddBackButton(GameObject& panel) {
  return AddIconButton(panel, "Back", {0, 1}, {44, -44, 0}, 56, kRed, kRedDark, "icon_back",
                       pictures::IconBack());
}

bool SetUpPanelBack(UiManager& ui, const GameObject* panel) {
  // A hidden panel leaves the key unhandled, so false is returned before anything changes.
  if (!ShownSelf(panel)) return false;
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->ClosePopUp();
  // The menu comes back even if there was no StackManager to close the pop-up, and the key still
  // counts as handled.
  if (ui.main_Menu) ui.main_Menu->SetActive(true);
  return true;
}

}  // namespace vorandel
