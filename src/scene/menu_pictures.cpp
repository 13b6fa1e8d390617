#include "scene/menu_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/game_numbers.h"
#include "scene/svg_shapes.h"

namespace vorandel::pictures {

namespace {

using namespace svg;

// The menus' warm palette.
constexpr const char* kCream = "#fdf6e3";
// The dark ink of outlines and toggle art; where it is joined to a literal it is wrapped in
// std::string first, since two char pointers cannot be added.
constexpr const char* kBrown = "#4a3f35";
// Only the "on" toggles use this, for the sound waves and the shakes.
constexpr const char* kGreen = "#2e9e5b";
constexpr const char* kRed = "#d8433b";

// Attributes here are quoted with single quotes, so neither argument may bring a stray one;
// `paint` is a run of whole attributes, not a bare colour.
std::string Path(const std::string& d, const std::string& paint) {
  return "<path d='" + d + "' " + paint + "/>";
}

// An outline only, with round ends, as the glyphs are drawn.
std::string Line(const std::string& stroke, double width) {
  return "fill='none' stroke='" + stroke + "' stroke-width='" + Num(width) +
         "' stroke-linecap='round' stroke-linejoin='round'";
}
// The opacity covers the whole element, so this suits shadows and shines that have a fill and no
// outline.
std::string Shade(const std::string& colour, double opacity) {
  return "fill='" + colour + "' opacity='" + Num(opacity) + "'";
}

std::string Group(const std::string& attributes, const std::string& body) {
  return "<g " + attributes + ">" + body + "</g>";
}

// Gradient stops; positions and coordinates are fractions of the painted shape's box (written
// as percentages, the only form the rasteriser reads for box-relative gradients).
struct Stop {
  // Runs from 0 at the gradient's start to 1 at its end, and is written as a plain number; only
  // the coordinates go through Percent.
  double offset;
  std::string colour;
  // At 1 the attribute is left out, which SVG reads as opaque.
  double opacity = 1;
};

// 0.35 becomes "35%".
std::string Percent(double f) { return Num(f * 100) + "%"; }

std::string StopList(std::initializer_list<Stop> stops) {
  std::string s;
  for (const Stop& st : stops) {
    s += "<stop offset='" + Num(st.offset) + "' stop-color='" + st.colour + "'";
    if (st.opacity < 1) s += " stop-opacity='" + Num(st.opacity) + "'";
    s += "/>";
  }
  return s;
}

// `id` must be unique within one picture, as Url finds the gradient by it; separate pictures may
// reuse a name, as several do with "gold" and "card".
std::string Linear(const std::string& id, Point from, Point to, std::initializer_list<Stop> stops) {
  return "<linearGradient id='" + id + "' x1='" + Percent(from.x) + "' y1='" + Percent(from.y) +
         "' x2='" + Percent(to.x) + "' y2='" + Percent(to.y) + "'>" + StopList(stops) +
         "</linearGradient>";
}
std::string Vertical(const std::string& id, std::initializer_list<Stop> stops) {
  // Both ends share x = 0, so the colour changes only from top to bottom.
  return Linear(id, {0, 0}, {0, 1}, stops);
}

std::string Radial(const std::string& id, Point centre, double r,
                   std::initializer_list<Stop> stops) {
  return "<radialGradient id='" + id + "' cx='" + Percent(centre.x) + "' cy='" + Percent(centre.y) +
         "' r='" + Percent(r) + "'>" + StopList(stops) + "</radialGradient>";
}

// Resolves only inside the same document: the gradient of that id has to be in the picture's own
// defs.
std::string Url(const std::string& id) { return "url(#" + id + ")"; }

// A rounded rectangle as path data, so that it can be cut out of another shape.
std::string RoundedPath(double x, double y, double w, double h, double r) {
  // The arc's fixed part: equal radii, no tilt, the short way round, clockwise on screen. The
  // outline starts on the top edge just after the left corner and runs clockwise, so `r` may be at
  // most half the shorter side, or the straight pieces would run backwards.
  const std::string R = Num(r) + "," + Num(r) + " 0 0,1 ";
  return "M" + Num(x + r) + "," + Num(y) + " L" + Num(x + w - r) + "," + Num(y) + " A" + R +
         Num(x + w) + "," + Num(y + r) + " L" + Num(x + w) + "," + Num(y + h - r) + " A" + R +
         Num(x + w - r) + "," + Num(y + h) + " L" + Num(x + r) + "," + Num(y + h) + " A" + R +
         Num(x) + "," + Num(y + h - r) + " L" + Num(x) + "," + Num(y + r) + " A" + R + Num(x + r) +
         "," + Num(y) + " Z";
}

std::string CirclePath(double cx, double cy, double r) {
  // Two half circles, because an arc that ends where it starts draws nothing. This outline runs
  // anticlockwise, against RoundedPath, so shapes that combine outlines set the even-odd rule
  // rather than rely on direction.
  const std::string R = Num(r) + "," + Num(r) + " 0 1,0 ";
  return "M" + Num(cx + r) + "," + Num(cy) + " A" + R + Num(cx - r) + "," + Num(cy) + " A" + R +
         Num(cx + r) + "," + Num(cy) + " Z";
}

// ---- Pieces shared by several pictures ------------------------------------------------

// Pawn shading, per colour: "pb<k>" lit from the left for the body, "ph<k>" for the head.
std::string PawnGradients() {
  // Writes the gradients of all colours at once, so a picture can include this once and then call
  // Pawn with whichever colours it needs.
  std::string s;
  for (size_t k = 0; k < kColours; ++k) {
    s += Linear("pb" + std::to_string(k), {0, 0}, {1, 0.3},
                {{0, kLight[k]}, {0.45, kBase[k]}, {1, kDark[k]}});
    s += Radial("ph" + std::to_string(k), {0.35, 0.3}, 0.75,
                {{0, kLight[k]}, {0.5, kBase[k]}, {1, kDark[k]}});
  }
  return s;
}

// A standing pawn, seen from the side: `height` tall, its foot centred on (cx, foot).
std::string Pawn(double cx, double foot, double height, int colour) {
  const size_t k = Index(colour);
  // The pawn's measures are fractions of its height, outline included, so it keeps its proportions
  // at any size. The head's top is at 0.79 + 0.18 = 0.97, and half the 0.035 outline brings it to
  // just under 0.99 of `height`.
  const double u = height;
  const std::string body = Paint(Url("pb" + std::to_string(k)), kDark[k], 0.035 * u);
  // Turns an offset from the foot into picture coordinates; dy counts upwards, while SVG's y grows
  // downwards, hence the minus.
  const auto at = [&](double dx, double dy) { return Num(cx + dx * u) + "," + Num(foot - dy * u); };
  std::string s = Ellipse(cx + 0.03 * u, foot - 0.01 * u, 0.4 * u, 0.07 * u, Shade("#000", 0.2));
  // A bell that narrows to the neck, with hollow sides.
  s += Path("M" + at(-0.3, 0.1) + " C" + at(-0.28, 0.34) + " " + at(-0.1, 0.42) + " " +
                at(-0.1, 0.6) + " L" + at(0.1, 0.6) + " C" + at(0.1, 0.42) + " " + at(0.28, 0.34) +
                " " + at(0.3, 0.1) + " Z",
            body);
  // The base spans 0 to 0.15 of the height and so hides the bell's lower edge at 0.1. The collar
  // and then the head go on top in the same way, each covering the join below it.
  s += Rect(cx - 0.34 * u, foot - 0.15 * u, 0.68 * u, 0.15 * u, 0.06 * u, body);
  s += Ellipse(cx, foot - 0.6 * u, 0.19 * u, 0.055 * u, body);
  // The head's lowest point, 0.79 - 0.18 = 0.61, dips into the collar, which reaches up to 0.655,
  // so no gap shows between them.
  s += Circle(cx, foot - 0.79 * u, 0.18 * u,
              Paint(Url("ph" + std::to_string(k)), kDark[k], 0.035 * u));
  // Shine on the head and down the lit side.
  s += Ellipse(cx - 0.065 * u, foot - 0.85 * u, 0.065 * u, 0.04 * u,
               "fill='#ffffff' opacity='0.6' transform='rotate(-30 " + Num(cx - 0.065 * u) + " " +
                   Num(foot - 0.85 * u) + ")'");
  s += Path(
      "M" + at(-0.17, 0.16) + " C" + at(-0.16, 0.3) + " " + at(-0.08, 0.38) + " " + at(-0.06, 0.5),
      "fill='none' stroke='#ffffff' stroke-opacity='0.45' stroke-width='" + Num(0.04 * u) +
          "' stroke-linecap='round'");
  return s;
}

// A die of side `size` centred on (cx, cy), turned by `angle` degrees; needs gradient "die".
std::string Die(double cx, double cy, double size, double angle, int value) {
  // The die is drawn round the origin, from -h to h, so that the rotation turns it about its own
  // centre.
  const double h = size / 2, r = size * 0.2;
  // Ends with the quote that closes the transform attribute; both groups below open the attribute
  // and leave the closing to this. SVG applies the rightmost transform first, so the die is turned
  // and then moved.
  const std::string turn = " rotate(" + Num(angle) + ")'";
  // The shadow's offset sits in the translation, outside the rotation, so shadows fall down and to
  // the right at the same slant however the dice are turned.
  std::string s = Group(
      "transform='translate(" + Num(cx + size * 0.05) + "," + Num(cy + size * 0.08) + ")" + turn,
      Rect(-h, -h, size, size, r, Shade("#000", 0.25)));
  std::string face = Rect(-h, -h, size, size, r, Paint(Url("die"), "#6b635a", size * 0.045));
  face += Rect(-h + size * 0.08, -h + size * 0.06, size * 0.84, size * 0.32, r * 0.7,
               Shade("#ffffff", 0.45));
  // Pip spacing and radius. For a die of 36 a grid step is 9.36 and a pip's radius 3.24, so
  // neighbouring pips stay well apart.
  const double step = size * 0.26, pr = size * 0.09;
  for (const Point& g : PipGrid(value)) {
    const double x = g.x * step, y = g.y * step;
    face += Circle(x, y, pr, Fill("#2a2320"));
    // A small glint, up and to the left within the pip; it turns with the face, as it lies inside
    // the rotated group.
    face += Circle(x - pr * 0.3, y - pr * 0.35, pr * 0.32, Shade("#ffffff", 0.35));
  }
  s += Group("transform='translate(" + Num(cx) + "," + Num(cy) + ")" + turn, face);
  return s;
}

// Goes into the defs of a picture that calls Die, which paints its face with the id "die".
std::string DieGradient() { return Vertical("die", {{0, "#ffffff"}, {1, "#e2ddd4"}}); }

// ---- Glyphs ---------------------------------------------------------------------------

// A light glyph for a coloured button, over a soft shadow that lifts it off the colour.
std::string Glyph(const std::function<std::string(const std::string&)>& draw) {
  // `draw` runs twice, in black for the shadow and in white on top, so it must take its colour
  // from the argument and define no ids, which would then appear twice. The opacity is set on the
  // group, so overlapping parts of the shadow do not darken each other.
  return Open(64, 64) + Group("transform='translate(0,1.8)' opacity='0.22'", draw("#000000")) +
         draw("#ffffff") + "</svg>";
}

// A toggle: `art` in the dark ink, with a red stroke through it when off. The stroke has a
// cream edge so that it stands apart from what it crosses.
std::string Toggle(const std::string& art, bool off) {
  std::string s = Open(64, 64) + art;
  if (off) {
    // The cream stroke goes first and is 5 wider than the red one, which leaves an edge of 2.5 on
    // either side.
    s += Path("M12,12 L52,52", Line(kCream, 11));
    s += Path("M12,12 L52,52", Line(kRed, 6));
  }
  return s + "</svg>";
}

std::string MusicNote() {
  std::string s;
  // Two beamed notes, heads tilted as engraved.
  for (const Point& head : {Point{15, 47}, Point{37, 42}}) {
    // The tilt turns about the head's own centre, which has to be named, since a bare rotate would
    // turn it about the picture's corner.
    s += Ellipse(head.x, head.y, 7.2, 5.4,
                 Fill(kBrown) + " transform='rotate(-22 " + Num(head.x) + " " + Num(head.y) + ")'");
    // The stems are 31 tall and start 4.4 to the right of the head's centre: the left one covers x
    // 19.4 to 23, the right one 41.4 to 45.
    s += Rect(head.x + 4.4, head.y - 31, 3.6, 31, 1.2, Fill(kBrown));
  }
  // The beam runs from the left stem's outer edge, 15 + 4.4 = 19.4, to the right stem's, 37 + 4.4
  // + 3.6 = 45. These corners are written out, so moving a head means moving the beam too.
  s += Polygon({{19.4, 16.5}, {45, 10}, {45, 17.5}, {19.4, 24}}, Fill(kBrown));
  return s;
}

// A phone, its screen and button cut out so the ground shows through.
std::string Phone() {
  // The screen's outline runs the same way round as the body's, so under SVG's default fill rule
  // it would be filled in; even-odd is what opens it.
  return Path(RoundedPath(21, 8, 22, 48, 5.5) + " " + RoundedPath(24.5, 14, 15, 32, 1.5) + " " +
                  CirclePath(32, 51, 2.2),
              Fill(kBrown) + " fill-rule='evenodd'");
}

std::string Shakes(const std::string& colour) {
  std::string s;
  // The arcs are worked out for one side and mirrored about the middle, x = 32: an offset of 16
  // gives 48 and 16. The phone reaches only 11 from the middle, so they stay clear of it.
  for (double side : {-1.0, 1.0}) {
    const auto x = [&](double dx) { return Num(32 + side * dx); };
    s += Path("M" + x(16) + ",24 Q" + x(19.5) + ",32 " + x(16) + ",40", Line(colour, 3.4));
    s += Path("M" + x(22.5) + ",19 Q" + x(27.5) + ",32 " + x(22.5) + ",45", Line(colour, 3.4));
  }
  return s;
}

// ---- Plates ---------------------------------------------------------------------------

struct Metal {
  // Top of the row's plate and the medal's lit spot, also the fine ring on the medal.
  const char* light;
  // Bottom of the plate and the middle of the medal's shading.
  const char* mid;
  // The medal's shaded rim and the fill of its star.
  const char* dark;
  // Outlines of plate, medal and star.
  const char* edge;
};

// Indexed by finishing rank from 0; WinnerRow sends ranks of 3 and above to the last entry, so
// that one must stay at the end.
constexpr std::array<Metal, 4> kMetals{{
    {"#fff0b3", "#f5c842", "#d19212", "#7a5200"},  // gold
    {"#ffffff", "#dfe3e8", "#aeb6c1", "#5e6773"},  // silver
    {"#f9d6b4", "#dc9a63", "#a9622f", "#5e3416"},  // bronze
    {"#fffaf0", "#efe3c8", "#d9c6a0", kBrown},     // plain
}};

}  // namespace

std::string Title() {
  std::string s = Open(400, 150);
  // Pawn and Die below paint with these ids, so all three definitions have to be here.
  s += "<defs>" + PawnGradients() + DieGradient() +
       Vertical("plate", {{0, "#fffcf4"}, {1, "#f3e5c6"}}) + "</defs>";
  // The plate the name is written on; its middle stays plain.
  s += Rect(18, 40, 368, 78, 26, Shade("#000", 0.16));
  s += Rect(16, 36, 368, 78, 26, Paint(Url("plate"), kBrown, 3.5));
  s += Rect(22.5, 42.5, 355, 65, 20,
            "fill='none' stroke='#c9a86e' stroke-opacity='0.7' stroke-width='1.5'");
  // A track of coloured steps along the plate's lower edge, running between the pawns.
  for (int i = 0; i < 9; ++i) {
    // Nine steps, 19 apart, centred at 124 to 276, which puts their middle at 200, half the
    // picture's width.
    const double x = 124 + i * 19;
    const size_t k = static_cast<size_t>(i % kColours);
    s += Rect(x - 6, 124, 12, 12, 3.5, Paint(kBase[k], kDark[k], 1.4));
    s += Rect(x - 4, 125.5, 8, 4, 2, Shade("#ffffff", 0.45));
  }
  // The dice, tumbling onto the plate.
  s += Die(180, 20, 36, -12, 5);
  s += Die(222, 19, 36, 9, 6);
  // One pawn at each corner, where that colour's seat is on the board.
  s += Pawn(46, 42, 42, 3);
  s += Pawn(354, 42, 42, 2);
  // A foot at 147 just leaves room for the pawn's shadow, which reaches 147 - 0.42 + 2.94 = 149.52
  // in a picture 150 high.
  s += Pawn(46, 147, 42, 0);
  s += Pawn(354, 147, 42, 1);
  return s + "</svg>";
}

std::string MenuBoard() {
  // `half` is half the width of an arm, which is three cells wide (102 = 3 * 34), and an arm is
  // six cells long. So `reach`, from the centre to the edge, is 51 + 204 = 255.
  constexpr double half = 51, cell = 34, reach = half + 6 * cell;
  constexpr double cx = reach, cy = reach;
  // The layout is worked out from the centre, so a change to the cell or the published size that
  // breaks 2 * 255 = 510 stops the build instead of cropping the board.
  static_assert(2 * reach == kMenuBoardSize);
  std::string s = Open(kMenuBoardSize, kMenuBoardSize);
  // A soft light on the board's middle, gone by its edges, so that the board sits on the plain
  // ground round it without a seam.
  s += "<defs>" + Radial("glow", {0.5, 0.5}, 0.5, {{0, "#ffffff", 0.5}, {1, "#ffffff", 0}}) +
       "</defs>";
  // The light fades to nothing at half the box's width; the corners lie further out and take the
  // last stop, which is fully transparent.
  s += Rect(0, 0, kMenuBoardSize, kMenuBoardSize, 0, Fill(Url("glow")));

  // A faint board: nests in the corners, the cross with its lanes and home columns.
  std::string board;
  // Top-left corners of the nests, in colour order: bottom left, bottom right, top right, top
  // left. Title's corner pawns use the same seats.
  const std::array<Point, kColours> nests{{{cx - reach, cy + half},
                                           {cx + half, cy + half},
                                           {cx + half, cy - reach},
                                           {cx - reach, cy - reach}}};
  const double nest = reach - half;
  for (size_t k = 0; k < kColours; ++k) {
    board += Rect(nests[k].x + 8, nests[k].y + 8, nest - 16, nest - 16, 30,
                  "fill='" + std::string(kBase[k]) + "' fill-opacity='0.07' stroke='" + kBase[k] +
                      "' stroke-opacity='0.12' stroke-width='2'");
    board += Circle(
        nests[k].x + nest / 2, nests[k].y + nest / 2, nest * 0.28,
        "fill='none' stroke='" + std::string(kBase[k]) + "' stroke-opacity='0.1' stroke-width='2'");
  }
  // The cross's outline, clockwise from the top arm's left corner. It is used twice: filled first,
  // under columns and lines, and stroked last, so that its edge lies over them.
  const std::vector<Point> cross{
      {cx - half, cy - reach}, {cx + half, cy - reach}, {cx + half, cy - half},
      {cx + reach, cy - half}, {cx + reach, cy + half}, {cx + half, cy + half},
      {cx + half, cy + reach}, {cx - half, cy + reach}, {cx - half, cy + half},
      {cx - reach, cy + half}, {cx - reach, cy - half}, {cx - half, cy - half}};
  board += Polygon(cross, "fill='#fffaf0' fill-opacity='0.35'");
  // Home columns: left red, bottom green, right yellow, top blue, as on the board.
  const double lane = 2 * half / 3;
  // x, y, width and height by colour. Each column leaves out the arm's outermost cell and stops at
  // the centre square: the left one starts at x = 34 and is 255 - 51 - 34 = 170 long, five cells
  // of 34.
  const std::array<std::array<double, 4>, kColours> columns{{
      {cx - reach + cell, cy - lane / 2, reach - half - cell, lane},
      {cx - lane / 2, cy + half, lane, reach - half - cell},
      {cx + half, cy - lane / 2, reach - half - cell, lane},
      {cx - lane / 2, cy - reach + cell, lane, reach - half - cell},
  }};
  for (size_t k = 0; k < kColours; ++k)
    board += Rect(columns[k][0], columns[k][1], columns[k][2], columns[k][3], 0,
                  "fill='" + std::string(kBase[k]) + "' fill-opacity='0.1'");
  // Corners of the centre square: bottom left, bottom right, top right, top left.
  const std::array<Point, 4> corner{{{cx - half, cy + half},
                                     {cx + half, cy + half},
                                     {cx + half, cy - half},
                                     {cx - half, cy - half}}};
  const std::array<size_t, 4> centreColour{0, 1, 2, 3};  // left, bottom, right, top triangles
  // Pairs of `corner` indexes that form each triangle's outer side; {3, 0} is top left with bottom
  // left, the left side. The order must match centreColour and the columns, so that a triangle
  // continues its column's colour.
  const std::array<std::array<size_t, 2>, 4> sides{{{3, 0}, {0, 1}, {1, 2}, {2, 3}}};
  for (size_t t = 0; t < 4; ++t)
    board += Polygon({{cx, cy}, corner[sides[t][0]], corner[sides[t][1]]},
                     "fill='" + std::string(kBase[centreColour[t]]) + "' fill-opacity='0.14'");
  // Cell lines: the two lane borders along each arm and the steps across it.
  std::string lines;
  for (double off : {-lane / 2, lane / 2}) {
    lines += "M" + Num(cx - reach) + "," + Num(cy + off) + " L" + Num(cx - half) + "," +
             Num(cy + off) + " M" + Num(cx + half) + "," + Num(cy + off) + " L" + Num(cx + reach) +
             "," + Num(cy + off) + " M" + Num(cx + off) + "," + Num(cy - reach) + " L" +
             Num(cx + off) + "," + Num(cy - half) + " M" + Num(cx + off) + "," + Num(cy + half) +
             " L" + Num(cx + off) + "," + Num(cy + reach) + " ";
  }
  // Five lines at 85, 119, 153, 187 and 221 from the centre cut each arm's 204 into six cells; the
  // arm's two ends are drawn by the cross's outline.
  for (int i = 1; i < 6; ++i) {
    const double d = half + i * cell;
    lines += "M" + Num(cx - d) + "," + Num(cy - half) + " L" + Num(cx - d) + "," + Num(cy + half) +
             " M" + Num(cx + d) + "," + Num(cy - half) + " L" + Num(cx + d) + "," + Num(cy + half) +
             " M" + Num(cx - half) + "," + Num(cy - d) + " L" + Num(cx + half) + "," + Num(cy - d) +
             " M" + Num(cx - half) + "," + Num(cy + d) + " L" + Num(cx + half) + "," + Num(cy + d) +
             " ";
  }
  board += Path(lines, "fill='none' stroke='" + std::string(kBrown) +
                           "' stroke-opacity='0.09' stroke-width='1.5'");
  board += Polygon(cross, "fill='none' stroke='" + std::string(kBrown) +
                              "' stroke-opacity='0.14' stroke-width='2.5' stroke-linejoin='round'");
  s += board;
  return s + "</svg>";
}

std::string IconQuestion() {
  return Glyph([](const std::string& c) {
    // The hook's arc takes the long way round its circle. The stem ends at 40.5 and its round cap
    // reaches 43.75, which leaves a gap above the dot, whose top is at 46.8.
    return Path("M22.5,23 A10,10 0 1,1 37.6,31.3 Q32,34.5 32,40.5", Line(c, 6.5)) +
           Circle(32, 51, 4.2, Fill(c));
  });
}

std::string IconStatistics() {
  return Glyph([](const std::string& c) {
    // The bars share a foot at y = 50 (34 + 16, 22 + 28, 13 + 37); a change of height needs the
    // matching change of top.
    return Rect(14, 34, 9, 16, 2, Fill(c)) + Rect(27.5, 22, 9, 28, 2, Fill(c)) +
           Rect(41, 13, 9, 37, 2, Fill(c)) + Path("M11,54.5 L53,54.5", Line(c, 4));
  });
}

std::string ChartBar() {
  std::string s = Open(100, 20);
  s += "<defs>" + Vertical("bar", {{0, "#ffe68f"}, {0.5, "#f0b92a"}, {1, "#c48a0c"}}) + "</defs>";
  return s + Rect(1, 1, 98, 18, 6, Paint("url(#bar)", "#7a5200", 1.5)) + "</svg>";
}

std::string IconSettings() {
  std::vector<Point> teeth;
  constexpr int kTeeth = 8;
  // Radii of the wheel between the teeth and at their tips.
  constexpr double root = 18.5, tip = 25;
  for (int i = 0; i < kTeeth; ++i) {
    const double a = 2 * kPi * i / kTeeth;
    // Four corners per tooth, in rising angle so that the outline never crosses itself. Teeth are
    // 0.785 radians apart and 0.54 wide at the root, which leaves a gap of 0.245; the root offset
    // has to stay below half the spacing, about 0.39. Only the first entry names std::pair: the
    // list's type is taken from it, and the others convert.
    for (const auto& [r, da] : {std::pair{root, -0.27}, {tip, -0.17}, {tip, 0.17}, {root, 0.27}})
      teeth.push_back({32 + r * std::cos(a + da), 32 + r * std::sin(a + da)});
  }
  // Pairs that follow the first one after M are read as lines, so the list of corners works as
  // path data. The circle is the hub, opened by the even-odd rule below.
  std::string d = "M" + Points(teeth) + " Z " + CirclePath(32, 32, 8.5);
  return Glyph(
      [d](const std::string& c) { return Path(d, Paint(c, c, 2.2) + " fill-rule='evenodd'"); });
}

std::string IconStar() {
  return Glyph(
      [](const std::string& c) { return Polygon(StarPoints(32, 34.5, 25, 11), Paint(c, c, 4.5)); });
}

std::string IconShare() {
  return Glyph([](const std::string& c) {
    // The lines go first, so that the discs cover their ends.
    return Path("M21,32 L43,18 M21,32 L43,46", Line(c, 4.5)) + Circle(43, 17, 7.5, Fill(c)) +
           Circle(20, 32, 7.5, Fill(c)) + Circle(43, 47, 7.5, Fill(c));
  });
}

std::string IconBack() {
  return Glyph([](const std::string& c) {
    return Path("M47,32 L18,32 M30.5,18.5 L17,32 L30.5,45.5", Line(c, 6.5));
  });
}

std::string IconHome() {
  return Glyph([](const std::string& c) {
    // The walls with the door cut into them, under a roof that overhangs.
    return Rect(39.5, 12.5, 6, 10, 1.2, Fill(c)) +
           Polygon({{18, 24.1},
                    {32, 12},
                    {46, 24.1},
                    {46, 52},
                    {37, 52},
                    {37, 41},
                    {27, 41},
                    {27, 52},
                    {18, 52}},
                   Paint(c, c, 2.5)) +
           Path("M10,31 L32,12 L54,31", Line(c, 5.5));
  });
}

std::string IconVideo() {
  return Glyph([](const std::string& c) {
    return Rect(9, 12, 46, 32, 6, Line(c, 4.5)) +
           Polygon({{27.5, 20.5}, {27.5, 35.5}, {40.5, 28}}, Paint(c, c, 2.5)) +
           Path("M32,44 L32,51 M22,52 L42,52", Line(c, 4.5));
  });
}

std::string IconCoin() {
  std::string s = Open(64, 64);
  s += "<defs>" +
       Radial("face", {0.35, 0.3}, 0.8, {{0, "#fff4b5"}, {0.45, "#f6c63c"}, {1, "#cf920f"}}) +
       Vertical("rim", {{0, "#c98f10"}, {1, "#8a5a06"}}) + "</defs>";
  // The coin's edge shows below its face, so it reads as a thick disc.
  s += Circle(32.5, 35.5, 26, Shade("#000", 0.22));
  // Rim and face have the same radius; the face sits 3.5 higher, and that is the strip of rim seen
  // below it.
  s += Circle(32, 34, 26, Paint(Url("rim"), "#6e4604", 2));
  s += Circle(32, 30.5, 26, Paint(Url("face"), "#8a5a06", 2));
  // A dark ring and a light one 0.8 lower make the line look pressed into the metal.
  s += Circle(32, 30.5, 19.5, "fill='none' stroke='#b07a0a' stroke-width='2.2'");
  s += Circle(32, 31.3, 19.5,
              "fill='none' stroke='#fff1b0' stroke-opacity='0.7' "
              "stroke-width='1'");
  s += Polygon(StarPoints(32, 31.5, 11.5, 4.8), Paint("#fff2b8", "#a36f07", 1.6));
  s += Ellipse(23, 19, 8, 4, "fill='#ffffff' opacity='0.55' transform='rotate(-35 23 19)'");
  return s + "</svg>";
}

std::string MusicOn() {
  // Sound spreading from the notes.
  const std::string waves = Path("M50,23 Q54,30 50,37", Line(kGreen, 3.4)) +
                            Path("M54.5,17.5 Q61,30 54.5,42.5", Line(kGreen, 3.4));
  return Toggle(MusicNote() + waves, false);
}

// Without the sound waves, unlike VibrationOff, which keeps its shakes and turns them brown.
std::string MusicOff() { return Toggle(MusicNote(), true); }

std::string VibrationOn() { return Toggle(Phone() + Shakes(kGreen), false); }

std::string VibrationOff() { return Toggle(Phone() + Shakes(kBrown), true); }

// `colour` selects both the shades and the symbol, so the choices can be told apart by shape as
// well.
std::string ColourChoice(int colour) {
  const size_t k = Index(colour);
  std::string s = Open(72, 72);
  s += "<defs>" +
       Radial("body", {0.36, 0.3}, 0.8, {{0, kLight[k]}, {0.5, kBase[k]}, {1, kDark[k]}}) +
       Radial("top", {0.4, 0.35}, 0.7, {{0, kLight[k]}, {1, kBase[k]}}) + "</defs>";
  // Shadow, body, lip, dome, shine and symbol are laid in that order; the symbol comes last, so
  // the shine does not veil it.
  s += Circle(37.5, 38.5, 31, Shade("#000", 0.25));
  s += Circle(36, 36, 31,
              "fill='url(#body)' stroke='#1a120c' stroke-opacity='0.6' "
              "stroke-width='2.5'");
  // A raised lip round a domed top, as on the tokens.
  s += Circle(36, 36, 24.5,
              "fill='none' stroke='" + std::string(kLight[k]) +
                  "' stroke-opacity='0.9' stroke-width='3.5'");
  s += Circle(36, 36, 21.5, Paint(Url("top"), kDark[k], 1.8));
  s += Ellipse(28, 25.5, 9, 5, "fill='#ffffff' opacity='0.5' transform='rotate(-35 28 25.5)'");
  // The colour's symbol, as its tokens carry it.
  s += Symbol(colour, 36, 36, 39, Paint(kTint[k], kDark[k], 2.2));
  return s + "</svg>";
}

std::string ChoiceMarker() {
  std::string s = Open(84, 84);
  s += "<defs>" + Vertical("gold", {{0, "#ffe68f"}, {0.5, "#f0b92a"}, {1, "#c48a0c"}}) + "</defs>";
  // A dark edge either side keeps the ring clear on light and dark grounds alike.
  s += Circle(42, 42, 37.5, "fill='none' stroke='#6e4a00' stroke-width='8.5'");
  // The gold is 3 narrower than the dark ring under it, so 1.5 of dark shows on either side. The
  // dark ring's outer edge, 37.5 + 4.25 = 41.75, just fits the picture's half width of 42.
  s += Circle(42, 42, 37.5, "fill='none' stroke='url(#gold)' stroke-width='5.5'");
  // A highlight along the ring's centre line, from 0.5 radians above the horizontal on the left,
  // about (9.1, 24.0), over the top to 1.2 radians above it on the right, about (55.6, 7.1). That
  // is less than half a turn, so the arc's short way is the right one.
  s += Path("M" + Num(42 - 37.5 * std::cos(0.5)) + "," + Num(42 - 37.5 * std::sin(0.5)) +
                " A37.5,37.5 0 0,1 " + Num(42 + 37.5 * std::cos(1.2)) + "," +
                Num(42 - 37.5 * std::sin(1.2)),
            "fill='none' stroke='#ffffff' stroke-opacity='0.65' stroke-width='1.6' "
            "stroke-linecap='round'");
  return s + "</svg>";
}

std::string ChoiceFrame() {
  std::string s = Open(116, 116);
  s += "<defs>" + Vertical("gold", {{0, "#ffe68f"}, {0.5, "#f0b92a"}, {1, "#c48a0c"}}) + "</defs>";
  // The same ring as the round marker, bent round the card's rounded corners.
  s += Rect(4.5, 4.5, 107, 107, 24, "fill='none' stroke='#6e4a00' stroke-width='8.5'");
  s += Rect(4.5, 4.5, 107, 107, 24, "fill='none' stroke='url(#gold)' stroke-width='5.5'");
  // Follows the frame's own corner: it starts curving at 4.5 + 24 = 28.5, so inset and radius here
  // must match the rectangles above.
  s += Path("M4.5,52 L4.5,28.5 A24,24 0 0,1 28.5,4.5 L64,4.5",
            "fill='none' stroke='#ffffff' stroke-opacity='0.65' stroke-width='1.6' "
            "stroke-linecap='round'");
  return s + "</svg>";
}

std::string ChoiceBar(int w, int h) {
  std::string s = Open(w, h);
  s += "<defs>" + Vertical("gold", {{0, "#ffe68f"}, {0.5, "#f0b92a"}, {1, "#c48a0c"}}) + "</defs>";
  // The ring is drawn for the size asked, not stretched, so its stroke and corners stay the same
  // on wide and narrow buttons. The inset takes 4.5 from each side, so both sizes must be above 9.
  const double iw = w - 9, ih = h - 9, r = 14;
  s += Rect(4.5, 4.5, iw, ih, r, "fill='none' stroke='#6e4a00' stroke-width='8'");
  s += Rect(4.5, 4.5, iw, ih, r, "fill='none' stroke='url(#gold)' stroke-width='5'");
  return s + "</svg>";
}

std::string FocusBar(int w, int h, double radius) {
  std::string s = Open(w, h);
  // The token's focus ring in a button's shape: a dark rim under a bright band, which reads on
  // the dimmed screen, on a cream card and beside every button colour.
  const double inset = 4.5, r = std::max(0.0, radius - inset);
  const double iw = w - 2 * inset, ih = h - 2 * inset;
  s += Rect(inset, inset, iw, ih, r,
            "fill='none' stroke='#10202a' stroke-opacity='0.85' stroke-width='8.5'");
  s += Rect(inset, inset, iw, ih, r, "fill='none' stroke='#3ee8ff' stroke-width='5'");
  s += Rect(inset, inset, iw, ih, r, "fill='none' stroke='#ffffff' stroke-width='1.4'");
  return s + "</svg>";
}

std::string CountButton(int players) {
  // Counts outside 2 to 4 are drawn as the nearest one: 1 gives two pawns, 6 gives four.
  const int n = std::clamp(players, 2, 4);
  std::string s = Open(100, 100);
  s += "<defs>" + PawnGradients() + Vertical("card", {{0, "#fffcf4"}, {1, "#f0e1c1"}}) + "</defs>";
  s += Rect(5, 7, 91, 90, 18, Shade("#000", 0.18));
  s += Rect(4, 4, 91, 90, 18, Paint(Url("card"), kBrown, 3));
  s += Rect(8.5, 8.5, 82, 81, 14,
            "fill='none' stroke='#ffffff' stroke-opacity='0.8' stroke-width='1.5'");
  // The pawns stand as a group; with four, the middle pair stands a step behind.
  const double height = n == 2 ? 48 : n == 3 ? 44 : 38;
  const double step = n == 2 ? 32 : n == 3 ? 26 : 20;
  // Centres the row on the card's middle, 49.5: four pawns stand at 19.5, 39.5, 59.5 and 79.5.
  const double left = 49.5 - step * (n - 1) / 2;
  // The group's shared shadow reaches 18 past the outer pawns but at most 38 from the middle: two
  // pawns give 16 + 18 = 34, while three would give 44 and are held to 38, inside the card's inner
  // frame.
  s += Ellipse(49.5, 74, std::min(step * (n - 1) / 2 + 18, 38.0), 6, Shade(kBrown, 0.1));
  // Drawing order, back to front: with four, the middle pair goes first so that the outer pawns
  // overlap it.
  const std::vector<int> order = n == 4 ? std::vector<int>{1, 2, 0, 3} : std::vector<int>{0, 1, 2};
  for (int i : order) {
    // The shorter list always names three pawns; with two players the third is skipped here.
    if (i >= n) continue;
    const bool back = n == 4 && (i == 1 || i == 2);
    // Two players sit opposite each other, at the first and third seats.
    s += Pawn(left + step * i, back ? 69 : 76, height, n == 2 ? 2 * i : i);
  }
  return s + "</svg>";
}

std::string LevelButton(int stars) {
  // Fewer than one star is drawn as one, more than three as three.
  const int n = std::clamp(stars, 1, 3);
  std::string s = Open(100, 100);
  s += "<defs>" + Vertical("card", {{0, "#fffcf4"}, {1, "#f0e1c1"}}) + "</defs>";
  s += Rect(5, 7, 91, 90, 18, Shade("#000", 0.18));
  s += Rect(4, 4, 91, 90, 18, Paint(Url("card"), kBrown, 3));
  s += Rect(8.5, 8.5, 82, 81, 14,
            "fill='none' stroke='#ffffff' stroke-opacity='0.8' stroke-width='1.5'");
  // One star lands on the middle, 49.5; two at 36 and 63; three at 22.5, 49.5 and 76.5.
  const double step = 27, left = 49.5 - step * (n - 1) / 2;  // three fill the card
  for (int i = 0; i < n; ++i)
    s += Polygon(StarPoints(left + step * i, 50, 16, 6.8), Paint("#f5c542", "#a36f07", 2));
  return s + "</svg>";
}

std::string Card(int w, int h) {
  // Sizes of zero or less are drawn as 1, and the card's own sides are kept from going negative
  // below.
  const double W = std::max(w, 1), H = std::max(h, 1);
  // The card sits inside its picture with room for its shadow.
  const double x0 = 3, y0 = 2, bw = std::max(0.0, W - 6), bh = std::max(0.0, H - 7);
  // At most a third of either side, so that small cards keep some straight edge between their
  // corners.
  const double r = std::min({22.0, bw / 3, bh / 3});
  // The band normally ends at y = 56, is never shallower than the rounded corners and takes at
  // most half the card. A card 300 high has bh = 293 and a band of 54; one of 60 by 47 has bh = 40
  // and a band of 20. The inner max keeps the upper limit from falling below the lower one, which
  // std::clamp requires.
  const double band = std::clamp(56 - y0, r, std::max(r, bh / 2));
  std::string s = Open(W, H);
  s += "<defs>" + Vertical("body", {{0, "#fefaee"}, {1, kCream}}) +
       Vertical("band", {{0, "#f1e2c0"}, {1, "#e9d5ab"}}) + "</defs>";
  s += Rect(x0 + 1, y0 + 4, bw, bh, r, Shade("#000", 0.2));
  s += Rect(x0, y0, bw, bh, r, Fill(Url("body")));
  // The header band follows the card's rounded top and ends square.
  const std::string R = Num(r) + "," + Num(r) + " 0 0,1 ";
  s +=
      Path("M" + Num(x0) + "," + Num(y0 + band) + " L" + Num(x0) + "," + Num(y0 + r) + " A" + R +
               Num(x0 + r) + "," + Num(y0) + " L" + Num(x0 + bw - r) + "," + Num(y0) + " A" + R +
               Num(x0 + bw) + "," + Num(y0 + r) + " L" + Num(x0 + bw) + "," + Num(y0 + band) + " Z",
           Fill(Url("band")));
  s += Path("M" + Num(x0) + "," + Num(y0 + band) + " L" + Num(x0 + bw) + "," + Num(y0 + band),
            "stroke='" + std::string(kBrown) + "' stroke-opacity='0.3' stroke-width='1.5'");
  // A light line directly below the dark one, which makes the band's edge look like a groove.
  s += Path(
      "M" + Num(x0) + "," + Num(y0 + band + 1.5) + " L" + Num(x0 + bw) + "," + Num(y0 + band + 1.5),
      "stroke='#ffffff' stroke-opacity='0.8' stroke-width='1.5'");
  // Drawn after the band, whose fill would otherwise cover the inner half of this outline.
  s += Rect(x0, y0, bw, bh, r, "fill='none' stroke='" + std::string(kBrown) + "' stroke-width='3'");
  const double inset = 5;
  // Cards with a side of 10 or less have no room for the inner line. Its radius shrinks by the
  // inset, 22 to 17, so that it runs parallel to the outer corner.
  if (bw > 2 * inset && bh > 2 * inset)
    s += Rect(x0 + inset, y0 + inset, bw - 2 * inset, bh - 2 * inset, std::max(0.0, r - inset),
              "fill='none' stroke='#ffffff' stroke-opacity='0.6' stroke-width='1.5'");
  return s + "</svg>";
}

std::string WinnerRow(int rank) {
  // `rank` counts from 0 for the winner: 0 to 2 are gold, silver and bronze, higher ranks are
  // plain, and a negative one is drawn as gold.
  const Metal& m = kMetals[static_cast<size_t>(std::clamp(rank, 0, 3))];
  const bool plain = rank >= 3;
  std::string s = Open(300, 52);
  s += "<defs>" + Vertical("plate", {{0, m.light}, {1, m.mid}}) +
       Radial("medal", {0.35, 0.3}, 0.8, {{0, m.light}, {0.5, m.mid}, {1, m.dark}}) + "</defs>";
  s += Rect(3, 5.5, 295, 45, 16, Shade("#000", 0.2));
  s += Rect(2, 2, 295, 45, 16, Paint(Url("plate"), m.edge, 2.5));
  // A pale strip over the plate's upper half; the medal is drawn after it and so stays free of it.
  s += Rect(7, 5, 285, 17, 9, Shade("#ffffff", 0.3));
  s += Circle(29, 26.3, 17, Shade("#000", 0.22));
  s += Circle(28, 24.5, 17, Paint(Url("medal"), m.edge, 2));
  s += Circle(
      28, 24.5, 12.5,
      "fill='none' stroke='" + std::string(m.light) + "' stroke-opacity='0.85' stroke-width='1.4'");
  // Only the first three places carry a star; from rank 3 on the medal's disc stays empty.
  if (!plain) s += Polygon(StarPoints(28, 25.3, 8.5, 3.6), Paint(m.dark, m.edge, 1.2));
  s += Ellipse(22, 17, 5, 2.8, "fill='#ffffff' opacity='0.55' transform='rotate(-35 22 17)'");
  return s + "</svg>";
}

}  // namespace vorandel::pictures
