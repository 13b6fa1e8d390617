#pragma once

#include <array>
#include <string_view>

#include "platform/component.h"
#include "platform/sprite.h"
#include "rules/table_hooks.h"

namespace vorandel {

class GameObject;
class TextMesh;

// What the board shows of a turn, beside the rules and changing nothing of them: the name
// plate of the player to move lit, its dice waiting for a throw, and short messages in a
// banner over the board's centre. Visual only: nothing waits for it.
class TurnCues : public Component {
 public:
  static constexpr double kMessageSeconds = 1.2;
  static constexpr size_t kLines = 2;  // messages told together stack; the oldest goes first

  GameObject* banner = nullptr;
  SpriteRenderer* bannerPlate = nullptr;
  std::array<TextMesh*, kLines> bannerLines{};
  std::array<Sprite, kLines> plates;  // for one line, for two

  // The words of each message, all in one place.
  static std::string_view Words(TableNews news);

  // The dice are offered to `playerIndex`; `tappable` when a person throws them.
  void TurnBegins(int playerIndex, bool tappable);
  void Tell(TableNews news);
  // The game is over or left: no plate lit, no hint, no message.
  void Clear();

 private:
  void Hide();
  void Layout();

  std::array<std::string_view, kLines> shown_{};
  size_t count_ = 0;
};

// The banner, hidden, under the board frame at its centre, and the cues that drive it.
TurnCues& BuildTurnCues(GameObject& boardFrame);

// The pictures of the seats' cues, made once for the four.
struct SeatCueArt {
  Sprite waitingFace;  // a die not thrown yet, at the dice's size
  Sprite glow;         // around the dice while a person may throw
  Sprite turnPlate;    // over the name plate of the player to move
  Sprite smallFace;    // a last-throw face's size; its picture is the face thrown
};
SeatCueArt MakeSeatCueArt();

// A seat's cues, wired to its dice's controller: under the profile (so that they move with it)
// the lit plate "Turn_Plate" and the last throw "Last_Throw", two small faces on the side of
// the plate towards the screen's middle (`left`: the seat is on the left); under the dice the
// tap hint "Tap_Hint", a glow and the word.
void BuildSeatCues(GameObject& profile, GameObject& dices, bool left, const SeatCueArt& art);

}  // namespace vorandel
