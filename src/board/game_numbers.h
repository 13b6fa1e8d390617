#pragma once

// The game's counts, bonuses and timings, each named once. The board, the rules, the screens
// around them and the tools read them here.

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

// Timings, in seconds.
inline constexpr double kStepSeconds = 0.15;        // a token's walk, per cell
inline constexpr double kLeaveNestPause = 0.1;      // after a token leaves its nest
inline constexpr double kThrowSeconds = 1.2;        // a throw's animation before its move
inline constexpr double kComputerThrowDelay = 1.0;  // before a computer player throws
inline constexpr double kBackToNestSeconds = 0.5;   // a killed token's bounce home
inline constexpr double kPopOutOpenSeconds = 0.3;   // the settings switches slide out
inline constexpr double kPopOutCloseSeconds = 0.2;  // and back

// A player's name, in characters (grapheme clusters): short enough for a seat's name plate.
inline constexpr int kNameLimit = 14;

// The game's pace: every timing of the table above the settings switches is divided by it.
inline constexpr int kPaceNormal = 1;
inline constexpr int kPaceFast = 2;
inline constexpr int kPaceVeryFast = 4;

}  // namespace vorandel
