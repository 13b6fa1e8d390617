// The checker of a resting game: how many tokens of a colour one cell may hold, ring and home
// column alike, while the nest and the final home cell hold any number.
#include <initializer_list>
#include <string>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

// Puts a game of two in a chosen position, runs CheckInvariants on it and compares the lines it
// returns, order included, with the expected ones. The first suite sets tokens with the fixture's
// Place and looks at how many may share a cell. The second hands the game to a function that
// writes its fields directly, so it can also reach states such as a wrong id or a missing token.
// Both describe tokens with this struct, by local index and not by cell.
struct Placement {
  int player, token, local;
};

struct InvariantCase {
  const char* name;
  std::vector<Placement> placed;  // the other tokens stay in the nest
  // The exact lines expected, empty for a position that keeps the rules. They name cells, not
  // locals: player 1 sits in seat 2, so local 70 is cell 68 + 8 * 2 + 6 = 90.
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

// Each rule broken on its own, and a few at once: one line per broken rule, in the order the
// rules are checked (each player's tokens, the walls, the dice store, the winners).
struct BrokenCase {
  const char* name;
  // A plain function pointer, so a case's lambda must capture nothing and reach the game through
  // its argument or the static instance.
  void (*breakIt)(GamePlayManager& game);
  std::vector<std::string> broken;
};

// Sets the tokens' indices only, as the checker reads them. In a game of two, player 0 walks
// cell L at local L, player 1 cell (34 + L) % 68.
void Put(GamePlayManager& game, std::initializer_list<Placement> placed) {
  // Touches neither the wall list nor the tokens left out, so a case that makes a pair on the ring
  // must list the wall itself unless the mismatch is what it tests.
  for (const Placement& p : placed) {
    TokenController& token = game.Token(p.player, p.token);
    token.tokenLocalIndex = p.local;
    // The nest has no cell, so -1 is copied and PathCell is not asked for it. Both indices are
    // written together because the checker compares them.
    token.tokenGlobalIndex = p.local == -1 ? -1 : game.Player(p.player).PathCell(p.local);
  }
}

class BrokenRulesTest : public GameFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRulesTest, GiveOneLineEach) {
  const BrokenCase& c = GetParam();
  Start(2);
  // The check follows at once, with no engine time in between, so no turn is played on the broken
  // state.
  c.breakIt(Game());
  EXPECT_EQ(CheckInvariants(Game()), c.broken);
}

