#pragma once

#include <vector>

namespace vorandel {

// One legal choice: a token id and the die values (or bonus moves) that token may use.
class MovebleToken {
 public:
  int id = 0;
  std::vector<int> MovebleDiceList;

  MovebleToken() = default;
  explicit MovebleToken(int _id) : id(_id) {}
  // Keeps its own copy: later changes to `_dice` do not reach the record.
  MovebleToken(int _id, const std::vector<int>& _dice) : id(_id), MovebleDiceList(_dice) {}
};

}  // namespace vorandel
