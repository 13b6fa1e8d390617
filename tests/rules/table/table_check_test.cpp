// The table's check on texts that break a rule by an index off the board: the check names it and
// reads nothing past the board's tables, and the text is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/table/table.h"

namespace vorandel {
namespace {

// Mid-game, player 0 to choose with 3 and 4 among its four tokens, a wall of its own on cell 10.
constexpr std::string_view kMidGame =
    "vorandel-table 1\n"
    "rules 5 20 10 3 4 1\n"
    "players 4\n"
    "seats 0 1 2 3\n"
    "colours 0 1 2 3\n"
    "tokens0 1 10 10 30\n"
    "tokens1 5 22 40 -1\n"
    "tokens2 1 12 26 60\n"
    "tokens3 3 18 33 47\n"
    "finished 0 0 0 0\n"
    "walls 10\n"
    "store 3 4\n"
    "dice 3 4\n"
    "turn 0\n"
    "doubles 0\n"
    "repeat 0\n"
    "broken-wall -1\n"
    "winners\n";

// kMidGame with the line of `key` replaced.
std::string With(std::string_view key, std::string_view line) {
  std::string text(kMidGame);
  const size_t at = text.find("\n" + std::string(key) + " ") + 1;
  text.replace(at, text.find('\n', at) - at, line);
  return text;
}

TEST(TableCheckTest, TheMidGameTextIsSound) {
  const TableFromText read = FromText(kMidGame);
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_EQ(LegalMoves(*read.table).size(), 4u);
}

// Each of these once sent the check's look at the legal moves (or at the player to move) past
// the board's tables; a not-begun table that throws again was taken, and its first turn read
// before the players.
TEST(TableCheckTest, AnIndexOffTheBoardIsNamedAndTheTextRefused) {
  const struct {
    std::string_view key, line, error;
  } cases[] = {
      {"seats", "seats 0 4 2 3", "player 1 has no seat"},
      {"seats", "seats -1 1 2 3", "player 0 has no seat"},
      {"turn", "turn 9", "the turn is out of range"},
      {"turn", "turn -7", "the turn is out of range"},
      {"tokens0", "tokens0 1 10 10 90", "player 0 token 3 is off its path"},
      {"tokens0", "tokens0 -9 10 10 30", "player 0 token 0 is off its path"},
      {"store", "store -3 4", "the dice store holds -3"},
      {"walls", "walls -86", "a wall is off the ring or listed twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = With(c.key, c.line);
    const TableFromText read = FromText(text);
    EXPECT_FALSE(read.table);
    EXPECT_EQ(read.error, c.error);
  }
}

TEST(TableCheckTest, AGameNotBegunThatThrowsAgainIsRefused) {
  const std::string text = With("turn", "turn -1");
  const std::string notBegun = text.substr(0, text.find("store ")) +
                               "store\ndice 0 0\nturn -1\ndoubles 0\nrepeat 1\n"
                               "broken-wall -1\nwinners\n";
  const TableFromText read = FromText(notBegun);
  EXPECT_FALSE(read.table);
  EXPECT_EQ(read.error, "a game not begun has moved");
}

TEST(TableCheckTest, RulesWithMoreTokensThanASeatHoldsAreNamedAlone) {
  const int seats[] = {0, 2}, colours[] = {0, 2};
  Table table = NewTable(seats, colours);
  table.local[1][0] = 5;
  table.rules.tokens = kTokensPerPlayer + 3;
  EXPECT_EQ(CheckInvariants(table), std::vector<std::string>{"rules: tokens out of range"});
}

}  // namespace
}  // namespace vorandel
