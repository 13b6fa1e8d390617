#pragma once

// The numbers of the table, each named once: the board's counts and the rules' defaults. The
// rules read the defaults through their RuleSet; the board and the screens read them here.

namespace vorandel {

// The table.
inline constexpr int kSeats = 4;
inline constexpr int kColours = 4;  // one a seat; a two-player game skips one
inline constexpr int kMinPlayers = 2;
inline constexpr int kTokensPerPlayer = 4;

// The board: a shared ring, then each seat's home column of its own.
inline constexpr int kRingCells = 68;
inline constexpr int kRingSteps = 64;       // ring cells a path runs before its home column
inline constexpr int kHomeColumnCells = 8;  // the last is home
inline constexpr int kCells = kRingCells + kSeats * kHomeColumnCells;
inline constexpr int kPathLength = kRingSteps + kHomeColumnCells;  // local indices 0..71
inline constexpr int kHomeIndex = kPathLength - 1;
inline constexpr int kSeatStartSpacing = kRingCells / kSeats;  // seat k starts on cell 17k

// The dice and the bonuses.
inline constexpr int kDieFaces = 6;
inline constexpr int kLeaveNestValue = 5;  // on one die or as the sum of both
inline constexpr int kKillBonus = 20;
inline constexpr int kHomeBonus = 10;
inline constexpr int kPenaltyDoubles = 3;  // the third doubles in a row is punished

}  // namespace vorandel
