/*
 * Builds the board for play: the highlight tiles once at start, then for each game the seats and
 * their tokens. BoardRotate starts a game's layout from the chosen colour and ends by seating the
 * players through GeneratePlayer. A player's turn index gives both seat and colour; the tables in
 * GlobalPositions are indexed by seat, not by turn.
 */
#include "board/board_set_up.h"

#include <string>

#include "board/global_positions.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace vorandel {

BoardSetUP* BoardSetUP::instance = nullptr;

namespace {

std::string PlaceholderText(const InputField& field) {
  return field.placeholder ? field.placeholder->GetText() : std::string();
}

}  // namespace

void BoardSetUP::Start() {
  instance = this;
  GlobalCheck();
}

void BoardSetUP::OnDestroy() {
  // A newer board may have taken the pointer in its own Start, and clearing it regardless would
  // lose that one.
  if (instance == this) instance = nullptr;
}

void BoardSetUP::GlobalCheck() {
  for (size_t k = 0; k < GlobalPositions::globalPositionsList.size(); ++k) {
    const Vector2 p = GlobalPositions::globalPositionsList[k];
    const Template& make = GlobalPositions::isRowOrColumn[k] ? GreadPrifebColumn : GreadPrifebRow;
    // Tiles are made in cell order, so child k is the tile of cell k only if the parent starts
    // empty and this runs once.
    GetScene().Instantiate(make, *tilesParent, {p.x, p.y, 0}).SetActive(false);
  }
}

int SeatOfPlayer(int players, int i) { return players == 2 ? 2 * i : i; }

int ColourOfPlayer(int players, int firstColour, int i) {
  return (firstColour + (players == 2 ? 2 * i : i)) % kColours;
}

void BoardSetUP::BoardRotate() {
  const int c = playerTokenColorValue;
  Board->Rotate(-90.f * static_cast<float>(c));
  // Seat k shows the colour ColourOfPlayer gives whoever sits there: with c = 1, player 1 of two
  // sits at seat 2, and both compute (1 + 2) % kColours.
  for (size_t k = 0; k < kSeats; ++k)
    if (playerDiceBgSpriteRenderer[k])
      playerDiceBgSpriteRenderer[k]->SetSprite(
          diceBgSprites[static_cast<size_t>((c + static_cast<int>(k)) % kColours)]);
  GeneratePlayer();
}

void BoardSetUP::GeneratePlayer() { PlayerTokenGenerateWithColorSet(playerSize); }

void BoardSetUP::PlayerTokenGenerateWithColorSet(int _playersize) {
  for (int i = 0; i < _playersize; ++i) {
    const int s = SeatOfPlayer(_playersize, i);
    GameObject& seat = *seats[static_cast<size_t>(s)];
    auto& player = *seat.GetComponent<PlayerController>();
    player.SetPlayerTokenNestPosition(GlobalPositions::playerNestPosition[static_cast<size_t>(s)]);
    player.SetPlayerTokenLastPosition(
        GlobalPositions::TogetherAdjustmentPosition[static_cast<size_t>(s)]);
    seat.SetActive(true);

    InputField& field = *playerNameListInPutFilds[static_cast<size_t>(s)];
    if (_playersize == 2 && isComputer && isComputer(i)) {
      // The computer's seat is named "Computer" whatever the field said before.
      if (field.placeholder) field.placeholder->SetText("Computer");
      player.SetName(field.GetText(), "Computer");
    } else {
      player.SetName(field.GetText(), PlaceholderText(field));
    }
    // Set before the tokens are made, since each copies player.playerId below.
    player.PlayerSetMyId(i);

    player.colour = ColourOfPlayer(_playersize, playerTokenColorValue, i);
    for (int j = 0; j < kTokensPerPlayer; ++j) {
      const Vector2 nest =
          GlobalPositions::playerNestPosition[static_cast<size_t>(s)][static_cast<size_t>(j)];
      GameObject& token = GetScene().Instantiate(
          playerTokenPrifeb, *playerTokenParentTransform[static_cast<size_t>(s)],
          {nest.x, nest.y, 0});
      token.SetName("Token_" + std::to_string(j));
      // Token j must land at index j of the player's lists, so they have to be empty before this
      // loop.
      TokenController& controller = player.AddToken(token);
      controller.SetMyID(j);
      controller.myPlayerId = player.playerId;
      controller.Object().GetComponent<SpriteRenderer>()->SetSprite(
          tokenColorTypeSprites[static_cast<size_t>(player.colour)]);
    }
    if (onSeated) onSeated(seat);
    player.SetPlayerGlobalPathSet(GlobalPositions::PathOfSeat(s));
  }
  if (onLaidOut) onLaidOut();
}

}  // namespace vorandel
