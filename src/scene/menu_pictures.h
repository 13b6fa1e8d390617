#pragma once

#include <string>

namespace vorandel::pictures {

// The menus' art, as SVG documents. Sizes are the sizes the pictures are drawn at, in UI
// reference units; each picture's own units match them. Colour numbers are the token colours
// (0 red, 1 green, 2 yellow, 3 blue); numbers out of range are taken as the nearest one.

// The main menu's title art (400 x 150): four pawns and a pair of dice around a plain plate.
// The plate's middle 340 x 60 is left plain for the game's name, drawn over it as text.
std::string Title();
// The menus' backdrop: a faint board (kMenuBoardSize square) drawn at its own shape on a plain
// ground of kMenuGround that fills the rest of the screen.
inline constexpr double kMenuBoardSize = 510;
inline constexpr const char* kMenuGround = "#f7e6c3";
std::string MenuBoard();

// Glyphs for round coloured buttons (64 x 64), light on a transparent ground.
std::string IconQuestion();
std::string IconSettings();
std::string IconStar();
std::string IconShare();
std::string IconStatistics();  // three bars of a chart
// A bar of the statistics panel's chart.
std::string ChartBar();
std::string IconBack();
std::string IconHome();
std::string IconVideo();
// A gold coin in full colour (64 x 64).
std::string IconCoin();

// Settings toggles (64 x 64), dark on a transparent ground: On has a green accent, Off a red
// stroke through it.
std::string MusicOn();
std::string MusicOff();
std::string VibrationOn();
std::string VibrationOff();

// A round swatch of a token colour (72 x 72), and the gold ring laid over the chosen swatch
// (84 x 84).
std::string ColourChoice(int colour);
std::string ChoiceMarker();
// The same gold ring as a rounded square round the chosen count card (116 x 116, for a card of
// 100 x 100 in its middle).
std::string ChoiceFrame();
// The same gold ring round a w x h rounded bar (a chosen text button).
std::string ChoiceBar(int w, int h);
// The keyboard's focus round a button: a w x h band whose corners have `radius`.
std::string FocusBar(int w, int h, double radius);

// A card for choosing the number of players (100 x 100): `players` pawns (2-4) in the colours that
// a game of that many players seats when its first seat is red. The number itself is drawn as text.
std::string CountButton(int players);

// A card for choosing how well the computer plays (100 x 100): one, two or three gold stars
// (`stars` 1-3) in a row. The level's name is drawn as text.
std::string LevelButton(int stars);

// A dialog panel w x h with a darker header band over its top 56 units (less on short panels).
std::string Card(int w, int h);

// A row of the results table (300 x 52): rank 0 gold, 1 silver, 2 bronze, 3 (or more) plain,
// with a medal at its left end.
std::string WinnerRow(int rank);

}  // namespace vorandel::pictures
