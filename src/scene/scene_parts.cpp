// The pieces the screens are built of: cards, ink texts, dialogs, switches and the keyboard's
// focus.
#include "scene/scene_parts.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/key_focus.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "shell/stack_manager.h"

namespace vorandel {

using namespace palette;

void AddMenuBackdrop(GameObject& screen) {
  // The plain ground takes the screen's shape; the board on it keeps its own, as large as the
  // screen's shorter side.
  screen.AddComponent<Image>().SetColor(Swatch(pictures::kMenuGround));
  GameObject& board = AddImage(screen, "Background_Board", {0.5f, 0.5f}, {}, {0, 0}, "menu_board",
                               pictures::MenuBoard());
  // The zero size passed above is only a start: stretching ties the board's rectangle to the
  // screen's, and keepAspect then holds the picture's proportions inside it.
  board.GetComponent<RectTransform>()->Stretch();
  board.GetComponent<Image>()->keepAspect = 1;
}

// The size is part of the picture's id because each id is parsed once: 380 by 250 gives
// "card_380x250", and cards of two sizes under one id would share one drawing.
GameObject& AddCard(GameObject& parent, const char* name, Vector3 position, int w, int h) {
  return AddImage(parent, name, {0.5f, 0.5f}, position,
                  {static_cast<float>(w), static_cast<float>(h)},
                  "card_" + std::to_string(w) + "x" + std::to_string(h), pictures::Card(w, h));
}

Text& AddText(GameObject& parent, const char* name, Vector2 anchor, Vector3 position, Vector2 size,
              std::string_view text, float fontSize, bool bold) {
  return AddLabel(AddUi(parent, name, anchor, position, size), text, fontSize, Swatch(kInk), bold);
}

// The title's width is given apart from the card's so that the caller can keep it clear of the
// cross, which hangs from the top right corner and follows it at any `w`. Nothing is hidden here:
// closing the panel is up to `onClose`.
GameObject& AddClosableCard(GameObject& panel, int w, int h, float titleWidth,
                            std::string_view title, std::function<void()> onClose) {
  GameObject& card = AddCard(panel, "Card", {0, 0, 0}, w, h);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {titleWidth, 44}, title, 30, true);
  AddButton(card, "Cancel", {1, 1}, {-34, -30, 0}, {48, 48}, "x", 26, palette::kRed,
            palette::kRedDark)
      .SetOnClick(std::move(onClose));
  return card;
}

// The backdrop goes in first, so that what the caller adds later lies over it. The panel is
// returned switched on; BuildDialog hides its own once it is filled.
GameObject& AddPopUp(GameObject& canvas, const char* name) {
  GameObject& panel = AddUi(canvas, name, {0.5f, 0.5f}, {}, {0, 0});
  panel.GetComponent<RectTransform>()->Stretch();
  AddBackdrop(panel, "BG", Swatch(kShade, 0.55f));
  return panel;
}

// `yesName` and `noName` name the button objects, `yes` and `no` are their labels. Neither button
// closes the dialog by itself; the callbacks must.
GameObject& BuildDialog(GameObject& canvas, const char* name, const char* title, const char* body,
                        const char* yesName, const char* yes, const char* noName, const char* no,
                        std::function<void()> onYes, std::function<void()> onNo, Answer byDefault) {
  GameObject& dialog = AddPopUp(canvas, name);
  GameObject& card = AddCard(dialog, "Card", {0, 20, 0}, 380, 250);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {340, 44}, title, 28, true);
  AddText(card, "Text", {0.5f, 0.5f}, {0, 14, 0}, {330, 70}, body, 21);
  Button& yesButton =
      AddButton(card, yesName, {0.5f, 0}, {-90, 52, 0}, {150, 60}, yes, 24, kRed, kRedDark);
  yesButton.SetOnClick(std::move(onYes));
  Button& noButton =
      AddButton(card, noName, {0.5f, 0}, {90, 52, 0}, {150, 60}, no, 24, kGreen, kGreenDark);
  noButton.SetOnClick(std::move(onNo));
  // `byDefault` becomes an index into this list, so the buttons' order must agree with the values
  // of Answer.
  AddKeyFocus(dialog, {&yesButton, &noButton}, static_cast<size_t>(byDefault));
  dialog.SetActive(false);
  return dialog;
}

