#pragma once

#include <string>

#include "board/game_numbers.h"

namespace vorandel::pictures {

// The game's placeholder art, as SVG documents. Colour numbers 0-3 are the four token colours
// in seat order of the unturned board: 0 red, 1 green, 2 yellow, 3 blue.
constexpr int kRollFrames = 6;  // frames of the dice's rolling animation

// The board, unturned: colour k's nest and home column lie at seat k (0 bottom-left,
// 1 bottom-right, 2 top-right, 3 top-left). Drawn as a 5.6 x 5.6 world-unit square centred on
// the board frame's origin.
std::string Board();

// A token's body in its colour, drawn at 0.7 x 0.7 world units (picture scale 1).
std::string Token(int colour);
// The ring shown around a token that may be chosen, drawn at kRingScale times the token's size
// so that it stands clear of the token's edge.
constexpr float kRingScale = 1.5f;
std::string HighlightRing();
// The keyboard's focus around an offered token; drawn larger than the token, around its ring.
std::string FocusRing();
// The small marker a token shows while no dice values are written on it: dark, inside the
// token's light symbol.
std::string PlusIcon();

// Die faces 1-6 and the rolling frames 0 .. kRollFrames-1, each 1 x 1.
std::string DiceFace(int value);
std::string DiceRollFrame(int frame);
// The plate behind a seat's two dice, in a colour; drawn at 1.35 x 0.75 world units.
std::string DiceBackground(int colour);
// A die waiting to be thrown: a warm face with a question mark, 1 x 1.
std::string WaitingDiceFace();
// The glow around the dice plate while a person may throw, drawn at 1.65 x 1.05.
std::string DiceGlow();

// The mark laid over a cell that holds a wall. `column`: a cell of a vertical arm, drawn at
// 0.54 x 0.27; otherwise 0.27 x 0.54.
std::string WallTile(bool column);

// A seat's name plate (1.5 x 0.6), the arrow that says "your turn" (0.4 x 0.4, pointing
// right) and the badge of a finished player (0.5 x 0.5).
std::string ProfilePanel();
// The name plate of the player to move, laid over its plate: lighter, with a bright edge;
// drawn at 1.62 x 0.72.
std::string TurnPlate();
// The banner of the board's short messages, for one line (5.2 x 0.62) or two (5.2 x 1.0).
std::string BannerPlate(int lines);
std::string TurnArrow();
std::string WinBadge();

}  // namespace vorandel::pictures
