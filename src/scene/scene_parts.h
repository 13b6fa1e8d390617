#pragma once

// The pieces the game's screens are built of.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/math.h"

namespace vorandel {

class GameObject;
class Button;
class KeyFocus;
class Text;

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

// A card w x h at `position` from the middle of `parent`.
GameObject& AddCard(GameObject& parent, const char* name, Vector3 position, int w, int h);
// A text in the cards' ink, on a child of `parent` of its own.
Text& AddText(GameObject& parent, const char* name, Vector2 anchor, Vector3 position, Vector2 size,
              std::string_view text, float fontSize, bool bold = false);
// A panel's card w x h in the middle of `panel`: its title along the top, in a box
// `titleWidth` wide, and a red x in its top right corner ("Cancel") that calls `onClose`.
GameObject& AddClosableCard(GameObject& panel, int w, int h, float titleWidth,
                            std::string_view title, std::function<void()> onClose);
// A pop-up over the whole screen `canvas`: the screen dimmed under it ("BG"), taps on it going
// nowhere.
GameObject& AddPopUp(GameObject& canvas, const char* name);

// Which of a dialog's two answers the keyboard's Enter gives at once.
enum class Answer : size_t { Yes = 0, No = 1 };

// A dialog, hidden: the screen dimmed, a card with a title and a line of text, and two buttons:
// yes at the left, no at the right. Yes is what cannot be undone, so it is the red one; no, the
// safe way out, has the primary green. The keyboard's focus starts on `byDefault`.
GameObject& BuildDialog(GameObject& canvas, const char* name, const char* title, const char* body,
                        const char* yesName, const char* yes, const char* noName, const char* no,
                        std::function<void()> onYes, std::function<void()> onNo, Answer byDefault);

// Whether `o` is there and its own flag shows it, whether or not its parents are shown.
bool ShownSelf(const GameObject* o);
// The back key on a pop-up over `under`: while both show, it closes the pop-up opened last (which
// is this one but where it was never put on the stack) and answers true.
bool BackClosesPopUp(const GameObject* under, const GameObject* popUp);

}  // namespace vorandel
