// The checker of a resting game: how many tokens of a colour one cell may hold, ring and home
// column alike, while the nest and the final home cell hold any number.
#include <string>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

struct Placement {
  int player, token, local;
};

struct InvariantCase {
  const char* name;
  std::vector<Placement> placed;  // the other tokens stay in the nest
  std::vector<std::string> broken;
};

class InvariantsTest : public GameFixture, public ::testing::WithParamInterface<InvariantCase> {};

TEST_P(InvariantsTest, CountsTheTokensOnEveryCellThatHoldsTwo) {
  const InvariantCase& c = GetParam();
  Start(2);
  for (const Placement& p : c.placed) Place(p.player, p.token, p.local);
  EXPECT_EQ(CheckInvariants(Game()), c.broken);
}

// Local 64-70 is a seat's home column (cells 68 + 8 * seat on), 71 its final home cell. In a game
// of two, player 1 sits in seat 2.
INSTANTIATE_TEST_SUITE_P(
    Cells, InvariantsTest,
    ::testing::Values(InvariantCase{"TwoOnAHomeColumnCellMakeNoWall", {{0, 0, 66}, {0, 1, 66}}, {}},
                      InvariantCase{
                          "ThreeOnTheFinalHomeCell", {{1, 0, 71}, {1, 1, 71}, {1, 3, 71}}, {}},
                      InvariantCase{"ThreeOnAHomeColumnCell",
                                    {{0, 0, 64}, {0, 1, 64}, {0, 2, 64}},
                                    {"player 0 has 3 tokens on cell 68"}},
                      InvariantCase{"ThreeOnTheLastCellBeforeHome",
                                    {{1, 0, 70}, {1, 2, 70}, {1, 3, 70}},
                                    {"player 1 has 3 tokens on cell 90"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandel
