#pragma once

#include <array>
#include <string>

#include "board/game_numbers.h"
#include "platform/component.h"

namespace vorandel {

class GameObject;

// What the player's games add up to, kept with the settings: the games played with friends and
// against the computer by its level, the games the person won there, and how often each die face
// has come up in all of them, so that anyone can see that the dice are fair.
class Statistics : public Component {
 public:
  static Statistics* instance;
  // The computer's levels, by number, as the panel names them.
  static constexpr std::array<const char*, 3> kLevelNames{"Easy", "Normal", "Hard"};

  // The longest bar of the dice faces, in the panel's units.
  static constexpr float kBarWidth = 150;

  // Off in simulated and test games, which would fill a player's figures; the program turns
  // it on for a player's games.
  bool recording = false;
  GameObject* panel = nullptr;  // its texts are filled in each time it opens

  // A game is laid out, or a kept one continued (`counted`: its first throw counted it already).
  // `againstComputer`: at `level`. A game counts as played once, at its first throw, whether
  // it is then played to its end, left or never continued; one nobody threw in was not played.
  void GameBegins(bool againstComputer, int level, bool counted = false);
  // Whether the game in play counts already.
  bool GameCounted() const { return gameCounted_; }
  // A throw's two faces.
  void Thrown(int one, int two);
  // The game came to its end; `personWon`: the person finished first against the computer.
  void GameOver(bool personWon);
  // Writes what is counted but not yet kept.
  void Keep();

  int PlayedWithFriends() const;
  int PlayedAgainst(int level) const;
  int WonAgainst(int level) const;
  int FaceCount(int face) const;

  // Writes the figures into the panel's texts and bars.
  void FillPanel();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Faces thrown since the last Keep(): written with the next game over, or every so many throws.
  std::array<int, kDieFaces> unkept_{};
  int unkeptThrows_ = 0;
  // The game in play.
  bool againstComputer_ = false;
  int level_ = 0;
  bool gameCounted_ = false;
  void CountGame();  // as played, once
};

}  // namespace vorandel
