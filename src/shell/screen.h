#pragma once

namespace vorandel {

class GameObject;

// The screens and panels around the board. The scene makes each from its id and hands it to
// UiManager; they are built in this order, so that a later one draws over the ones before it.
enum class ScreenId {
  Game,           // the buttons over the board
  GameSettings,   // the game's settings pop-out
  Winners,        // the finishing order
  MainMenu,       //
  UpdateNote,     // over the main menu
  Question,       // how to play
  Settings,       // the main menu's settings panel
  Statistics,     //
  Quit,           // the quit confirmation
  Leave,          // the leave-the-game confirmation
  LocalSetUp,     // the set-up panel of a game with friends
  ComputerSetUp,  // the set-up panel of a game against the computer
  About,          // over the settings panel: the game's name, version and licences
  Count
};

// Where a screen lies for the back key: the key asks the screens from the top layer down, and the
// first that answers takes it; when none does, it closes the pop-up opened last.
enum class BackLayer { SetUp, Menu, OverMenu, Settings, OverSettings, Game, OverGame };

// A screen: the objects it built under its root, its buttons, its texts and what the back key
// does on it. It belongs to UiManager, its objects to the scene.
class Screen {
 public:
  Screen(ScreenId id, BackLayer layer) : id_(id), layer_(layer) {}
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  ScreenId Id() const { return id_; }
  BackLayer Layer() const { return layer_; }
  GameObject* Root() const { return root_; }

  // Shows and hides the screen as its buttons do, without their click sound.
  virtual void Open() {}
  virtual void Close() {}
  // The back key, while this screen is the top one shown: true when the screen took it.
  virtual bool Back() { return false; }

 protected:
  GameObject* root_ = nullptr;

 private:
  ScreenId id_;
  BackLayer layer_;
};

// A screen shown over others: opened, it shows and goes onto the pop-up stack that the back key
// reads; closed, it hides and the stack lets its top go.
class PopUp : public Screen {
 public:
  using Screen::Screen;
  void Open() override;
  void Close() override;
};

}  // namespace vorandel