// The last argument names each test after its case, so names must be unique within the suite and
// made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenRulesTest,
    ::testing::Values(
        BrokenCase{"NothingInAMidGamePosition",
                   [](GamePlayManager& g) {
                     Put(g, {{0, 0, 10}, {0, 1, 10}, {0, 2, 66}, {0, 3, 71}});
                     Put(g, {{1, 0, 10}, {1, 1, 10}, {1, 2, 20}, {1, 3, 66}});
                     // Player 1's local 10 is cell (34 + 10) % 68 = 44. The larger cell stands
                     // first, so the order of the list is no rule.
                     g.wallPositionList = {44, 10};
                     // Both bonuses are accepted beside the faces of a die.
                     g.diceStoreInList = {kKillBonus, kHomeBonus, 1, 6};
                   },
                   {}},
        BrokenCase{"NothingWhenPairsOfTwoColoursShareACell",
                   [](GamePlayManager& g) {
                     // All four tokens stand on cell 44, two of each player. Tokens are counted
                     // per player, so this is not too many, and the cell is listed as a wall once.
                     Put(g, {{0, 0, 44}, {0, 1, 44}, {1, 0, 10}, {1, 1, 10}});
                     g.wallPositionList = {44};
                   },
                   {}},
        BrokenCase{"PairWithoutAWall",
                   [](GamePlayManager& g) {
                     Put(g, {{0, 2, 5}, {0, 3, 5}});
                   },
                   {"the walls listed are not the ring cells holding a pair"}},
        BrokenCase{"WallWithoutAPair",
                   [](GamePlayManager& g) { g.wallPositionList = {5}; },
                   {"the walls listed are not the ring cells holding a pair"}},
        BrokenCase{"WallListedTwice",
                   [](GamePlayManager& g) {
                     Put(g, {{0, 0, 7}, {0, 1, 7}, {1, 0, 30}, {1, 1, 30}});
                     // Player 1's local 30 is cell (34 + 30) % 68 = 64, so the cells listed are
                     // the right ones and the repeat is the sole fault reported.
                     g.wallPositionList = {7, 64, 7};
                   },
                   {"a wall is listed twice"}},
        BrokenCase{
            "WallOffTheRingListedTwice",
            [](GamePlayManager& g) {
              // Unlike the case above, the cell holds no pair either, so the repeat and the
              // mismatch each give a line.
              g.wallPositionList = {200, 200};
            },
            {"a wall is listed twice", "the walls listed are not the ring cells holding a pair"}},
        BrokenCase{"PairOnAHomeColumnCellListedAsAWall",
                   [](GamePlayManager& g) {
                     Put(g, {{0, 0, 65}, {0, 1, 65}});
                     // Local 65 of seat 0 is cell 69. A pair in the home column makes no wall, so
                     // listing it is a mismatch.
                     g.wallPositionList = {69};
                   },
                   {"the walls listed are not the ring cells holding a pair"}},
        BrokenCase{
            "TokenIndices",
            [](GamePlayManager& g) {
              g.Token(0, 0).tokenId = 3;
              g.Token(0, 1).tokenGlobalIndex = 5;  // still in the nest
              // One past the final home cell, 71. The global index is still -1, but the bad local
              // index is the one thing reported for this token.
              g.Token(1, 2).tokenLocalIndex = 72;
              Put(g, {{1, 3, 10}});
              // Has to follow Put, which has just set the matching cell, 44.
              g.Token(1, 3).tokenGlobalIndex = 11;
            },
            {"player 0 token 0 carries the wrong ids",
             "player 0 token 1 is in the nest but on cell 5", "player 1 token 2 has local index 72",
             "player 1 token 3 at local 10 is on cell 11, not 44"}},
        BrokenCase{"TokenOfAnotherPlayer",
                   [](GamePlayManager& g) { g.Token(1, 1).myPlayerId = 0; },
                   {"player 1 token 1 carries the wrong ids"}},
        BrokenCase{"TokensMissing",
                   [](GamePlayManager& g) { g.Player(1).ClearTokens(); },
                   {"player 1 has 0 tokens"}},
        BrokenCase{"DiceStore",
                   [](GamePlayManager& g) {
                     // The 6 and the home bonus pass; each of the others gets its own line, in
                     // store order.
                     g.diceStoreInList = {0, 6, 7, kHomeBonus, 21};
                   },
                   {"dice store holds 0", "dice store holds 7", "dice store holds 21"}},
        BrokenCase{"WinnerNotFinished",
                   [](GamePlayManager& g) { g.winnerPlayerIndex = {1}; },
                   {"winner 1 has not finished"}},
        BrokenCase{"WinnerListedTwice",
                   [](GamePlayManager& g) {
                     // Without this the winner would also be reported as not finished.
                     g.Player(0).isWin = true;
                     g.winnerPlayerIndex = {0, 0};
                   },
                   {"winner listed twice: 0"}},
        BrokenCase{"WinnersNotSeated",
                   [](GamePlayManager& g) {
                     // A game of two has players 0 and 1. Each bad entry gives a line, so 2
                     // appears twice, and the repeat is reported once after them.
                     g.winnerPlayerIndex = {2, -1, 2};
                   },
                   {"winner index out of range: 2", "winner index out of range: -1",
                    "winner index out of range: 2", "winner listed twice: 2"}},
        BrokenCase{"TurnOutOfRange",
                   [](GamePlayManager&) { GamePlayManager::instance->TURN_INDEX = 2; },
                   {"TURN_INDEX out of range: 2"}},
        BrokenCase{"TurnWithoutAGame",
                   [](GamePlayManager& g) {
                     // The reset comes first, so the index written after it is the one the checker
                     // meets.
                     g.GameReset();
                     GamePlayManager::instance->TURN_INDEX = 3;
                   },
                   {"no game, but TURN_INDEX is 3"}},
        BrokenCase{"SeveralAtOnce",
                   [](GamePlayManager& g) {
                     // Three on a cell are reported as too many and not as a pair without a wall,
                     // so no wall line is expected.
                     Put(g, {{0, 0, 3}, {0, 1, 3}, {0, 2, 3}});
                     g.Token(1, 0).tokenId = 2;
                     g.diceStoreInList = {9};
                     g.winnerPlayerIndex = {0};
                   },
                   {"player 0 has 3 tokens on cell 3", "player 1 token 0 carries the wrong ids",
                    "dice store holds 9", "winner 0 has not finished"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandel
