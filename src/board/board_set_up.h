#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board/game_numbers.h"
#include "platform/component.h"
#include "platform/scene.h"
#include "platform/sprite.h"

namespace vorandel {

class GameObject;
class InputField;
class SpriteRenderer;

// Lays out the board: once, the 100 wall-highlight tiles; for every game, the board's turn
// for the chosen colour, the seats, their tokens in the nests, names and paths.
class BoardSetUP : public Component {
 public:
  static BoardSetUP* instance;

  Template GreadPrifebRow;            // tile of a cell on a horizontal arm
  Template GreadPrifebColumn;         // tile of a cell on a vertical arm
  GameObject* tilesParent = nullptr;  // child k is the tile of cell k
  int playerSize = 0;                 // players of the game about to start
  int playerTokenColorValue = 0;      // colour of seat 0
  GameObject* Board = nullptr;
  Template playerTokenPrifeb;
  std::array<GameObject*, kSeats> playerTokenParentTransform{};
  std::array<Sprite, kColours> tokenColorTypeSprites;
  std::array<Sprite, kColours> diceBgSprites;
  std::array<SpriteRenderer*, kSeats> playerDiceBgSpriteRenderer{};
  std::vector<InputField*> playerNameListInPutFilds;  // per seat
  std::array<GameObject*, kSeats> seats{};            // the seat objects, in seat order

  // What a new game's layout hands on to the rules and the screens around the board; the scene
  // sets these when it is built.
  std::function<bool(int playerIndex)> isComputer;  // the computer plays that player
  std::function<void(GameObject& seat)> onSeated;   // a seat's player is ready, in turn order
  std::function<void()> onLaidOut;                  // every player is seated: the game begins

  void GlobalCheck();
  void BoardRotate();
  void temp() { BoardRotate(); }
  void GeneratePlayer();
  void PlayerTokenGenerateWithColorSet(int _playersize);

 protected:
  void Start() override;
  void OnDestroy() override;
};

// Where the set-up puts player i (in turn order) of a game of `players`: a two-player game sits
// at opposite corners and skips the colour between its two; the others sit and colour in turn
// from seat 0 and `firstColour`.
int SeatOfPlayer(int players, int i);
int ColourOfPlayer(int players, int firstColour, int i);

}  // namespace vorandel
