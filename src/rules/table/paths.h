#pragma once

#include <array>

#include "rules/table/numbers.h"

namespace vorandel {

// The board's cells as the rules see them: 0-67 the shared ring (counter-clockwise), 68-99 the
// four home columns. Path p starts on cell 17p, runs 64 ring cells, then its own home column.
using GlobalPath = std::array<int, kPathLength>;

namespace detail {
constexpr GlobalPath MakePath(int p) {
  GlobalPath path{};
  for (int i = 0; i < kRingSteps; ++i)
    path[static_cast<size_t>(i)] = (kSeatStartSpacing * p + i) % kRingCells;
  for (int i = kRingSteps; i < kPathLength; ++i)
    path[static_cast<size_t>(i)] = kRingCells + kHomeColumnCells * p + (i - kRingSteps);
  return path;
}
constexpr std::array<GlobalPath, kSeats> MakePaths() {
  std::array<GlobalPath, kSeats> paths{};
  for (int p = 0; p < kSeats; ++p) paths[static_cast<size_t>(p)] = MakePath(p);
  return paths;
}
template <size_t N>
constexpr std::array<bool, kCells> MakeSafeCells(const std::array<int, N>& safe) {
  std::array<bool, kCells> v{};
  for (int cell : safe) v[static_cast<size_t>(cell)] = true;
  return v;
}
}  // namespace detail

// The path each seat's tokens follow, by seat.
inline constexpr std::array<GlobalPath, kSeats> kSeatPaths = detail::MakePaths();

// The starred cells, where no token is killed: the start cell of each path, the fourth cell of
// the next arm's outward lane, that arm's end.
inline constexpr std::array<int, 12> kSafeCells{0, 7, 12, 17, 24, 29, 34, 41, 46, 51, 58, 63};
// The same by cell, for the rules, which ask on every value they try.
inline constexpr std::array<bool, kCells> kIsSafeCell = detail::MakeSafeCells(kSafeCells);

constexpr bool IsSafeCell(int cell) {
  return cell >= 0 && cell < kCells && kIsSafeCell[static_cast<size_t>(cell)];
}

}  // namespace vorandel
