/*
 * Builds SVG markup as plain strings. Each shape function writes one closed element, passing its
 * numbers through Num and inserting its paint argument as it stands; Fill and Paint make such
 * arguments. A picture is put together by appending shapes after the tag from Open. Symbol and
 * PipGrid supply the per-colour marks and the die faces on top of this.
 */
#include "scene/svg_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/format.h"

namespace vorandel::pictures::svg {

// Numbers out of range go to the nearest end, -1 to 0 and 7 to 3, so a lookup in a four-entry
// table stays in bounds.
size_t Index(int colour) { return static_cast<size_t>(std::clamp(colour, 0, 3)); }

// Two decimals are finer than any raster the pictures are drawn at; trailing zeros only cost
// parse time.
std::string Num(double v) { return FormatFixed(v, 2, true); }

// Leaves the element open: the caller appends the shapes and then the closing svg tag.
std::string Open(double w, double h) {
  const std::string W = Num(w), H = Num(h);
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + W + "' height='" + H +
         "' viewBox='0 0 " + W + " " + H + "'>";
}

// The points {0, 0} and {1, 2.5} become "0,0 1,2.5"; an empty list gives an empty string.
std::string Points(const std::vector<Point>& pts) {
  std::string s;
  for (const Point& p : pts) {
    if (!s.empty()) s += ' ';
    s += Num(p.x) + "," + Num(p.y);
  }
  return s;
}

std::string Polygon(const std::vector<Point>& pts, const std::string& paint) {
  return "<polygon points='" + Points(pts) + "' " + paint + "/>";
}

std::string Circle(double cx, double cy, double r, const std::string& paint) {
  return "<circle cx='" + Num(cx) + "' cy='" + Num(cy) + "' r='" + Num(r) + "' " + paint + "/>";
}

std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& paint) {
  return "<ellipse cx='" + Num(cx) + "' cy='" + Num(cy) + "' rx='" + Num(rx) + "' ry='" + Num(ry) +
         "' " + paint + "/>";
}

// The one radius r serves both axes, so the corners are circular; 0 gives sharp ones.
std::string Rect(double x, double y, double w, double h, double r, const std::string& paint) {
  return "<rect x='" + Num(x) + "' y='" + Num(y) + "' width='" + Num(w) + "' height='" + Num(h) +
         "' rx='" + Num(r) + "' ry='" + Num(r) + "' " + paint + "/>";
}

std::string Fill(const std::string& fill) { return "fill='" + fill + "'"; }
// A stroke is centred on the outline, so it adds half its width outside: a circle of radius 10
// with width 2 reaches 11. Round joins keep sharp tips from growing long spikes.
std::string Paint(const std::string& fill, const std::string& stroke, double width) {
  return "fill='" + fill + "' stroke='" + stroke + "' stroke-width='" + Num(width) +
         "' stroke-linejoin='round'";
}

std::vector<Point> StarPoints(double cx, double cy, double outer, double inner) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees from -90, which is straight up since y grows downwards. Even points take
    // the outer radius and odd ones the inner, so point 0 is (cx, cy - outer).
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

const char* SymbolName(int colour) {
  constexpr std::array<const char*, 4> kNames{"disc", "triangle", "square", "diamond"};
  return kNames[Index(colour)];
}

std::string Symbol(int colour, double cx, double cy, double size, const std::string& paint) {
  const double h = size / 2;
  // The tag travels in the paint argument, which makes it an attribute of the shape's own element.
  const std::string tag = std::string("data-symbol='") + SymbolName(colour) + "' " + paint;
  // The factors even out the areas: with h = 1 the disc covers about 2.01, the triangle 1.72, the
  // square 2.07 and the diamond 2.
  switch (Index(colour)) {
    case 0:
      return Circle(cx, cy, h * 0.8, tag);
    case 1:
      // The centroid sits a little below the middle so the triangle looks centred.
      return Polygon({{cx, cy - h * 0.98}, {cx + h, cy + h * 0.74}, {cx - h, cy + h * 0.74}}, tag);
    case 2:
      return Rect(cx - h * 0.72, cy - h * 0.72, h * 1.44, h * 1.44, h * 0.08, tag);
    default:
      return Polygon({{cx, cy - h}, {cx + h, cy}, {cx, cy + h}, {cx - h, cy}}, tag);
  }
}

std::vector<Point> PipGrid(int value) {
  // Values outside the range still give a face: 0 shows one pip and 9 shows six. The offsets are
  // grid steps, to be scaled to the die being drawn.
  switch (std::clamp(value, 1, 6)) {
    case 1:
      return {{0, 0}};
    case 2:
      return {{-1, -1}, {1, 1}};
    case 3:
      return {{-1, -1}, {0, 0}, {1, 1}};
    case 4:
      return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    case 5:
      return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    default:
      return {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
  }
}

}  // namespace vorandel::pictures::svg
