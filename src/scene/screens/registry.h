#pragma once

#include <memory>

#include "shell/screen.h"

namespace vorandel {

class GameObject;
class UiManager;
class LocalMode;
class ComputerMode;
class BoardSetUP;
class TableLayout;

// What the screens are built under and wired to.
struct ScreenPlaces {
  GameObject& menus;  // the menus' canvas, "Canvas"
  GameObject& game;   // the game screen, "Game_Play", with its board and seats built
  UiManager& ui;
  LocalMode& local;
  ComputerMode& computer;
  BoardSetUP& setUp;
  TableLayout& layout;
};

// The screen `id`, built in its place and hidden (the main menu shows); null for an id that
// names no screen. A screen that lies over another is made after it (see ScreenId).
std::unique_ptr<Screen> MakeScreen(ScreenId id, const ScreenPlaces& places);

// Every screen, in the order of their ids, each handed to the UiManager as it is made.
void BuildScreens(const ScreenPlaces& places);

}  // namespace vorandel
