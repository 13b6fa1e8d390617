#pragma once

#include <array>

#include "board/game_numbers.h"
#include "platform/math.h"
#include "rules/table/paths.h"

namespace vorandel {

// Every fixed number of the board, in the board frame: origin at the centre, x right, y up.
// Cells 0-67 are the shared ring (counter-clockwise), 68-99 the four home columns.
// Seats: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
using SeatPoints = std::array<Vector2, kTokensPerPlayer>;

namespace detail {
constexpr std::array<int, kCells> MakeRowOrColumn() {
  std::array<int, kCells> v{};
  for (int k = 0; k < kCells; ++k)
    v[static_cast<size_t>(k)] =
        (k >= 4 && k <= 20) || (k >= 38 && k <= 54) || (k >= 76 && k <= 83) || k >= 92;
  return v;
}
}  // namespace detail

struct GlobalPositions {
  // The start cell of each path, the fourth cell of the next arm's outward lane, that arm's end.
  static constexpr std::array<int, 12> safPositionIndex = kSafeCells;
  static constexpr const std::array<bool, kCells>& isSafeCell = kIsSafeCell;

  static constexpr const GlobalPath& playerOneGlobalPosition = kSeatPaths[0];
  static constexpr const GlobalPath& playerTwoGlobalPosition = kSeatPaths[1];
  static constexpr const GlobalPath& playerThreeGlobalPosition = kSeatPaths[2];
  static constexpr const GlobalPath& playerFourGlobalPosition = kSeatPaths[3];

  // The point of each cell by global index. 0.9450001f is the single-precision value the
  // board was laid out with; the others are the nearest floats of their decimals.
  static constexpr std::array<Vector2, 100> globalPositionsList{{
      /*  0 */ {-1.485f, -0.54f},
      {-1.215f, -0.54f},
      {-0.9450001f, -0.54f},
      {-0.675f, -0.54f},
      {-0.54f, -0.675f},
      {-0.54f, -0.9450001f},
      {-0.54f, -1.215f},
      {-0.54f, -1.485f},
      {-0.54f, -1.755f},
      {-0.54f, -2.025f},
      /* 10 */ {-0.54f, -2.295f},
      {-0.54f, -2.565f},
      {0.f, -2.565f},
      {0.54f, -2.565f},
      {0.54f, -2.295f},
      {0.54f, -2.025f},
      {0.54f, -1.755f},
      {0.54f, -1.485f},
      {0.54f, -1.215f},
      {0.54f, -0.9450001f},
      /* 20 */ {0.54f, -0.675f},
      {0.675f, -0.54f},
      {0.9450001f, -0.54f},
      {1.215f, -0.54f},
      {1.485f, -0.54f},
      {1.755f, -0.54f},
      {2.025f, -0.54f},
      {2.295f, -0.54f},
      {2.565f, -0.54f},
      {2.565f, 0.f},
      /* 30 */ {2.565f, 0.54f},
      {2.295f, 0.54f},
      {2.025f, 0.54f},
      {1.755f, 0.54f},
      {1.485f, 0.54f},
      {1.215f, 0.54f},
      {0.9450001f, 0.54f},
      {0.675f, 0.54f},
      {0.54f, 0.675f},
      {0.54f, 0.9450001f},
      /* 40 */ {0.54f, 1.215f},
      {0.54f, 1.485f},
      {0.54f, 1.755f},
      {0.54f, 2.025f},
      {0.54f, 2.295f},
      {0.54f, 2.565f},
      {0.f, 2.565f},
      {-0.54f, 2.565f},
      {-0.54f, 2.295f},
      {-0.54f, 2.025f},
      /* 50 */ {-0.54f, 1.755f},
      {-0.54f, 1.485f},
      {-0.54f, 1.215f},
      {-0.54f, 0.9450001f},
      {-0.54f, 0.675f},
      {-0.675f, 0.54f},
      {-0.9450001f, 0.54f},
      {-1.215f, 0.54f},
      {-1.485f, 0.54f},
      {-1.755f, 0.54f},
      /* 60 */ {-2.025f, 0.54f},
      {-2.295f, 0.54f},
      {-2.565f, 0.54f},
      {-2.565f, 0.f},
      {-2.565f, -0.54f},
      {-2.295f, -0.54f},
      {-2.025f, -0.54f},
      {-1.755f, -0.54f},
      {-2.295f, 0.f},
      {-2.025f, 0.f},
      /* 70 */ {-1.755f, 0.f},
      {-1.485f, 0.f},
      {-1.215f, 0.f},
      {-0.9450001f, 0.f},
      {-0.675f, 0.f},
      {-0.405f, 0.f},
      {0.f, -2.295f},
      {0.f, -2.025f},
      {0.f, -1.755f},
      {0.f, -1.485f},
      /* 80 */ {0.f, -1.215f},
      {0.f, -0.9450001f},
      {0.f, -0.675f},
      {0.f, -0.405f},
      {2.295f, 0.f},
      {2.025f, 0.f},
      {1.755f, 0.f},
      {1.485f, 0.f},
      {1.215f, 0.f},
      {0.9450001f, 0.f},
      /* 90 */ {0.675f, 0.f},
      {0.405f, 0.f},
      {0.f, 2.295f},
      {0.f, 2.025f},
      {0.f, 1.755f},
      {0.f, 1.485f},
      {0.f, 1.215f},
      {0.f, 0.9450001f},
      {0.f, 0.675f},
      {0.f, 0.405f},
  }};

  // 1 where the cell lies on a vertical arm (bottom, top), 0 on a horizontal one.
  static constexpr std::array<int, kCells> isRowOrColumn = detail::MakeRowOrColumn();

  // Per seat, the nest point of each token id: a 2x2 square in the seat's corner.
  static constexpr std::array<SeatPoints, kSeats> playerNestPosition{{
      {{{-2.07f, -1.445f}, {-2.07f, -2.065f}, {-1.447f, -1.445f}, {-1.447f, -2.065f}}},
      {{{1.447f, -1.445f}, {1.447f, -2.065f}, {2.07f, -1.445f}, {2.07f, -2.065f}}},
      {{{1.447f, 2.065f}, {1.447f, 1.445f}, {2.07f, 2.065f}, {2.07f, 1.445f}}},
      {{{-2.07f, 2.065f}, {-2.07f, 1.445f}, {-1.447f, 2.065f}, {-1.447f, 1.445f}}},
  }};

  // Per seat, the offset of each token's picture once home, so four tokens on the home cell
  // stay apart; token 0 sits towards the centre of the board.
  static constexpr std::array<SeatPoints, kSeats> TogetherAdjustmentPosition{{
      {{{0.2f, 0.f}, {0.f, 0.f}, {0.f, 0.235f}, {0.f, -0.235f}}},
      {{{0.f, 0.235f}, {0.2f, 0.f}, {0.f, 0.f}, {-0.2f, 0.f}}},
      {{{-0.2f, 0.f}, {0.f, -0.235f}, {0.f, 0.f}, {0.f, 0.235f}}},
      {{{0.f, -0.235f}, {0.f, 0.f}, {0.2f, 0.f}, {-0.2f, 0.f}}},
  }};

  // Seat k follows path k (One to Four).
  static constexpr const GlobalPath& PathOfSeat(int seat) {
    return seat == 0   ? playerOneGlobalPosition
           : seat == 1 ? playerTwoGlobalPosition
           : seat == 2 ? playerThreeGlobalPosition
                       : playerFourGlobalPosition;
  }
  static constexpr bool IsSafe(int globalIndex) { return IsSafeCell(globalIndex); }
};

}  // namespace vorandel
