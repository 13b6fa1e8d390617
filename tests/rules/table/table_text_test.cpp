// What must hold of every table, and the table as text: each broken rule named by
// CheckInvariants, text that is no table refused with its reason, and every table of a few
// hundred played games kept whole through its text.
#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace vorandel::table_test {
namespace {

// A game under way: player 0 to throw with a wall on 26, player 1 finished.
constexpr const char* kUnderWay = R"(
  tokens0 10 26 26 -1
  tokens1 71 71 71 71
  tokens2 5 -1 -1 -1
  finished 0 1 0 0
  walls 26
  winners 1
  dice 4 2)";

struct BrokenCase {
  const char* name;
  void (*breakIt)(Table&);
  const char* line;  // one of the lines CheckInvariants must give
};

TEST(TableTextTest, CheckInvariantsNamesEachBrokenRule) {
  const Table good = Position(kUnderWay);
  ASSERT_TRUE(CheckInvariants(good).empty());
  const BrokenCase cases[] = {
      {"NoTokens", [](Table& t) { t.rules.tokens = 0; }, "rules: tokens out of range"},
      {"LeaveValueNoThrowMakes", [](Table& t) { t.rules.leaveNestValue = 13; },
       "rules: no throw makes the leave-nest value"},
      {"ABonusLikeADie", [](Table& t) { t.rules.killBonus = 6; },
       "rules: the bonuses must differ from the dice and from each other"},
      {"TwoBonusesAlike", [](Table& t) { t.rules.homeBonus = 20; },
       "rules: the bonuses must differ from the dice and from each other"},
      {"NoPenaltyCount", [](Table& t) { t.rules.penaltyDoubles = 0; },
       "rules: the doubles penalty needs a count"},
      {"OnePlayer", [](Table& t) { t.players = 1; }, "seated players: 1"},
      {"FivePlayers", [](Table& t) { t.players = 5; }, "seated players: 5"},
      // Player 3's tokens are all in its nest: no cell of the missing seat's path is asked.
      {"NoSeat", [](Table& t) { t.seat[3] = 4; }, "player 3 has no seat"},
      {"NoColour", [](Table& t) { t.colour[2] = 4; }, "player 2 has no colour"},
      {"ASharedSeat", [](Table& t) { t.seat[3] = 1; }, "player 3 shares a seat"},
      {"ASharedColour", [](Table& t) { t.colour[3] = 0; }, "player 3 shares a colour"},
      {"ATokenBeyondTheCount",
       [](Table& t) {
         t.rules.tokens = 3;
         t.local[2][3] = 30;
       },
       "player 2 has a token beyond the rules' count"},
      {"PastHome", [](Table& t) { t.local[0][3] = 72; }, "player 0 token 3 is off its path"},
      {"BelowTheNest", [](Table& t) { t.local[0][3] = -2; }, "player 0 token 3 is off its path"},
      {"ThreeOnACell", [](Table& t) { t.local[0][0] = 26; }, "player 0 has 3 on a cell"},
      {"HomeNotFinished",
       [](Table& t) {
         t.finished[1] = false;
         t.winners.clear();
       },
       "player 1 is home but not finished"},
      {"FinishedEarly",
       [](Table& t) {
         t.finished[2] = true;
         t.winners.push_back(2);
       },
       "player 2 finished early"},
      {"AWallTwice", [](Table& t) { t.walls.push_back(26); },
       "a wall is off the ring or listed twice"},
      {"AWallOffTheRing", [](Table& t) { t.walls.push_back(70); },
       "a wall is off the ring or listed twice"},
      {"AWallWithoutItsPair", [](Table& t) { t.walls.push_back(10); },
       "the walls listed are not the ring cells holding a pair"},
      {"APairWithoutItsWall", [](Table& t) { t.walls.clear(); },
       "the walls listed are not the ring cells holding a pair"},
      {"AWallWhereThereAreNone", [](Table& t) { t.rules.walls = false; },
       "the walls listed are not the ring cells holding a pair"},
      {"AStoreValueNoThrowGives", [](Table& t) { t.store = {7}; }, "the dice store holds 7"},
      {"ADieOfSeven", [](Table& t) { t.dice[1] = 7; }, "a die shows 7"},
      // Three players: a fourth's turn is out of range.
      {"TheTurnOfNobody",
       [](Table& t) {
         t.players = 3;
         t.turn = 3;
       },
       "the turn is out of range"},
      {"DoublesAtThePenalty", [](Table& t) { t.doubles = 3; }, "doubles out of range"},
      {"DoublesBelowNought", [](Table& t) { t.doubles = -1; }, "doubles out of range"},
      {"BrokenWallPastTheRing", [](Table& t) { t.brokenWall = 64; }, "broken wall off the ring"},
      {"AWinnerNotFinished", [](Table& t) { t.winners.push_back(2); },
       "winner 2 is not a finished player, once"},
      {"AWinnerTwice", [](Table& t) { t.winners.push_back(1); },
       "winner 1 is not a finished player, once"},
      {"AWinnerNotSeated", [](Table& t) { t.winners.push_back(7); },
       "winner 7 is not a finished player, once"},
      {"AFinisherNotAWinner", [](Table& t) { t.winners.clear(); },
       "player 1 finished but is not among the winners"},
      {"MovedBeforeTheBegin",
       [](Table& t) {
         t.turn = -1;
         t.store = {3};
       },
       "a game not begun has moved"},
      {"AChoiceWithNoMove",
       [](Table& t) {
         t.local[0] = {70, -1, -1, -1};  // 3 would pass home
         t.walls.clear();
         t.store = {3};
       },
       "a choice waits, but no move is legal"},
      {"AThrowAgainWithoutDoubles", [](Table& t) { t.repeat = true; },
       "a throw again is due, but not after doubles"},
      {"TheTurnOfAFinishedPlayer", [](Table& t) { t.turn = 1; },
       "the turn is with a finished player"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = good;
    c.breakIt(t);
    const std::vector<std::string> broken = CheckInvariants(t);
    EXPECT_NE(std::find(broken.begin(), broken.end(), c.line), broken.end())
        << ::testing::PrintToString(broken);
  }
}

// The text of kUnderWay as ToText writes it, with `from` replaced by `to` (nothing replaced
// when `from` is empty).
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = ToText(Position(kUnderWay));
  if (!from.empty()) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// The same with two replacements.
std::string Edited(const std::string& from, const std::string& to, const std::string& from2,
                   const std::string& to2) {
  std::string text = Edited(from, to);
  const size_t at = text.find(from2);
  EXPECT_NE(at, std::string::npos) << from2;
  return at == std::string::npos ? text : text.replace(at, from2.size(), to2);
}

struct RefusedText {
  const char* name;
  std::string text;
  const char* error;
};

TEST(TableTextTest, TextThatIsNoTableIsRefusedWithItsReason) {
  std::string tooMany = "store";
  for (size_t k = 0; k <= kMostStoreValues; ++k) tooMany += " 3";
  std::string manyBonuses = "store";
  for (size_t k = 0; k <= kMostBonuses; ++k) manyBonuses += " 20";
  const RefusedText cases[] = {
      {"Empty", "", "the text is empty"},
      {"Garbage", "hello world\n", "the text is no table"},
      {"NoVersion", "vorandel-table\nplayers 4\n", "the text is no table"},
      {"AnotherVersion", Edited("vorandel-table 1", "vorandel-table 2"),
       "table text version 2 is not 1"},
      {"NotANumber", Edited("seats 0 1 2 3", "seats 0 1 two 3"), "line 4: two is not a number"},
      {"TooLargeANumber", Edited("turn 0", "turn 99999999999"),
       "line 14: 99999999999 is not a number"},
      {"AKeyMissing", Edited("walls 26\n", ""), "walls is missing"},
      {"AKeyTwice", Edited("store\n", "store\nstore 3\n"), "line 13: store given twice"},
      {"TooFewRules", Edited("rules 5 20 10 3 4 1", "rules 5 20 10 3 4"), "rules takes 6 numbers"},
      {"TooManyTokens", Edited("rules 5 20 10 3 4 1", "rules 5 20 10 3 5 1"),
       "rules: tokens must be 1 to 4"},
      {"OnePlayer", Edited("players 4", "players 1"), "players must be 2 to 4"},
      {"ASeatTooFew", Edited("seats 0 1 2 3", "seats 0 1 2"), "seats takes 4 numbers"},
      {"ATokenTooFew", Edited("tokens0 10 26 26 -1", "tokens0 10 26 26"),
       "tokens0 takes 4 numbers"},
      {"ATooLongStore", Edited("store", tooMany), "store holds too many values"},
      // A store that a turn's kills could then overfill.
      {"ThreeDice", Edited("store", "store 3 4 5"),
       "the dice store holds more than one throw and one turn's bonuses"},
      {"MoreBonusesThanATurnWins", Edited("store", manyBonuses),
       "the dice store holds more than one throw and one turn's bonuses"},
      // What reads but breaks a rule: the first rule broken.
      {"ATokenPastHome", Edited("tokens2 5 -1 -1 -1", "tokens2 80 -1 -1 -1"),
       "player 2 token 0 is off its path"},
      {"ADieOfNine", Edited("dice 4 2", "dice 4 9"), "a die shows 9"},
      {"AWinnerNotSeated", Edited("winners 1", "winners 1 7"),
       "winner 7 is not a finished player, once"},
      // Values that, read further, would reach beyond the board's tables: refused first.
      {"ASeatOffTheTable", Edited("seats 0 1 2 3", "seats 0 1 2 9"), "player 3 has no seat"},
      {"ATurnPastThePlayers", Edited("turn 0\n", "turn 7\n", "store\n", "store 3\n"),
       "the turn is out of range"},
      {"ATurnBelowNone", Edited("turn 0", "turn -2"), "the turn is out of range"},
      {"AStepPastHomeWithAStore",
       Edited("tokens2 5 -1 -1 -1", "tokens2 100 -1 -1 -1", "store\n", "store 3\n"),
       "player 2 token 0 is off its path"},
  };
  for (const RefusedText& c : cases) {
    SCOPED_TRACE(c.name);
    const TableFromText read = FromText(c.text);
    EXPECT_FALSE(read.table);
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

// Lines of a key it does not know are passed over, as are empty lines.
TEST(TableTextTest, EmptyLinesArePassedOverAndUnknownKeysRefused) {
  const TableFromText read = FromText(Edited("walls 26\n", "walls 26\n\n"));
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_TRUE(*read.table == Position(kUnderWay));
  const TableFromText unknown = FromText(Edited("walls 26\n", "walls 26\nnames 3 1\n"));
  EXPECT_FALSE(unknown.table);
  EXPECT_EQ(unknown.error, "unknown key names");
}

// A table of fewer than four players comes back from its text equal, the seats nobody takes
// with their tokens in the nest.
TEST(TableTextTest, AFreshTableOfTwoComesBackEqual) {
  const int seats[] = {0, 2};
  const Table fresh = NewTable(seats, seats);
  const TableFromText read = FromText(ToText(fresh));
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_TRUE(*read.table == fresh);
  EXPECT_EQ(ToText(*read.table), ToText(fresh));
}

// Seeded games of `players` under a few rule sets: at every rest point the table keeps every
// rule, offers well-formed moves, and comes back whole from its text. Gives the tables seen.
long PlayAndReadBack(int players, int games) {
  const RuleSet ruleSets[] = {{},
                              {.tokens = 2},
                              {.leaveNestValue = 6},
                              {.penaltyDoubles = 2},
                              {.killBonus = 12, .homeBonus = 8}};
  const int seatsOf[][kSeats] = {{}, {}, {0, 2}, {0, 1, 2}, {0, 1, 2, 3}};
  const auto n = static_cast<size_t>(players);
  long tables = 0;
  for (int game = 0; game < games; ++game) {
    const RuleSet& rules = ruleSets[static_cast<size_t>(game) % std::size(ruleSets)];
    const int colours[] = {(game + 1) % 4, (game + 2) % 4, (game + 3) % 4, game % 4};
    Table t = NewTable(std::span(seatsOf[players]).first(n), std::span(colours).first(n), rules);
    std::mt19937_64 random(static_cast<uint64_t>(players * 1000 + game));
    auto atRest = [&](const Table& now, const Events&) {
      ++tables;
      const std::vector<std::string> broken = CheckInvariants(now);
      ASSERT_TRUE(broken.empty()) << "game " << game << ": " << broken.front() << "\n"
                                  << ToText(now);
      const TableFromText read = FromText(ToText(now));
      ASSERT_TRUE(read.table) << "game " << game << ": " << read.error << "\n" << ToText(now);
      ASSERT_TRUE(*read.table == now) << "game " << game << "\n" << ToText(now);
      // Each token at most once, in token order, with distinct values, none empty.
      int last = -1;
      for (const MovebleToken& m : LegalMoves(now)) {
        EXPECT_GT(m.id, last);
        last = m.id;
        ASSERT_FALSE(m.MovebleDiceList.empty());
        for (size_t i = 0; i < m.MovebleDiceList.size(); ++i)
          for (size_t j = 0; j < i; ++j) EXPECT_NE(m.MovebleDiceList[i], m.MovebleDiceList[j]);
      }
    };
    atRest(t, {});
    EXPECT_GT(PlayToTheEnd(t, random, atRest), 0) << "game " << game;
    if (::testing::Test::HasFailure()) break;  // one broken game tells enough
  }
  return tables;
}

TEST(TableTextTest, EveryTableOfGamesOfTwoKeepsTheRulesAndComesBackFromItsText) {
  EXPECT_GT(PlayAndReadBack(2, 120), 10000);
}

TEST(TableTextTest, EveryTableOfGamesOfThreeKeepsTheRulesAndComesBackFromItsText) {
  EXPECT_GT(PlayAndReadBack(3, 80), 10000);
}

TEST(TableTextTest, EveryTableOfGamesOfFourKeepsTheRulesAndComesBackFromItsText) {
  EXPECT_GT(PlayAndReadBack(4, 60), 10000);
}

}  // namespace
}  // namespace vorandel::table_test
