#pragma once

// What the two set-up panels are built of.

#include <string>

#include "platform/math.h"

namespace vorandel {

class Button;
class GameObject;
class UiManager;

// A set-up panel, shown: the menus' backdrop, a title and the question under it.
GameObject& BuildSetUpPanel(GameObject& canvas, const char* name, const char* title,
                            const char* subtitle);
// A choice button with its caption and, above it, the marker that says it is chosen: a round
// ring round a round swatch, a rounded square one round a card, clear of the card's caption.
Button& AddChoice(GameObject& panel, const std::string& name, const std::string& markerName,
                  Vector3 at, float size, const std::string& pictureId, std::string picture,
                  const char* caption);
Button& AddStartButton(GameObject& panel);  // "Start game"
Button& AddBackButton(GameObject& panel);   // back to the menu, at the top left

// The back key on a set-up panel: while it shows, the pop-up opened last (the panel) closes and
// the main menu comes back, keeping what the panel holds.
bool SetUpPanelBack(UiManager& ui, const GameObject* panel);

}  // namespace vorandel
