#pragma once

#include "rules/table/numbers.h"

namespace vorandel {

// The numbers and switches of the rules, as one value: a table plays by the RuleSet it was
// made with, and a kept game keeps its own. The default is the game's rules.
struct RuleSet {
  int leaveNestValue = kLeaveNestValue;  // on one die or as the sum of both: a token comes out
  int killBonus = kKillBonus;            // cells to walk, first, after a kill
  int homeBonus = kHomeBonus;            // the same after a token reaches home
  int penaltyDoubles = kPenaltyDoubles;  // the doubles in a row that send a token back
  int tokens = kTokensPerPlayer;         // each player's, 1 to kTokensPerPlayer
  bool walls = true;                     // two tokens of a colour on a ring cell bar the way

  friend bool operator==(const RuleSet&, const RuleSet&) = default;
};

}  // namespace vorandel