// A sound or vibration switch: "NAME/Button/On" and "NAME/Button/Off" are its two pictures.
GameObject& AddSwitch(GameObject& parent, const char* name, Vector2 anchor, Vector3 at, float size,
                      bool music, const char* caption, std::function<void()> onTap) {
  GameObject& o = AddUi(parent, name, anchor, at, {size, size});
  AddPanel(o, static_cast<int>(size), static_cast<int>(size), kCream, kInk);
  Button& b = o.AddComponent<Button>();
  // The pictures sit in a child at 0.7 of the plate (42 on a plate of 60), while the Button
  // component is on the plate itself.
  GameObject& pictures = AddUi(o, "Button", {0.5f, 0.5f}, {}, {size * 0.7f, size * 0.7f});
  const std::string kind = music ? "music" : "vibration";
  AddImage(pictures, "On", {0.5f, 0.5f}, {}, {size * 0.7f, size * 0.7f}, kind + "_on",
           music ? pictures::MusicOn() : pictures::VibrationOn());
  // On shows at first. A tap only runs `onTap`, so whoever holds the setting must swap the two
  // pictures.
  AddImage(pictures, "Off", {0.5f, 0.5f}, {}, {size * 0.7f, size * 0.7f}, kind + "_off",
           music ? pictures::MusicOff() : pictures::VibrationOff())
      .SetActive(false);
  if (caption) AddText(o, "Caption", {0.5f, 0}, {0, -16, 0}, {140, 28}, caption, 18, true);
  b.SetOnClick(std::move(onTap));
  return o;
}

// Buttons need their final size before this call: each band is measured once from `sizeDelta`.
// `byDefault` counts from 0 in the order of the list.
KeyFocus& AddKeyFocus(GameObject& dialog, std::initializer_list<Button*> buttons,
                      size_t byDefault) {
  // The band stands just outside the button, its corners parallel to the button's.
  constexpr float kMargin = 8;
  auto& focus = dialog.AddComponent<KeyFocus>();
  for (Button* button : buttons) {
    const Vector2 size = button->Object().GetComponent<RectTransform>()->sizeDelta;
    const int w = static_cast<int>(size.x + 2 * kMargin),
              h = static_cast<int>(size.y + 2 * kMargin);
    // A third of the shorter side, at most 24, plus the margin: a 150 by 60 button gives 20 + 8 =
    // 28, on a band of 166 by 76.
    const double radius = std::min(std::min(size.x, size.y) / 3.0, 24.0) + kMargin;
    GameObject& ring = AddImage(button->Object(), "Key_Focus", {0.5f, 0.5f}, {},
                                {static_cast<float>(w), static_cast<float>(h)},
                                "focus_" + std::to_string(w) + "x" + std::to_string(h),
                                pictures::FocusBar(w, h, radius));
    ring.SetActive(false);
    focus.choices.push_back({button, &ring});
  }
  focus.defaultChoice = byDefault;
  return focus;
}

// Null counts as not shown, so a failed lookup can be passed straight in.
bool ShownSelf(const GameObject* o) { return o && o->ActiveSelf(); }

// True means that Back is used up, even when there is no StackManager to act on it; false leaves
// everything untouched for the caller to handle. `popUp` is only tested, not passed on: ClosePopUp
// itself settles what closes.
bool BackClosesPopUp(const GameObject* under, const GameObject* popUp) {
  if (!ShownSelf(under) || !ShownSelf(popUp)) return false;
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->ClosePopUp();
  return true;
}

}  // namespace vorandel
