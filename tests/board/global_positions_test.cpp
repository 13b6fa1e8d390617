// The fixed board tables: paths, cell points, arms, safe cells, nests and the home spread.
#include "board/global_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace vorandel {
namespace {

using GP = GlobalPositions;

const GlobalPath& PathNumber(int p) {
  return p == 0   ? GP::playerOneGlobalPosition
         : p == 1 ? GP::playerTwoGlobalPosition
         : p == 2 ? GP::playerThreeGlobalPosition
                  : GP::playerFourGlobalPosition;
}

struct PathCase {
  int path;
  int local;
  int cell;
};

TEST(GlobalPositionsTest, PathsMapLocalIndicesToCells) {
  const std::vector<PathCase> cases{
      // One: straight through the ring, then its home column 68-75.
      {0, 0, 0},
      {0, 63, 63},
      {0, 64, 68},
      {0, 71, 75},
      // Two: wraps from 67 to 0 on its way round.
      {1, 0, 17},
      {1, 50, 67},
      {1, 51, 0},
      {1, 63, 12},
      {1, 64, 76},
      {1, 71, 83},
      // Three.
      {2, 0, 34},
      {2, 33, 67},
      {2, 34, 0},
      {2, 63, 29},
      {2, 64, 84},
      {2, 71, 91},
      // Four.
      {3, 0, 51},
      {3, 16, 67},
      {3, 17, 0},
      {3, 63, 46},
      {3, 64, 92},
      {3, 71, 99},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(PathNumber(c.path)[static_cast<size_t>(c.local)], c.cell)
        << "path " << c.path << " local " << c.local;
}

TEST(GlobalPositionsTest, EveryPathRunsTheRingOnceThenItsOwnHomeColumn) {
  std::set<int> homeCells;
  for (int p = 0; p < 4; ++p) {
    const GlobalPath& path = PathNumber(p);
    std::set<int> ring;
    for (int i = 0; i < 64; ++i) {
      const int cell = path[static_cast<size_t>(i)];
      EXPECT_EQ(cell, (17 * p + i) % 68) << "path " << p << " local " << i;
      ring.insert(cell);
    }
    EXPECT_EQ(ring.size(), 64u) << "path " << p << " visits a ring cell twice";
    for (int i = 64; i < 72; ++i) {
      EXPECT_EQ(path[static_cast<size_t>(i)], 68 + 8 * p + (i - 64))
          << "path " << p << " local " << i;
      homeCells.insert(path[static_cast<size_t>(i)]);
    }
    // Seat k is handed path k itself, not a copy.
    EXPECT_EQ(&GP::PathOfSeat(p), &path);
  }
  EXPECT_EQ(homeCells.size(), 32u);
}

struct PointCase {
  int cell;
  float x, y;
};

TEST(GlobalPositionsTest, CellPointsAreExact) {
  const std::vector<PointCase> cases{
      {0, -1.485f, -0.54f},
      {3, -0.675f, -0.54f},
      {4, -0.54f, -0.675f},
      {11, -0.54f, -2.565f},
      {12, 0.f, -2.565f},
      {13, 0.54f, -2.565f},
      {20, 0.54f, -0.675f},
      {21, 0.675f, -0.54f},
      {29, 2.565f, 0.f},
      {30, 2.565f, 0.54f},
      {38, 0.54f, 0.675f},
      {46, 0.f, 2.565f},
      {47, -0.54f, 2.565f},
      {55, -0.675f, 0.54f},
      {63, -2.565f, 0.f},
      {64, -2.565f, -0.54f},
      {67, -1.755f, -0.54f},
      {68, -2.295f, 0.f},
      {75, -0.405f, 0.f},
      {76, 0.f, -2.295f},
      {83, 0.f, -0.405f},
      {84, 2.295f, 0.f},
      {91, 0.405f, 0.f},
      {92, 0.f, 2.295f},
      {99, 0.f, 0.405f},
      // The board was laid out with 0.9450001, which is not the float nearest to 0.945.
      {2, -0.9450001f, -0.54f},
      {5, -0.54f, -0.9450001f},
      {19, 0.54f, -0.9450001f},
      {22, 0.9450001f, -0.54f},
      {36, 0.9450001f, 0.54f},
      {39, 0.54f, 0.9450001f},
      {53, -0.54f, 0.9450001f},
      {56, -0.9450001f, 0.54f},
      {73, -0.9450001f, 0.f},
      {81, 0.f, -0.9450001f},
      {89, 0.9450001f, 0.f},
      {97, 0.f, 0.9450001f},
  };
  for (const PointCase& c : cases) {
    const Vector2 p = GP::globalPositionsList[static_cast<size_t>(c.cell)];
    EXPECT_TRUE(p.x == c.x && p.y == c.y)
        << "cell " << c.cell << " is at (" << p.x << ", " << p.y << ")";
  }
}

// Walking any path, each step is one cell along a lane (0.27), onto or off an arm's end cell
// (0.54 across), or the diagonal across a corner of the central square: a misplaced point
// anywhere in the table breaks one of these.
TEST(GlobalPositionsTest, EveryStepOfEveryPathIsOneCellLong) {
  const float diagonal = 0.135f * std::sqrt(2.f);
  for (int p = 0; p < 4; ++p) {
    const GlobalPath& path = PathNumber(p);
    for (int i = 1; i < 72; ++i) {
      const Vector2 a =
          GP::globalPositionsList[static_cast<size_t>(path[static_cast<size_t>(i - 1)])];
      const Vector2 b = GP::globalPositionsList[static_cast<size_t>(path[static_cast<size_t>(i)])];
      const float step = std::hypot(b.x - a.x, b.y - a.y);
      const bool ok = std::fabs(step - 0.27f) < 1e-5f || std::fabs(step - 0.54f) < 1e-5f ||
                      std::fabs(step - diagonal) < 1e-5f;
      EXPECT_TRUE(ok) << "path " << p << " step to local " << i << " is " << step << " long";
    }
  }
}

TEST(GlobalPositionsTest, RowOrColumnFollowsTheArms) {
  struct Run {
    int first, last, value;
  };
  const std::vector<Run> runs{{0, 3, 0},   {4, 20, 1},  {21, 37, 0}, {38, 54, 1},
                              {55, 75, 0}, {76, 83, 1}, {84, 91, 0}, {92, 99, 1}};
  for (const Run& r : runs)
    for (int k = r.first; k <= r.last; ++k)
      EXPECT_EQ(GP::isRowOrColumn[static_cast<size_t>(k)], r.value) << "cell " << k;
  // The same, from the points: a cell on a vertical arm lies further out in y than in x.
  for (int k = 0; k < 100; ++k) {
    const Vector2 p = GP::globalPositionsList[static_cast<size_t>(k)];
    EXPECT_EQ(GP::isRowOrColumn[static_cast<size_t>(k)], std::fabs(p.y) > std::fabs(p.x) ? 1 : 0)
        << "cell " << k;
  }
}

TEST(GlobalPositionsTest, SafeCellsAreEachStartAndTwoCellsOnTheNextArm) {
  EXPECT_EQ(GP::safPositionIndex,
            (std::array<int, 12>{0, 7, 12, 17, 24, 29, 34, 41, 46, 51, 58, 63}));
  for (int p = 0; p < 4; ++p) {
    const int start = PathNumber(p)[0];
    EXPECT_TRUE(GP::IsSafe(start)) << "start of path " << p;
    EXPECT_TRUE(GP::IsSafe(start + 7)) << "start of path " << p;
    EXPECT_TRUE(GP::IsSafe(start + 12)) << "start of path " << p;
  }
  int safe = 0;
  for (int k = 0; k < 100; ++k) safe += GP::IsSafe(k);
  EXPECT_EQ(safe, 12);  // no home cell is safe
  for (int k : {1, 6, 8, 16, 65, 67, 68, 75, 99}) EXPECT_FALSE(GP::IsSafe(k)) << "cell " << k;
}

struct SeatPointCase {
  int seat, token;
  float x, y;
};

TEST(GlobalPositionsTest, NestPoints) {
  const std::vector<SeatPointCase> cases{
      {0, 0, -2.07f, -1.445f},  {0, 1, -2.07f, -2.065f}, {0, 2, -1.447f, -1.445f},
      {0, 3, -1.447f, -2.065f}, {1, 0, 1.447f, -1.445f}, {1, 3, 2.07f, -2.065f},
      {2, 1, 1.447f, 1.445f},   {2, 2, 2.07f, 2.065f},   {3, 0, -2.07f, 2.065f},
      {3, 3, -1.447f, 1.445f},
  };
  for (const SeatPointCase& c : cases) {
    const Vector2 p =
        GP::playerNestPosition[static_cast<size_t>(c.seat)][static_cast<size_t>(c.token)];
    EXPECT_TRUE(p.x == c.x && p.y == c.y)
        << "seat " << c.seat << " token " << c.token << " at (" << p.x << ", " << p.y << ")";
  }
  // Each seat's nest lies beside the start cell of its own path, nearer than any other nest.
  for (int seat = 0; seat < 4; ++seat) {
    const Vector2 start = GP::globalPositionsList[static_cast<size_t>(GP::PathOfSeat(seat)[0])];
    int nearest = -1;
    float best = 1e9f;
    for (int s = 0; s < 4; ++s)
      for (const Vector2& n : GP::playerNestPosition[static_cast<size_t>(s)]) {
        const float d = std::hypot(n.x - start.x, n.y - start.y);
        if (d < best) best = d, nearest = s;
      }
    EXPECT_EQ(nearest, seat);
  }
}

TEST(GlobalPositionsTest, HomeSpreadOffsets) {
  const std::vector<SeatPointCase> cases{
      {0, 0, 0.2f, 0.f},    {0, 1, 0.f, 0.f},    {0, 2, 0.f, 0.235f},  {0, 3, 0.f, -0.235f},
      {1, 0, 0.f, 0.235f},  {1, 1, 0.2f, 0.f},   {1, 3, -0.2f, 0.f},   {2, 0, -0.2f, 0.f},
      {2, 1, 0.f, -0.235f}, {2, 3, 0.f, 0.235f}, {3, 0, 0.f, -0.235f}, {3, 2, 0.2f, 0.f},
      {3, 3, -0.2f, 0.f},
  };
  for (const SeatPointCase& c : cases) {
    const Vector2 p =
        GP::TogetherAdjustmentPosition[static_cast<size_t>(c.seat)][static_cast<size_t>(c.token)];
    EXPECT_TRUE(p.x == c.x && p.y == c.y)
        << "seat " << c.seat << " token " << c.token << " at (" << p.x << ", " << p.y << ")";
  }
  // Token 0 is pushed towards the centre of the board, from the home cell of its seat's path.
  for (int seat = 0; seat < 4; ++seat) {
    const Vector2 home = GP::globalPositionsList[static_cast<size_t>(GP::PathOfSeat(seat)[71])];
    const Vector2 off = GP::TogetherAdjustmentPosition[static_cast<size_t>(seat)][0];
    EXPECT_LT(std::hypot(home.x + off.x, home.y + off.y), std::hypot(home.x, home.y))
        << "seat " << seat;
  }
}

}  // namespace
}  // namespace vorandel
