#pragma once

#include "rules/table/fixed_list.h"
#include "rules/table/numbers.h"

namespace vorandel {

// The values a token may use are distinct values of the dice store: at most the six faces and
// the two bonuses.
inline constexpr size_t kMostUsableValues = kDieFaces + 2;
using ValueList = FixedList<int, kMostUsableValues>;

// One legal choice: a token id and the die values (or bonus moves) that token may use.
class MovebleToken {
 public:
  int id = 0;
  ValueList MovebleDiceList;

  MovebleToken() = default;
  explicit MovebleToken(int _id) : id(_id) {}
  // Keeps its own copy: later changes to `_dice` do not reach the record.
  MovebleToken(int _id, const ValueList& _dice) : id(_id), MovebleDiceList(_dice) {}
};

// The legal choices of one evaluation: each token at most once.
using MoveList = FixedList<MovebleToken, kTokensPerPlayer>;

}  // namespace vorandel
