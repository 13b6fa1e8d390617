#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/component.h"
#include "platform/guard.h"
#include "scene/kept_game.h"

namespace vorandel {

class GameObject;

// Keeps the running game in a file beside the settings, written whole at every point where the
// game waits (a turn offered, tokens offered to a person, the two-value pop-up), so that a game
// closed or killed goes on from there through the main menu's "Continue" (the file's form is
// kept_game.h's: the table's own text and what the table does not hold). A new game replaces
// the file and the end of a game removes it. A file that cannot be played from is set aside as
// FILE.bad-N, with a notice, and the menu offers a new game.
class SavedGame : public Component {
 public:
  static SavedGame* instance;
  static constexpr int kVersion = kKeptGameVersion;
  static constexpr const char* kFileName = "game.save";

  GameObject* menu = nullptr;  // the main menu, with its "Continue" button

  // Starts keeping games in `file`, and looks at what an earlier run left there. Until this is
  // called nothing is written (a simulation never calls it).
  void KeepIn(std::filesystem::path file);
  const std::filesystem::path& File() const { return file_; }
  bool HasSave() const;

  // The game rests now: writes it, or removes the file once the game is over.
  void SaveNow();
  // Tokens may be offered at this moment; they are written once the step that offers them is done.
  void SaveSoon();
  // A new game: the old one is gone.
  void Forget();
  // The main menu's Continue: the kept game, where it rested. On a file that cannot be played
  // from, the file is set aside, the notice says so and the menu stays. True when restored.
  bool Continue();
  // Shows Continue on the menu while a game is kept, the other buttons moved down to make room.
  void RefreshMenu();

  // The game as kept: what SaveNow writes (null while no game is in play). It is the table as it
  // stands, also while the screen is still playing its events back.
  nlohmann::json Capture() const;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  // Empty when the game was laid out as `g` holds it, else why not (and the menu is back).
  std::string Restore(const KeptGame& g);
  void SetAside(const std::string& why);

  std::filesystem::path file_;
  std::string written_;      // what the file holds, as this run last wrote it
  bool stuck_ = false;       // the file cannot be continued nor set aside
  bool saveFailed_ = false;  // the last save failed, and said so
};

// Shown with the menu: brings Continue up to date.
class ContinueRefresher : public Component {
 protected:
  void OnEnable() override {
    if (Present(SavedGame::instance, "SavedGame::instance")) SavedGame::instance->RefreshMenu();
  }
};

}  // namespace vorandel
