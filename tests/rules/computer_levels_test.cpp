// How the Normal and Hard computer seats choose among the legal moves: on set positions, and in
// the scene, where the level comes from the computer panel and no random number is drawn.
#include "rules/computer_levels.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../scene/game_fixture.h"
#include "platform/settings_store.h"
#include "services/phone_services.h"

namespace vorandel {
namespace {

// ---- Set positions --------------------------------------------------------------------------

struct At {
  int player, token, cell;  // a ring cell on the player's way, or a step of its path if local
  bool local = false;
};

struct LevelCase {
  const char* name;
  std::vector<At> tokens;  // every other token in its nest
  std::vector<int> store;  // player 0 is to move with these values
  ChosenMove expected;
  std::vector<int> seats = {0, 1, 2, 3};  // each player's
};

// The players at their seats, player 0 to choose: the tokens placed, a pair on a ring cell a
// wall, the store's dice as the last throw.
Table Seated(const std::vector<int>& seats, const std::vector<At>& tokens,
             const std::vector<int>& store) {
  Table table = NewTable(seats, seats);
  for (const At& a : tokens) {
    const int start = table.Cell(a.player, 0);
    const int local = a.local ? a.cell : (a.cell - start + kRingCells) % kRingCells;
    table.local[static_cast<size_t>(a.player)][static_cast<size_t>(a.token)] = local;
  }
  for (int p = 0; p < table.players; ++p)
    for (int t = 0; t < table.Tokens(); ++t) {
      const int cell = table.CellOf(p, t);
      int same = 0;
      for (int u = 0; u < t; ++u) same += table.CellOf(p, u) == cell;
      if (cell >= 0 && cell < kRingCells && same == 1) table.walls.push_back(cell);
    }
  size_t die = 0;
  for (int v : store) {
    table.store.push_back(v);
    if (v <= kDieFaces && die < table.dice.size()) table.dice[die++] = v;
  }
  table.turn = 0;
  return table;
}

class LevelChoiceTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelChoiceTest, NormalAndHardTakeWhatAGoodPlayerWould) {
  const LevelCase& c = GetParam();
  const Table table = Seated(c.seats, c.tokens, c.store);
  ASSERT_EQ(CheckInvariants(table), std::vector<std::string>{});
  ASSERT_EQ(WaitsFor(table), Awaiting::Choice);
  const MoveList moves = LegalMoves(table);
  ASSERT_GT(moves.size(), 1u) << "a choice to make";
  for (ComputerLevel level : {ComputerLevel::Normal, ComputerLevel::Hard}) {
    SCOPED_TRACE(std::string(LevelName(level)));
    const ChosenMove chosen = ChooseMove(level, table, moves);
    EXPECT_EQ(chosen.token, c.expected.token);
    EXPECT_EQ(chosen.value, c.expected.value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LevelChoiceTest,
    ::testing::Values(
        // Cell 13 is not starred: the 3 of token 0 lands on player 2's token there.
        LevelCase{"KillIsTaken", {{0, 0, 10}, {0, 1, 30}, {2, 0, 13}}, {6, 3}, {0, 3}},
        LevelCase{
            "KillByTheBonusTwentyIsTaken", {{0, 0, 10}, {0, 1, 40}, {3, 0, 30}}, {20, 4}, {0, 20}},
        LevelCase{"HomeIsTaken", {{0, 0, 68, true}, {0, 1, 20}, {0, 2, 45}}, {3}, {0, 3}},
        // Player 1's token two cells behind token 0 threatens it; 20 + 4 is a starred cell.
        LevelCase{"TokenInDangerGoesToSafety", {{0, 0, 20}, {0, 1, 40}, {1, 0, 18}}, {4}, {0, 4}},
        // Token 1 would land two cells in front of player 1's token.
        LevelCase{"StepsAwayFromAThrowRatherThanIntoOne",
                  {{0, 0, 20}, {0, 1, 39}, {1, 0, 40}},
                  {3},
                  {0, 3}},
        // A pair of one's own on cell 26 is a wall that no throw of player 1 can kill.
        LevelCase{"JoinsItsOwnTokenToMakeAWall",
                  {{0, 0, 22}, {0, 1, 26}, {0, 2, 50}, {1, 0, 20}},
                  {4},
                  {0, 4}},
        // Token 0, 5 short of home, can take only the 1. If it does, the rules walk token 1 the
        // 6 at once, from the starred 17 to 23, just in front of player 1's tokens on 21 and
        // 22; token 1 taking the 1 has the 6 bring it to the starred 24 instead.
        LevelCase{"SeesTheMoveTheRulesMakeAtOnceAfterIt",
                  {{0, 0, 66, true}, {0, 1, 17}, {1, 0, 21}, {1, 1, 22}},
                  {1, 6},
                  {1, 1},
                  {0, 2}},
        // Token 1 home by the 3 brings a 10 that only token 0 can walk, from 20 onto player
        // 1's token on 30: a kill, whose 20 and the 4 follow. Token 0 walking the 4 first
        // leaves the 3 to bring token 1 home, but its 10 kills nothing.
        LevelCase{"PlaysTheBonusOfAHomeAsTheRulesDo",
                  {{0, 0, 20}, {0, 1, 68, true}, {1, 0, 30}},
                  {3, 4},
                  {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Held to the rules ----------------------------------------------------------------------

// Tables played with seeded dice to random choice points, under the game's rules and others:
// whatever a level chooses there is one of the table's legal moves. The games go on by the
// levels' choices or by a random legal move, so that the positions are both a level's own and
// any other.
TEST(ComputerLevelRulesTest, EveryLevelChoosesOneOfTheTablesLegalMoves) {
  struct Setting {
    const char* name;
    std::vector<int> seats;
    RuleSet rules;
  };
  RuleSet noWalls, twoTokens, otherBonuses;
  noWalls.walls = false;
  twoTokens.tokens = 2;
  otherBonuses.killBonus = 12;
  otherBonuses.homeBonus = 7;
  otherBonuses.leaveNestValue = 6;
  const Setting settings[] = {{"four seats", {0, 1, 2, 3}, {}},
                              {"two seats", {0, 2}, {}},
                              {"three seats, no walls", {0, 1, 2}, noWalls},
                              {"four seats, two tokens each", {0, 1, 2, 3}, twoTokens},
                              {"two seats, other numbers", {1, 3}, otherBonuses}};
  constexpr int kGames = 10;
  constexpr int kMostCommands = 20000;
  std::mt19937 random(2027);
  const auto draw = [&](int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
  };
  int choices = 0;
  Events events;  // not read
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.name);
    for (int game = 0; game < kGames; ++game) {
      Table table = NewTable(setting.seats, setting.seats, setting.rules);
      Apply(table, Begin{});
      for (int commands = 0; WaitsFor(table) != Awaiting::Nothing; ++commands) {
        events.clear();
        ASSERT_LT(commands, kMostCommands) << "the game stalled";
        if (WaitsFor(table) == Awaiting::Throw) {
          ASSERT_TRUE(Apply(table, Throw{1 + draw(kDieFaces), 1 + draw(kDieFaces)}, events));
          continue;
        }
        const MoveList moves = LegalMoves(table);
        std::vector<Choose> chosen;
        for (ComputerLevel level : {ComputerLevel::Normal, ComputerLevel::Hard}) {
          const ChosenMove move = ChooseMove(level, table, moves);
          ASSERT_EQ(Refusal(table, Choose{move.token, move.value}), std::nullopt)
              << LevelName(level) << " chose token " << move.token << " by " << move.value
              << " on\n"
              << ToText(table);
          chosen.push_back({move.token, move.value});
        }
        ++choices;
        const MovebleToken& any = moves[static_cast<size_t>(draw(static_cast<int>(moves.size())))];
        chosen.push_back({any.id, any.MovebleDiceList[static_cast<size_t>(
                                      draw(static_cast<int>(any.MovebleDiceList.size())))]});
        ASSERT_TRUE(Apply(table, chosen[static_cast<size_t>(draw(3))], events));
      }
      EXPECT_EQ(CheckInvariants(table), std::vector<std::string>{});
    }
  }
  EXPECT_GT(choices, 1000);
}

// ---- In the scene ---------------------------------------------------------------------------

class ComputerLevelSceneTest : public GameFixture {
 protected:
  ComputerMode& Panel() { return *ComputerMode::instince; }
  GameObject& Marker(const char* level) {
    return Panel().compureSelection->Require(std::string("Level_HighLighter_") + level);
  }
  // Player 1, a computer seat, throws 4 and 6 with a kill for the 4 (of its token 0) and a
  // scripted random pick that the rules' draw would take: entry 1, token 2 by its 4.
  void ComputerThrowsWithAKillOnOffer() {
    Throw(1, 2);  // player 0: nothing to move
    engine->RunUntil([&] { return Turn() == 1; }, 5);
    ASSERT_EQ(Turn(), 1);
    Place(1, 0, 10);  // cell 27
    Place(1, 2, 30);  // cell 47
    PlaceOnCell(3, 0, 31);
    Script(4, 6);
    engine->GetRandom().Script("pick", 1);
    engine->Advance(1.0);  // the computer throws by itself
    engine->Advance(1.2);
  }
};

TEST_F(ComputerLevelSceneTest, EasyIsTheDefaultAndDrawsItsMove) {
  UiManager::instance->Computer();
  EXPECT_EQ(Panel().level, ComputerLevel::Easy);
  EXPECT_TRUE(Marker("Easy").ActiveSelf());
  EXPECT_FALSE(Marker("Hard").ActiveSelf());
  Start(4, PlayerModeSelection::cpu);
  ComputerThrowsWithAKillOnOffer();
  EXPECT_EQ(engine->GetRandom().Pending("pick"), 0u) << "the draw took the scripted entry";
  EXPECT_EQ(Token(1, 2).tokenLocalIndex, 31) << "entry 1, by its first value, walking";
  EXPECT_EQ(Token(3, 0).tokenLocalIndex, LocalOf(3, 31));
}

TEST_F(ComputerLevelSceneTest, TheChosenLevelIsKeptAndPlaysTheComputerSeatsWithoutADraw) {
  UiManager::instance->Computer();
  TapOn(Panel().compureSelection->Require("Level_Hard"));
  EXPECT_EQ(Panel().level, ComputerLevel::Hard);
  EXPECT_EQ(engine->Settings().GetInt(ComputerMode::kLevelKey, -1), 2);
  EXPECT_TRUE(Marker("Hard").ActiveSelf());
  EXPECT_FALSE(Marker("Easy").ActiveSelf());
  Start(4, PlayerModeSelection::cpu);  // leaves the panel by its back key first
  EXPECT_EQ(Panel().level, ComputerLevel::Hard) << "going back keeps the level";

  ComputerThrowsWithAKillOnOffer();
  engine->RunUntil([&] { return Turn() != 1; }, 20);
  EXPECT_EQ(engine->GetRandom().Pending("pick"), 1u) << "nothing drawn";
  EXPECT_EQ(Token(3, 0).tokenLocalIndex, -1) << "killed by the 4";
  ExpectInvariants();
}

// Where the rules make the move at once there is nothing to choose, at any level: the wall's
// first token moves by the first value, though the levels would rather take the 6 away from the
// opponent behind; the 6 then goes to whichever token the level picks. One token with one value
// moves at once too.
class NoChoiceTest : public ComputerLevelSceneTest,
                     public ::testing::WithParamInterface<const char*> {};

TEST_P(NoChoiceTest, EveryLevelMakesTheMovesOfNoChoiceAtOnce) {
  UiManager::instance->Computer();
  TapOn(Panel().compureSelection->Require(std::string("Level_") + GetParam()));
  Start(4, PlayerModeSelection::cpu);
  Throw(1, 2);  // player 0: nothing to move
  engine->RunUntil([&] { return Turn() == 1; }, 5);
  ASSERT_EQ(Turn(), 1);
  PlaceWall(1, 0, 2, 4);  // cell 21
  PlaceOnCell(3, 0, 15);
  Script(4, 6);
  engine->GetRandom().Script("pick", 0);
  engine->Advance(1.0);  // the computer throws by itself
  engine->Advance(1.2);
  EXPECT_EQ(Token(1, 0).tokenLocalIndex, 5) << "the first token, walking its 4";
  EXPECT_EQ(Token(1, 2).tokenLocalIndex, 4);
  EXPECT_EQ(Store(), (std::vector<int>{6}));
  engine->RunUntil([&] { return Turn() != 1; }, 20);
  ExpectInvariants();

  // Player 2 has one token out, 5 short of home: only the 4 of a 4 and 6 can move it.
  ASSERT_EQ(Turn(), 2);
  Place(2, 1, 66);
  Script(4, 6);
  engine->Advance(1.0);
  engine->Advance(1.2);
  EXPECT_EQ(Token(2, 1).tokenLocalIndex, 67) << "walking its 4";
  EXPECT_EQ(Store(), (std::vector<int>{6}));
  engine->RunUntil([&] { return Turn() != 2; }, 20);
  EXPECT_EQ(Token(2, 1).tokenLocalIndex, 70);
  ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(Levels, NoChoiceTest, ::testing::Values("Easy", "Normal", "Hard"),
                         [](const auto& info) { return std::string(info.param); });

// A new start reads the level kept in the settings; a value that is no level is Easy.
TEST(ComputerLevelSettingTest, ANewStartTakesTheKeptLevel) {
  const struct {
    int stored;
    ComputerLevel level;
    const char* marker;
  } cases[] = {{1, ComputerLevel::Normal, "Normal"},
               {2, ComputerLevel::Hard, "Hard"},
               {7, ComputerLevel::Easy, "Easy"},
               {-1, ComputerLevel::Easy, "Easy"}};
  const auto dir =
      std::filesystem::temp_directory_path() / ("vorandel-level-" + std::to_string(getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string error;
    std::unique_ptr<PhoneServices> phone;  // outlives the engine, as in the program
    auto engine = Engine::Create(EngineConfig::Quiet(dir / "settings.txt"), error);
    ASSERT_TRUE(engine) << error;
    phone = PhoneServices::Local(engine->GetScene());
    engine->Settings().SetInt(ComputerMode::kLevelKey, c.stored);
    engine->Build([](Scene& s) { BuildGameScene(s); });
    engine->Step();
    ComputerMode& panel = *ComputerMode::instince;
    EXPECT_EQ(panel.level, c.level);
    for (const char* each : {"Easy", "Normal", "Hard"})
      EXPECT_EQ(
          panel.compureSelection->Require(std::string("Level_HighLighter_") + each).ActiveSelf(),
          std::string(each) == c.marker)
          << each;
    engine.reset();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorandel
