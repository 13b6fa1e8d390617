#pragma once

// The game's counts, bonuses and timings, each named once. The board, the rules, the screens
// around them and the tools read them here; the counts and bonuses are the table's own.

#include "rules/table/numbers.h"

namespace vorandel {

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
