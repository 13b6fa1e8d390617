#pragma once

// The pieces of the game's scene, built by BuildGameScene in this order.

#include <cstddef>
#include <functional>
#include <initializer_list>

#include "platform/math.h"

namespace vorandel {

class GameObject;
class UiManager;
class LocalMode;
class ComputerMode;
class BoardSetUP;
class Button;
class KeyFocus;

// A sound or vibration switch button: "NAME/Button/On" and "NAME/Button/Off" are its two
// pictures, of which the settings show one; `caption` may be null.
GameObject& AddSwitch(GameObject& parent, const char* name, Vector2 anchor, Vector3 at, float size,
                      bool music, const char* caption, std::function<void()> onTap);

// Lets the keyboard answer `dialog`: Tab moves between `buttons`, left to right, and Enter clicks
// the one with the focus, which starts on buttons[byDefault]; each gets the ring that shows it
// (its child "Key_Focus").
KeyFocus& AddKeyFocus(GameObject& dialog, std::initializer_list<Button*> buttons, size_t byDefault);

// The menus' backdrop on a full-screen `screen`: a plain ground with a faint board in the middle,
// drawn at the board's own shape whatever the screen's.
void AddMenuBackdrop(GameObject& screen);

// Main menu with its update note; the question, settings and quit panels; the leave
// confirmation. All under the screen canvas `canvas`; the fields of `ui` are wired here.
void BuildMenus(GameObject& canvas, UiManager& ui);
// The two set-up panels under `canvas`, wired to their components; the local panel's four name
// fields become the board set-up's name sources. `ui.gamePlay` must be built already.
void BuildSetUpPanels(GameObject& canvas, UiManager& ui, LocalMode& local, ComputerMode& computer,
                      BoardSetUP& setUp);

}  // namespace vorandel
