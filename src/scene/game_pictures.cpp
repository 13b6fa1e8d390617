/*
 * Builds the game's pictures as SVG text: the board, tokens, dice, walls, plates and marks. Each
 * public function opens a document of fixed size, appends shapes from back to front and closes it,
 * so the order of the appends decides what covers what. Nothing is kept between calls. The board
 * is laid out in board units around a centre of 0,0 and turned into picture points by ToSvg, while
 * the small pictures use picture units directly. A colour number picks the same player's shades
 * from each palette, and a gradient must be defined in the document whose shapes name it.
 */
#include "scene/game_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "scene/svg_shapes.h"

namespace vorandel::pictures {

namespace {

using namespace svg;

// ---- Board -----------------------------------------------------------------------------

// Board point to picture point: 100 picture units per board unit, y flipped.
Point ToSvg(double x, double y) { return {280 + 100 * x, 280 - 100 * y}; }

// Lane width across an arm, and below it the depth of a cell along the arm. A cell is therefore
// 0.54 by 0.27, or 54 by 27 picture units.
constexpr double kLane = 0.54;
constexpr double kCell = 0.27;
// Three lanes make an arm 1.62 wide, so it reaches 0.81 either side of its centre line.
constexpr double kArmHalf = 0.81;
// Arms end at 2.70, which ToSvg puts at 10 and 550 in the 560-unit picture, leaving a margin of 10
// for the frame.
constexpr double kArmEnd = 2.70;

// An arm by its outward direction; `across` is the direction a quarter turn counter-clockwise.
struct Arm {
  double dx, dy;  // outward
  double ax, ay;  // across
  int colour;     // whose home column runs down its centre lane
};
// The order is the colour order, and the corners in Board follow it too, so that each home column
// runs into the triangle of its own colour.
constexpr std::array<Arm, 4> kArms{{
    {-1, 0, 0, -1, 0},  // left: red
    {0, -1, 1, 0, 1},   // bottom: green
    {1, 0, 0, 1, 2},    // right: yellow
    {0, 1, -1, 0, 3},   // top: blue
}};

// One set of arm coordinates serves the four arms. On the left arm, along 2 and across 0.5 give
// the board point (-2, -0.5), which ToSvg turns into (80, 330).
Point ArmPoint(const Arm& arm, double along, double across) {
  return ToSvg(along * arm.dx + across * arm.ax, along * arm.dy + across * arm.ay);
}
// The same point left in board units, for comparing with kStarts and kSafes.
Point ArmBoardPoint(const Arm& arm, double along, double across) {
  return {along * arm.dx + across * arm.ax, along * arm.dy + across * arm.ay};
}

// Start cells, by colour, and the other safe cells, in board units.
constexpr std::array<Point, kColours> kStarts{
    {{-1.485, -0.54}, {0.54, -1.485}, {1.485, 0.54}, {-0.54, 1.485}}};
// These must be the cell centres that ArmCells works out, or the mark is silently left off. The
// start cells are not repeated here, since RingCell looks them up first.
constexpr std::array<Point, 8> kSafes{{{-0.54, -1.485},
                                       {0, -2.565},
                                       {1.485, -0.54},
                                       {2.565, 0},
                                       {0.54, 1.485},
                                       {0, 2.565},
                                       {-1.485, 0.54},
                                       {-2.565, 0}}};

// Centres are sums such as 0.675 + 0.27 * 3, which need not equal 1.485 exactly. The tolerance
// absorbs that and stays far below the 0.27 between neighbouring cells, so one centre cannot match
// two.
bool Near(Point a, Point b) { return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01; }

constexpr const char* kRingFill = "#fffaf0";
constexpr const char* kCellLine = "#b5a084";
constexpr const char* kTrackLine = "#5b4630";
constexpr const char* kSafeFill = "#e9dbbb";
constexpr const char* kSafeStar = "#a88c62";

// A colour's symbol on its own colour: the pale tint with the dark shade's edge, which reads on
// every colour and in grey, and stays soft enough for a window's smoothing of small pictures.
std::string SymbolPaint(size_t colour, double width) {
  return Paint(kTint[colour], kDark[colour], width);
}

// A ring cell: its quad, then the safe mark if it has one.
std::string RingCell(const std::vector<Point>& quad, Point centre) {
  // kStarts is ordered by colour, so the index found is also the colour to paint with; -1 means
  // that this is no start cell.
  int start = -1;
  for (int k = 0; k < kColours; ++k)
    if (Near(centre, kStarts[static_cast<size_t>(k)])) start = k;
  bool safe = start >= 0;
  for (const Point& p : kSafes) safe = safe || Near(centre, p);
  if (!safe) return Polygon(quad, Paint(kRingFill, kCellLine, 1.4));
  const std::string fill = start >= 0 ? kTint[static_cast<size_t>(start)] : kSafeFill;
  const std::string star = start >= 0 ? kBase[static_cast<size_t>(start)] : kSafeStar;
  const std::string edge = start >= 0 ? kDark[static_cast<size_t>(start)] : "#6e5838";
  const Point c = ToSvg(centre.x, centre.y);
  if (start < 0)
    return Polygon(quad, Paint(fill, kCellLine, 1.4)) +
           Polygon(StarPoints(c.x, c.y + 0.6, 10.5, 4.4), Paint(star, edge, 1.1));
  // A start cell holds its star and its colour's symbol, one in each half of the long cell.
  const bool tall = std::abs(centre.x) > std::abs(centre.y);
  // On the left and right arms the long side of a cell is upright, so star and symbol sit one
  // above the other, 13 units from the centre. Red's start at (-1.485, -0.54) has its centre at
  // (131.5, 334), its star near y 321.6 and its symbol at y 347.
  const double dx = tall ? 0 : 13, dy = tall ? 13 : 0;
  return Polygon(quad, Paint(fill, kCellLine, 1.4)) +
         Polygon(StarPoints(c.x - dx, c.y - dy + 0.6, 10.5, 4.4), Paint(star, edge, 1.1)) +
         Symbol(start, c.x + dx, c.y + dy, 17, Paint(star, edge, 1.1) + " opacity='0.8'");
}

// Draws one arm's 17 ring cells, eight in each outer lane and one at the end, and then the eight
// cells of its home column. Four arms make a ring of 68.
std::string ArmCells(const Arm& arm) {
  std::string s;
  // Half a lane, 0.27: the centre lane runs from -h to h, and the outer lanes begin there.
  const double h = kLane / 2;
  // Outer lanes. The innermost cell of each is cut along the diagonal it shares with the
  // neighbouring arm's innermost cell, so the corner reads as one step.
  for (double side : {-1.0, 1.0}) {
    for (int i = 0; i < 8; ++i) {
      // Cell centres run from 0.675 to 2.565 in steps of 0.27, so the lane starts at 0.54 and ends
      // at 2.70.
      const double along = 0.675 + kCell * i;
      const double a0 = along - kCell / 2, a1 = along + kCell / 2;
      // The lane's inner and outer edges, 0.27 and 0.81 from the centre line, on the side being
      // drawn.
      const double c0 = side * (kLane - h), c1 = side * (kLane + h);
      // For the innermost cell a0 is 0.54 and a1 is 0.81. Its outer edge runs from across 0.54 to
      // across 0.81, where along equals across: that is the diagonal, and the neighbouring arm's
      // cell ends on the same line.
      std::vector<Point> quad;
      if (i == 0)
        quad = {ArmPoint(arm, a0, c0), ArmPoint(arm, a1, c0), ArmPoint(arm, a1, side * a1),
                ArmPoint(arm, a0, side * a0)};
      else
        quad = {ArmPoint(arm, a0, c0), ArmPoint(arm, a1, c0), ArmPoint(arm, a1, c1),
                ArmPoint(arm, a0, c1)};
      // The centre passed on is the lane position, even for the cut cell. It is used for finding
      // and placing marks, not for the outline.
      s += RingCell(quad, ArmBoardPoint(arm, along, side * kLane));
    }
  }
  // The arm's end cell, on the ring.
  {
    // Spans 2.43 to 2.70 in the centre lane. Its centre at 2.565 is listed in kSafes for each arm,
    // so it gets a star.
    const double a0 = kArmEnd - kCell, a1 = kArmEnd;
    s += RingCell(
        {ArmPoint(arm, a0, -h), ArmPoint(arm, a1, -h), ArmPoint(arm, a1, h), ArmPoint(arm, a0, h)},
        ArmBoardPoint(arm, 2.565, 0));
  }
  // The home column, innermost cell last so its border sits on top.
  const size_t k = static_cast<size_t>(arm.colour);
  // The column covers 0.27 to 2.43, ending where the arm's end cell begins. Its two innermost
  // cells lie over the home triangle, which Board has painted before.
  for (int i = 7; i >= 0; --i) {
    const double a0 = 0.27 + kCell * i, a1 = a0 + kCell;
    s += Polygon(
        {ArmPoint(arm, a0, -h), ArmPoint(arm, a1, -h), ArmPoint(arm, a1, h), ArmPoint(arm, a0, h)},
        Paint(i == 0 ? kDark[k] : kBase[k], kDark[k], 1.4));
    // The colour's symbol, faint, on every other cell from the column's mouth.
    if (i % 2 == 0) continue;
    // Only odd cells get here, so the symbols stand on cells 7, 5, 3 and 1.
    const Point c = ArmPoint(arm, a0 + kCell / 2, 0);
    s += Symbol(arm.colour, c.x, c.y, 15, "fill='#fff8ea' opacity='0.5'");
  }
  return s;
}

// Draws a colour's corner square between two arms. It fills with the gradient n0 to n3 that Board
// defines, so its text works only inside that document.
std::string Nest(int colour) {
  const size_t k = static_cast<size_t>(colour);
  // The signs pick the corner, with y pointing up: 0 is bottom left, 1 bottom right, 2 top right
  // and 3 top left.
  const double sx = colour == 0 || colour == 3 ? -1 : 1;
  const double sy = colour == 0 || colour == 1 ? -1 : 1;
  // The inner and outer corners of the square. Which of them is further left or higher depends on
  // the colour, hence the min and abs below. For red they are (199, 361) and (10, 550), giving a
  // top left of (13, 364) and a size of 183 after the inset of 3.
  const Point a = ToSvg(sx * kArmHalf, sy * kArmHalf), b = ToSvg(sx * kArmEnd, sy * kArmEnd);
  const double x0 = std::min(a.x, b.x) + 3, y0 = std::min(a.y, b.y) + 3;
  const double size = std::abs(a.x - b.x) - 6;
  // 1.755 is halfway between kArmHalf and kArmEnd, the middle of the square.
  const Point c = ToSvg(sx * 1.755, sy * 1.755);
  // Board units, one row for each colour. The spots lie about 0.31 from the nest's centre in x and
  // y, so with their radius of 19 they stay inside the circle of radius 66 drawn behind them.
  constexpr std::array<std::array<Point, 4>, kColours> kSpots{{
      {{{-2.07, -1.445}, {-2.07, -2.065}, {-1.447, -1.445}, {-1.447, -2.065}}},
      {{{1.447, -1.445}, {1.447, -2.065}, {2.07, -1.445}, {2.07, -2.065}}},
      {{{1.447, 2.065}, {1.447, 1.445}, {2.07, 2.065}, {2.07, 1.445}}},
      {{{-2.07, 2.065}, {-2.07, 1.445}, {-1.447, 2.065}, {-1.447, 1.445}}},
  }};
  std::string s = Rect(x0 + 3, y0 + 4, size, size, 24, "fill='#000' opacity='0.13'");
  s += Rect(
      x0, y0, size, size, 24,
      "fill='url(#n" + std::to_string(colour) + ")' stroke='" + kDark[k] + "' stroke-width='3'");
  s += Rect(x0 + 9, y0 + 9, size - 18, size - 18, 17,
            "fill='none' stroke='#ffffff' stroke-opacity='0.45' stroke-width='2'");
  s += Circle(c.x, c.y, 66,
              "fill='#fffaf0' fill-opacity='0.3' stroke='#ffffff' "
              "stroke-opacity='0.55' stroke-width='2'");
  for (const Point& p : kSpots[k]) {
    const Point q = ToSvg(p.x, p.y);
    s += Circle(q.x, q.y, 19, Paint("#fff6e6", kDark[k], 2.5));
    s += Circle(q.x, q.y, 13,
                "fill='none' stroke='" + std::string(kBase[k]) +
                    "' stroke-opacity='0.45' stroke-width='2'");
  }
  // The colour's symbol between the four spots.
  s += Symbol(colour, c.x, c.y, 34, "fill='#fff8ea' opacity='0.85'");
  return s;
}

// ---- Dice ------------------------------------------------------------------------------

std::string Pips(int value, double cx, double cy, double step, double r) {
  // Places the pips around (cx, cy), with the grid scaled by step, so the same code serves the
  // flat face and the turned, smaller one. With r at 8.5 the single pip gets a radius of about
  // 12.3.
  std::string s;
  // The single pip is larger and red, as on real dice.
  const bool ace = value == 1;
  for (const Point& g : PipGrid(value)) {
    const double x = cx + g.x * step, y = cy + g.y * step;
    const double pr = ace ? r * 1.45 : r;
    s += Circle(x, y, pr, Fill(ace ? "#c8302a" : "#2a2320"));
    s += Circle(x - pr * 0.3, y - pr * 0.35, pr * 0.32, "fill='#ffffff' opacity='0.35'");
  }
  return s;
}

// Must be added right after Open in a picture whose die body is painted with url(#d).
constexpr const char* kDieGradient =
    "<defs><linearGradient id='d' x1='0%' y1='0%' x2='0%' y2='100%'>"
    "<stop offset='0' stop-color='#ffffff'/><stop offset='1' stop-color='#e2ddd4'/>"
    "</linearGradient></defs>";

// ---- Wall ------------------------------------------------------------------------------

std::string Wall(double w, double h) {
  std::string s = Open(w, h);
  // The inset of 1.5 is half the stroke width, so the outline's outer edge falls exactly on the
  // picture's edge and is not cut off.
  s += Rect(1.5, 1.5, w - 3, h - 3, 4,
            "fill='#ffc93a' fill-opacity='0.32' stroke='#2e1f08' stroke-width='3'");
  s += Rect(3.6, 3.6, w - 7.2, h - 7.2, 2.5, "fill='none' stroke='#ffd54f' stroke-width='1.8'");
  // The bar lies across the lane, blocking it.
  const bool wide = w > h;
  // The bar follows the longer side, which is the lane's width. For a 54 by 27 tile it is 27 by 6
  // and starts at (13.5, 10.5).
  const double bl = (wide ? w : h) * 0.5, bt = 6;
  const double bw = wide ? bl : bt, bh = wide ? bt : bl;
  s += Rect((w - bw) / 2, (h - bh) / 2, bw, bh, 3, Paint("#ffd54f", "#2e1f08", 1.6));
  return s + "</svg>";
}

}  // namespace

// Paints from the ground up: plate, nests, track shadow, track, home triangles, cells, and last
// the outline and the rosette. Moving a step changes what is hidden; the home columns, for one,
// would vanish under the triangles.
std::string Board() {
  std::string s = Open(560, 560);
  s += "<defs>";
  for (int k = 0; k < kColours; ++k) {
    const size_t i = static_cast<size_t>(k);
    // The ids n0 to n3 are the ones Nest refers to by colour number, so the two must change
    // together.
    s += "<linearGradient id='n" + std::to_string(k) +
         "' x1='0%' y1='0%' x2='100%' y2='100%'><stop offset='0' stop-color='" + kLight[i] +
         "'/><stop offset='0.45' stop-color='" + kBase[i] + "'/><stop offset='1' stop-color='" +
         kDark[i] + "'/></linearGradient>";
  }
  s += "<linearGradient id='bg' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0' "
       "stop-color='#f7ecd6'/><stop offset='1' stop-color='#ead9b8'/></linearGradient></defs>";
  s += Rect(3, 3, 554, 554, 26, Paint("url(#bg)", "#7a5a3a", 4));
  s += Rect(8.5, 8.5, 543, 543, 21,
            "fill='none' stroke='#ffffff' stroke-opacity='0.5' "
            "stroke-width='1.5'");
  for (int k = 0; k < kColours; ++k) s += Nest(k);

  // The track: a cross, shadowed, with the four home triangles in its middle.
  std::vector<Point> cross;
  // The twelve corners go once round the cross, starting at the left end of the top arm. They have
  // to stay in order, as the same list makes the fill, the shadow and the outline.
  const double m = kArmHalf, e = kArmEnd;
  for (const Point& p : std::vector<Point>{{-m, e},
                                           {m, e},
                                           {m, m},
                                           {e, m},
                                           {e, -m},
                                           {m, -m},
                                           {m, -e},
                                           {-m, -e},
                                           {-m, -m},
                                           {-e, -m},
                                           {-e, m},
                                           {-m, m}})
    cross.push_back(ToSvg(p.x, p.y));
  // A copy moved 3 right and 4 down. Painted before the cross, it shows only as a thin strip along
  // the lower and right edges.
  std::vector<Point> shadow;
  shadow.reserve(cross.size());
  for (const Point& p : cross) shadow.push_back({p.x + 3, p.y + 4});
  s += Polygon(shadow, "fill='#000' opacity='0.14'");
  s += Polygon(cross, Fill(kRingFill));
  const Point o = ToSvg(0, 0);
  // Counter-clockwise from the top left, so that corners k and k + 1 bound the triangle of colour
  // k: left, bottom, right, top. The remainder brings the last triangle back to the first corner.
  const std::array<Point, 4> corner{ToSvg(-m, m), ToSvg(-m, -m), ToSvg(m, -m), ToSvg(m, m)};
  for (size_t k = 0; k < 4; ++k)
    s += Polygon({o, corner[k], corner[(k + 1) % 4]}, Paint(kBase[k], kDark[k], 1.4));
  for (const Arm& arm : kArms) s += ArmCells(arm);
  // The outline waits until the cells are drawn, because their fills and borders would cover the
  // inner half of its stroke.
  s += Polygon(cross, "fill='none' stroke='" + std::string(kTrackLine) + "' stroke-width='3'");
  // The goal: a small rosette where the triangles meet.
  s += Circle(o.x, o.y, 11, Paint("#fffaf0", kTrackLine, 2));
  s += Polygon(StarPoints(o.x, o.y + 0.5, 8, 3.4), Fill("#e0a92a"));
  return s + "</svg>";
}

// The body's radius of 40 in a picture of 100 is the measure HighlightRing is drawn to, so a
// change here has to be carried over there.
std::string Token(int colour) {
  const size_t k = Index(colour);
  std::string s = Open(100, 100);
  // The first literal is made a std::string because two plain literals cannot be joined with +.
  s += std::string("<defs><radialGradient id='b' cx='36%' cy='30%' r='80%'>") +
       "<stop offset='0' stop-color='" + kLight[k] + "'/><stop offset='0.5' stop-color='" +
       kBase[k] + "'/><stop offset='1' stop-color='" + kDark[k] +
       "'/></radialGradient><radialGradient id='t' cx='40%' cy='35%' r='70%'>"
       "<stop offset='0' stop-color='" +
       kLight[k] + "'/><stop offset='1' stop-color='" + kBase[k] + "'/></radialGradient></defs>";
  s += Circle(52, 54, 40, "fill='#000' opacity='0.28'");
  s += Circle(50, 50, 40,
              "fill='url(#b)' stroke='#1a120c' stroke-opacity='0.75' "
              "stroke-width='3'");
  // A raised lip around a domed top.
  s += Circle(
      50, 50, 31.5,
      "fill='none' stroke='" + std::string(kLight[k]) + "' stroke-width='4' stroke-opacity='0.9'");
  s += Circle(50, 50, 28, "fill='url(#t)' stroke='" + std::string(kDark[k]) + "' stroke-width='2'");
  s += "<ellipse cx='39' cy='35' rx='12' ry='7' transform='rotate(-35 39 35)' fill='#ffffff' "
       "opacity='0.5'/>";
  // The colour's symbol fills the dome, so it still reads on the smallest tokens.
  s += Symbol(colour, 50, 50, 54, SymbolPaint(k, 3) + " opacity='0.75'");
  return s + "</svg>";
}

std::string HighlightRing() {
  // 100 units are kRingScale token sizes: the token's body has a radius of 40 / kRingScale.
  std::string s = Open(100, 100);
  // A soft halo first, then a dark bed under the arcs so they read on light cells too.
  s += Circle(50, 50, 42, "fill='none' stroke='#ffb300' stroke-opacity='0.5' stroke-width='14'");
  // The bed spans radii 29 to 41 and the arcs 31 to 39, which leaves 2 units of dark on either
  // side of them.
  s += Circle(50, 50, 35, "fill='none' stroke='#2e1f00' stroke-opacity='0.85' stroke-width='12'");
  // Eight arcs of alternating colour so the ring's spin shows.
  constexpr int kSegments = 8;
  constexpr double r = 35;
  std::string front;
  for (int i = 0; i < kSegments; ++i) {
    // Each arc gives up 0.24 radians of its eighth, about 8.4 units at radius 35. The round caps
    // add 4 units at each end, so neighbouring arcs almost touch but do not overlap.
    const double a0 = 2 * kPi * i / kSegments + 0.08, a1 = 2 * kPi * (i + 1) / kSegments - 0.16;
    // The arc flags mean the shorter way round, in the direction of growing angle. That is right
    // as long as an arc stays under half a turn.
    const std::string d = "M" + Num(50 + r * std::cos(a0)) + "," + Num(50 + r * std::sin(a0)) +
                          " A" + Num(r) + "," + Num(r) + " 0 0,1 " + Num(50 + r * std::cos(a1)) +
                          "," + Num(50 + r * std::sin(a1));
    // With an even number of arcs the two colours also alternate where the last one meets the
    // first.
    front += "<path d='" + d + "' fill='none' stroke='" + (i % 2 == 0 ? "#ffd000" : "#ffffff") +
             "' stroke-width='8' stroke-linecap='round'/>";
  }
  return s + front + "</svg>";
}

// Three strokes on one radius, widest first, or the wider ones would hide the narrower. The rim
// reaches 49.5 from the centre, just inside the picture, and shows 3 units on either side of the
// bright band.
std::string FocusRing() {
  std::string s = Open(100, 100);
  // A dark rim under a bright band: it reads on the light board and on every token colour.
  s += Circle(50, 50, 42, "fill='none' stroke='#10202a' stroke-opacity='0.85' stroke-width='15'");
  s += Circle(50, 50, 42, "fill='none' stroke='#3ee8ff' stroke-width='9'");
  s += Circle(50, 50, 42, "fill='none' stroke='#ffffff' stroke-width='2.5'");
  return s + "</svg>";
}

std::string PlusIcon() {
  // Small, so that the token's symbol around it still shows its shape.
  constexpr double a = 39, b = 46.5, c = 53.5, d = 61;
  std::string s = Open(100, 100);
  s += Polygon({{b, a},
                {c, a},
                {c, b},
                {d, b},
                {d, c},
                {c, c},
                {c, d},
                {b, d},
                {b, c},
                {a, c},
                {a, b},
                {b, b}},
               Paint("#1e1a16", "#fff8ea", 2));
  return s + "</svg>";
}

// The body runs from 5 to 93, so its middle is 49 and not 50; the pips are centred there. The
// spare room to the right and below holds the shadow.
std::string DiceFace(int value) {
  std::string s = Open(100, 100) + kDieGradient;
  s += Rect(7, 9, 88, 88, 18, "fill='#000' opacity='0.25'");
  s += Rect(5, 5, 88, 88, 18, Paint("url(#d)", "#6b635a", 2.5));
  s += Rect(10, 9, 78, 30, 12, "fill='#ffffff' opacity='0.4'");
  s += Pips(value, 49, 49, 24, 8.5);
  return s + "</svg>";
}

std::string DiceRollFrame(int frame) {
  constexpr std::array<int, kRollFrames> kFaces{3, 5, 2, 6, 4, 1};
  // A frame outside the range is held to the nearest end, so -1 draws frame 0 and the face lookup
  // below stays in bounds.
  const int f = std::clamp(frame, 0, kRollFrames - 1);
  // A quarter turn over the six frames, so the loop joins up (a square repeats every 90 deg).
  const double angle = 15.0 * (f + 1);
  std::string s = Open(100, 100) + kDieGradient;
  // The square is drawn around the origin, turned there and only then moved to the middle; SVG
  // applies the rightmost transform first.
  const auto body = [](double a, const std::string& paint) {
    return "<g transform='translate(50,50) rotate(" + Num(a) + ")'>" +
           Rect(-32, -32, 64, 64, 13, paint) + "</g>";
  };
  // Ghosts of where the die just was, and streaks trailing its corners.
  s += body(angle - 24, "fill='#ffffff' opacity='0.18'");
  s += body(angle - 12, "fill='#ffffff' opacity='0.32'");
  // Everything up to the closing tag shares this turn and has its origin at the die's centre,
  // which is why the pips below are placed at 0, 0.
  s += "<g transform='translate(50,50) rotate(" + Num(angle) + ")'>";
  for (int i = 0; i < 4; ++i) {
    // Each streak runs from 0.95 to 0.2 radians before a corner, on the trailing side as the angle
    // grows. Radius 43 clears the rounded corners, which reach about 40.
    const double a0 = kPi / 4 + i * kPi / 2 - 0.95, a1 = kPi / 4 + i * kPi / 2 - 0.2;
    const double r = 43;
    s += "<path d='M" + Num(r * std::cos(a0)) + "," + Num(r * std::sin(a0)) + " A43,43 0 0,1 " +
         Num(r * std::cos(a1)) + "," + Num(r * std::sin(a1)) +
         "' fill='none' stroke='#ffffff' stroke-opacity='0.75' stroke-width='3' "
         "stroke-linecap='round'/>";
    // A fainter dark line inside the white one starts 0.25 radians later and ends at the same
    // angle, so the streak tapers towards its tail.
    const double b0 = a0 + 0.25, r2 = 38;
    s += "<path d='M" + Num(r2 * std::cos(b0)) + "," + Num(r2 * std::sin(b0)) + " A38,38 0 0,1 " +
         Num(r2 * std::cos(a1)) + "," + Num(r2 * std::sin(a1)) +
         "' fill='none' stroke='#3a3430' stroke-opacity='0.3' stroke-width='2' "
         "stroke-linecap='round'/>";
  }
  s += Rect(-32, -30, 64, 64, 13, "fill='#000' opacity='0.22'");
  s += Rect(-32, -32, 64, 64, 13, Paint("url(#d)", "#6b635a", 2.2));
  // Pips smeared: a faint copy turned back, then the pips themselves.
  s += "<g transform='rotate(-14)' opacity='0.3'>" +
       Pips(kFaces[static_cast<size_t>(f)], 0, 0, 17.5, 6.2) + "</g>";
  s += Pips(kFaces[static_cast<size_t>(f)], 0, 0, 17.5, 6.2);
  s += "</g>";
  return s + "</svg>";
}

std::string DiceBackground(int colour) {
  const size_t k = Index(colour);
  std::string s = Open(135, 75);
  s += std::string("<defs><linearGradient id='p' x1='0%' y1='0%' x2='0%' y2='100%'>") +
       "<stop offset='0' stop-color='" + kBase[k] + "'/><stop offset='1' stop-color='" + kDark[k] +
       "'/></linearGradient></defs>";
  s += Rect(4, 5, 129, 68, 18, "fill='#000' opacity='0.25'");
  s += Rect(2, 2, 129, 68, 18, Paint("url(#p)", kDark[k], 2.5));
  // This veil dulls the gradient; the rim light and the symbol are painted after it and keep their
  // full strength.
  s += Rect(2, 2, 129, 68, 18, "fill='#000' fill-opacity='0.12' stroke='none'");
  s += Rect(7, 7, 119, 58, 13,
            "fill='none' stroke='#ffffff' stroke-opacity='0.3' "
            "stroke-width='1.5'");
  // The seat's symbol, in the gap between its two dice.
  s += Symbol(colour, 67.5, 37, 17, SymbolPaint(k, 2));
  return s + "</svg>";
}

// Shadow, body and gloss use the same rectangles as DiceFace, so exchanging one picture for the
// other does not shift the die.
std::string WaitingDiceFace() {
  std::string s = Open(100, 100);
  s += "<defs><linearGradient id='w' x1='0%' y1='0%' x2='0%' y2='100%'>"
       "<stop offset='0' stop-color='#fff7d6'/><stop offset='1' stop-color='#f3d98a'/>"
       "</linearGradient></defs>";
  s += Rect(7, 9, 88, 88, 18, "fill='#000' opacity='0.25'");
  s += Rect(5, 5, 88, 88, 18, Paint("url(#w)", "#8a6a1c", 2.5));
  s += Rect(10, 9, 78, 30, 12, "fill='#ffffff' opacity='0.45'");
  // A question mark, as a stroke and a dot: the rasteriser draws no text.
  const std::string mark = "M35,37 C35,18 64,18 64,36 C64,48 49,49 49,61";
  // The same path is stroked twice, pale at 15 and then dark at 10, which leaves a light edge of
  // 2.5 around the mark.
  s += "<path d='" + mark +
       "' fill='none' stroke='#ffffff' stroke-opacity='0.6' stroke-width='15' "
       "stroke-linecap='round' stroke-linejoin='round'/>";
  s += "<path d='" + mark +
       "' fill='none' stroke='#5a3d08' stroke-width='10' stroke-linecap='round' "
       "stroke-linejoin='round'/>";
  s += Circle(49, 77, 6.5, Fill("#5a3d08"));
  return s + "</svg>";
}

// Larger than DiceBackground by 30 units each way (165 by 105 against 135 by 75), so centred on it
// at the same scale it stands out 15 on each side. It has no fill, and the dice show through.
std::string DiceGlow() {
  std::string s = Open(165, 105);
  s +=
      Rect(6, 6, 153, 93, 25, "fill='none' stroke='#ffd23f' stroke-opacity='0.3' stroke-width='9'");
  s += Rect(10, 10, 145, 85, 21, "fill='none' stroke='#fff0a0' stroke-width='3.5'");
  return s + "</svg>";
}

// The sizes are those of a ring cell: 54 wide and 27 high on the top and bottom arms, the reverse
// on the left and right ones.
std::string WallTile(bool column) { return column ? Wall(54, 27) : Wall(27, 54); }

std::string ProfilePanel() {
  std::string s = Open(150, 60);
  s += Rect(2, 2, 146, 56, 16,
            "fill='#161b28' fill-opacity='0.78' stroke='#ffffff' "
            "stroke-opacity='0.3' stroke-width='2'");
  s += Rect(6, 5, 138, 22, 11, "fill='#ffffff' opacity='0.07'");
  return s + "</svg>";
}

// ProfilePanel's shape with 6 units added on each side for the glow: the inner plate is again 146
// by 56, at 8, 8 where the panel has 2, 2.
std::string TurnPlate() {
  std::string s = Open(162, 72);
  s += Rect(3, 3, 156, 66, 20,
            "fill='none' stroke='#ffd23f' stroke-opacity='0.35' stroke-width='6'");
  s += Rect(8, 8, 146, 56, 16,
            "fill='#3b4a73' fill-opacity='0.92' stroke='#ffd23f' stroke-width='3.5'");
  s += Rect(12, 11, 138, 22, 11, "fill='#ffffff' opacity='0.12'");
  return s + "</svg>";
}

// There are two heights only: 62 for one line or fewer, and 100 for two or more.
std::string BannerPlate(int lines) {
  const double w = 520, h = lines > 1 ? 100 : 62;
  std::string s = Open(w, h);
  s += Rect(5, 7, w - 10, h - 10, 20, "fill='#000' opacity='0.3'");
  s += Rect(3, 3, w - 10, h - 10, 20,
            "fill='#161b28' fill-opacity='0.94' stroke='#ffd23f' stroke-width='3'");
  s += Rect(9, 8, w - 22, 18, 9, "fill='#ffffff' opacity='0.08'");
  return s + "</svg>";
}

std::string TurnArrow() {
  std::string s = Open(40, 40);
  s += "<defs><linearGradient id='a' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0' "
       "stop-color='#fff27a'/><stop offset='1' stop-color='#ffb300'/></linearGradient></defs>";
  const std::vector<Point> arrow{{4, 14}, {20, 14}, {20, 5}, {36, 20}, {20, 35}, {20, 26}, {4, 26}};
  // The shadow carries the same stroke width as the arrow, so that the outline casts it too and
  // not just the fill.
  std::vector<Point> shadow;
  shadow.reserve(arrow.size());
  for (const Point& p : arrow) shadow.push_back({p.x + 1, p.y + 1.5});
  s += Polygon(shadow,
               "fill='#000' opacity='0.3' stroke='#000' stroke-opacity='0.3' "
               "stroke-width='2.5' stroke-linejoin='round'");
  s += Polygon(arrow, Paint("url(#a)", "#5a3a00", 2.5));
  s += Polygon({{6, 16}, {22, 16}, {22, 9.5}, {28, 15}}, "fill='#ffffff' opacity='0.35'");
  return s + "</svg>";
}

std::string WinBadge() {
  std::string s = Open(50, 50);
  s += "<defs><radialGradient id='g' cx='38%' cy='30%' r='80%'><stop offset='0' "
       "stop-color='#fff3a6'/><stop offset='0.5' stop-color='#f5c02a'/><stop offset='1' "
       "stop-color='#b57a07'/></radialGradient></defs>";
  s += Circle(25.8, 26.6, 22.5, "fill='#000' opacity='0.25'");
  s += Circle(25, 25, 22.5, Paint("url(#g)", "#7a5200", 2));
  s += Circle(25, 25, 18.3,
              "fill='none' stroke='#fff4c0' stroke-opacity='0.8' "
              "stroke-width='1.2'");
  // The crown's three points are also the centres of the coloured balls below, and the band drawn
  // next hides its foot. Move the points and the balls together.
  s += Polygon({{13, 33}, {11.5, 17.5}, {18.5, 24}, {25, 13}, {31.5, 24}, {38.5, 17.5}, {37, 33}},
               Paint("#fff1b0", "#7a5200", 1.6));
  s += Rect(12.5, 31, 25, 5, 1.5, Paint("#f2b81f", "#7a5200", 1.4));
  s += Circle(11.5, 17.5, 2.2, Paint("#e53935", "#7a5200", 1));
  s += Circle(25, 13, 2.4, Paint("#2f6fd0", "#7a5200", 1));
  s += Circle(38.5, 17.5, 2.2, Paint("#2e9e5b", "#7a5200", 1));
  return s + "</svg>";
}

}  // namespace vorandel::pictures
