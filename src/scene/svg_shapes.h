#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui_building.h"

// The small SVG writer behind the game's pictures: numbers, shapes and paints as text.
namespace vorandel::pictures::svg {

// Per colour (0 red, 1 green, 2 yellow, 3 blue): the body, a lighter and a darker shade, and
// a pale tint for cells.
inline constexpr std::array<const char*, 4> kBase{
    vorandel::palette::kRed, vorandel::palette::kGreen, vorandel::palette::kGold,
    vorandel::palette::kBlue};
inline constexpr std::array<const char*, 4> kLight{"#f28a7f", "#6fcf93", "#ffdf7a", "#75a3ec"};
inline constexpr std::array<const char*, 4> kDark{"#8e231e", "#17663a", "#a8740a", "#1a458f"};
inline constexpr std::array<const char*, 4> kTint{"#f7c7c2", "#bfe6cd", "#fbe6a6", "#c4d7f5"};
inline constexpr double kPi = 3.14159265358979323846;

// A colour number clamped to 0-3, as an index into the tables above.
size_t Index(int colour);

struct Point {
  double x;
  double y;
};

// Two decimals, without trailing zeros.
std::string Num(double v);
// The opening tag of a w x h document whose view box is its size.
std::string Open(double w, double h);
std::string Points(const std::vector<Point>& pts);
std::string Polygon(const std::vector<Point>& pts, const std::string& paint);
std::string Circle(double cx, double cy, double r, const std::string& paint);
std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& paint);
std::string Rect(double x, double y, double w, double h, double r, const std::string& paint);
std::string Fill(const std::string& fill);
std::string Paint(const std::string& fill, const std::string& stroke, double width);
// A five-pointed star, point up; polygons because the rasteriser has no text or symbols.
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner);

// Each colour's own shape, so that colours are told apart without seeing colour: 0 a disc,
// 1 a triangle (point up), 2 a square, 3 a diamond. Centred on (cx, cy), about as wide as
// `size`; the four have about the same weight. Tagged data-symbol='NAME'.
std::string Symbol(int colour, double cx, double cy, double size, const std::string& paint);
// The shape's name, as tagged: "disc", "triangle", "square", "diamond".
const char* SymbolName(int colour);

// Pip offsets on a 3x3 grid (-1, 0, 1 each way), by face value 1-6.
std::vector<Point> PipGrid(int value);

}  // namespace vorandel::pictures::svg
