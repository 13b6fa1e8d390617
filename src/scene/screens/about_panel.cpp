#include "scene/screens/about_panel.h"

#include <string>

#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

// A line of the licences: a heading, a line in the player's language, or names as they are.
struct Line {
  enum Kind { Heading, Words, Names };
  Kind kind;
  const char* text;
};

// The fonts and libraries in every build; the desktop's also has the fallback fonts and the
// libraries SDL2_ttf and the screenshots use, which the browser's leaves out.
constexpr Line kLicences[]{
    {Line::Heading, "Fonts"},
    {Line::Words, "DejaVu Sans: Bitstream Vera licence,"},
    {Line::Words, "its DejaVu changes in the public domain"},
#ifndef __EMSCRIPTEN__
    {Line::Words, "Droid Sans Fallback: Apache License 2.0"},
    {Line::Words, "Symbola: free for any use"},
#endif
    {Line::Heading, "Libraries"},
    {Line::Names, "SDL2, SDL2_image, SDL2_ttf, SDL2_mixer:"},
    {Line::Words, "zlib licence"},
    {Line::Words, "FreeType: FreeType License"},
    {Line::Words, "nlohmann/json: MIT licence"},
#ifndef __EMSCRIPTEN__
    {Line::Words, "HarfBuzz: MIT licence"},
    {Line::Words, "libpng: libpng licence"},
    {Line::Words, "zlib: zlib licence"},
#endif
};

}  // namespace

AboutPanel::AboutPanel(const ScreenPlaces& places)
    : PopUp(ScreenId::About, BackLayer::OverSettings), ui_(places.ui) {
  using namespace palette;
  UiManager& ui = ui_;
  GameObject& panel = AddPopUp(places.menus, "About_Panel");
  root_ = &panel;
  constexpr float kCardHeight = 580;
  AddClosableCard(panel, 420, static_cast<int>(kCardHeight), 300, "About",
                  [&ui] { ui.CloseScreen(ScreenId::About); });

  // The lines hang under the panel, from the card's top down.
  float y = kCardHeight / 2 - 96;
  AddText(panel, "Name", {0.5f, 0.5f}, {0, y, 0}, {380, 44}, "Vorandel", 34, true);
  y -= 38;
  AddText(panel, "Version", {0.5f, 0.5f}, {0, y, 0}, {380, 30}, "Version " VORANDEL_VERSION, 21);
  y -= 24;
  int k = 0;
  for (const Line& line : kLicences) {
    const bool heading = line.kind == Line::Heading;
    if (heading) y -= 16;
    Text& text = AddText(panel, ("Line_" + std::to_string(k++)).c_str(), {0.5f, 0.5f}, {0, y, 0},
                         {380, heading ? 30.f : 26.f}, line.text, heading ? 21 : 18, heading);
    text.translated = line.kind != Line::Names;
    text.shrinkToFit = true;  // a line a quarter longer in Spanish
    text.minFontSize = 13;
    y -= heading ? 32 : 27;
  }
  panel.SetActive(false);
}

// Closed, the panel leaves the pop-up stack, so that the settings panel under it is the top one
// again for the back key and its own x.
void AboutPanel::Close() {
  root_->SetActive(false);
  if (StackManager* stack = StackManager::instance;
      stack && !stack->stack.empty() && stack->stack.back() == root_)
    stack->Pop();
}

bool AboutPanel::Back() {
  if (!ShownSelf(ui_.main_Menu) || !ShownSelf(root_)) return false;
  Close();
  return true;
}

}  // namespace vorandel
