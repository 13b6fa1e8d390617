// Whole games played by the simulator through the real scene, with the game's invariants
// checked after every move, every turn and at every game's end.
#include "app/simulator.h"

#include <malloc.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "../scene/game_fixture.h"
#include "platform/random.h"

namespace vorandel {
namespace {

// Sanitizer builds are unoptimised and many times slower: they play fewer games.
#ifdef VORANDEL_SANITIZED
constexpr int kGamesPerKind = 100;
#else
constexpr int kGamesPerKind = 2000;  // five kinds: 10,000 games
#endif

// Bytes of heap in use now; 0 where the allocator cannot tell (the sanitizers bring their own).
size_t HeapInUse() {
#ifdef VORANDEL_SANITIZED
  return 0;
#else
  return mallinfo2().uordblks;
#endif
}

class LongRunTest : public GameFixture,
                    public ::testing::WithParamInterface<std::tuple<PlayerModeSelection, int>> {};

TEST_P(LongRunTest, EveryGameEndsAndTheInvariantsHoldAfterEveryMove) {
  const auto [mode, players] = GetParam();
  engine->GetLog().SetCapture(false);  // millions of lines
  engine->GetRandom().Seed(1000 + players + 10 * static_cast<int>(mode));
  SimulationConfig config;
  config.games = kGamesPerKind;
  config.mode = mode;
  config.players = players;
  config.colour = players - 1;
  const SimulationResult result = Simulate(*engine, config);
  for (const std::string& p : result.problems) ADD_FAILURE() << p;
  EXPECT_EQ(result.games, kGamesPerKind);
  // Every seat that played was placed once per game.
  for (const auto& places : result.place) {
    int total = 0;
    for (int n : places) total += n;
    EXPECT_TRUE(total == 0 || total == kGamesPerKind);
  }
  EXPECT_GT(result.fewestThrows, 0);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, LongRunTest,
                         ::testing::Values(std::tuple{PlayerModeSelection::local, 2},
                                           std::tuple{PlayerModeSelection::local, 3},
                                           std::tuple{PlayerModeSelection::local, 4},
                                           std::tuple{PlayerModeSelection::cpu, 2},
                                           std::tuple{PlayerModeSelection::cpu, 4}),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == PlayerModeSelection::cpu
                                                  ? "Cpu"
                                                  : "Local") +
                                  std::to_string(std::get<1>(info.param));
                         });

// The same seeded games played on the table alone and through the whole scene: event for event
// the same (every field a trace line is made of), with the same summary.
class SceneAndTableTest
    : public GameFixture,
      public ::testing::WithParamInterface<
          std::tuple<PlayerModeSelection, int, int, std::vector<ComputerLevel>>> {
 protected:
  // FNV-1a over every field of each event: a trace line is a function of them.
  struct EventHash {
    uint64_t value = 0xcbf29ce484222325ull;
    long events = 0;
    void Add(int v) {
      for (int shift = 0; shift < 32; shift += 8) {
        value ^= static_cast<uint8_t>(static_cast<unsigned>(v) >> shift);
        value *= 0x100000001b3ull;
      }
    }
    void Add(const Event& e) {
      ++events;
      for (int v : {static_cast<int>(e.kind), e.player, e.token, e.value, e.victimPlayer,
                    e.victimToken, e.dice[0], e.dice[1]})
        Add(v);
      Add(static_cast<int>(e.store.size()));
      for (int v : e.store) Add(v);
      Add(static_cast<int>(e.moves.size()));
      for (const MovebleToken& m : e.moves) {
        Add(m.id);
        Add(static_cast<int>(m.MovebleDiceList.size()));
        for (int v : m.MovebleDiceList) Add(v);
      }
      Add(static_cast<int>(e.winners.size()));
      for (int v : e.winners) Add(v);
    }
  };
};

TEST_P(SceneAndTableTest, PlayTheSameGamesEventForEvent) {
  const auto& [mode, players, games, levels] = GetParam();
  engine->GetLog().SetCapture(false);
  SimulationConfig config;
  config.games = games;
  config.mode = mode;
  config.players = players;
  config.colour = players - 1;
  config.levels = levels;
  const uint64_t seed = 4000 + static_cast<uint64_t>(players + 10 * static_cast<int>(mode));

  EventHash onScene, onTable;
  config.onEvent = [&](const Event& e) { onScene.Add(e); };
  engine->GetRandom().Seed(seed);
  const SimulationResult scene = Simulate(*engine, config);
  config.onEvent = [&](const Event& e) { onTable.Add(e); };
  engine->GetRandom().Seed(seed);
  const SimulationResult table = SimulateOnTable(engine->GetRandom(), config, ComputerLevel::Easy);

  for (const std::string& p : scene.problems) ADD_FAILURE() << "scene: " << p;
  for (const std::string& p : table.problems) ADD_FAILURE() << "table: " << p;
  EXPECT_EQ(table.games, games);
  EXPECT_GT(onTable.events, 100L * games);
  EXPECT_EQ(onScene.events, onTable.events);
  EXPECT_EQ(onScene.value, onTable.value);
  auto seeded = [&](const SimulationResult& r) {  // all but the games per second
    const std::string summary = SimulationSummary(config, r);
    return summary.substr(0, summary.rfind("games per second"));
  };
  EXPECT_EQ(seeded(scene), seeded(table));
}

#ifdef VORANDEL_SANITIZED
constexpr int kGamesPerMode = 100, kGamesPerKindToo = 20;
#else
constexpr int kGamesPerMode = 10'000, kGamesPerKindToo = 1'000;
#endif

using SceneAndTableRun = std::tuple<PlayerModeSelection, int, int, std::vector<ComputerLevel>>;
const SceneAndTableRun kSceneAndTableRuns[] = {
    {PlayerModeSelection::local, 4, kGamesPerMode, {}},
    {PlayerModeSelection::cpu, 4, kGamesPerMode, {}},
    {PlayerModeSelection::local, 2, kGamesPerKindToo, {}},
    {PlayerModeSelection::local, 3, kGamesPerKindToo, {}},
    {PlayerModeSelection::cpu, 2, kGamesPerKindToo, {}},
    {PlayerModeSelection::local,
     4,
     kGamesPerKindToo,
     {ComputerLevel::Hard, ComputerLevel::Normal, ComputerLevel::Easy, ComputerLevel::Hard}},
};

std::string SceneAndTableName(const ::testing::TestParamInfo<SceneAndTableRun>& info) {
  const auto& [mode, players, games, levels] = info.param;
  return std::string(mode == PlayerModeSelection::cpu ? "Cpu" : "Local") + std::to_string(players) +
         (levels.empty() ? "" : "Levels");
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneAndTableTest, ::testing::ValuesIn(kSceneAndTableRuns),
                         SceneAndTableName);

// What a run holds stays flat however many games it plays: the silent sound output, the scene's
// objects and the heap in use are the same after the games as before them.
using FlatMemoryTest = GameFixture;

size_t ObjectsUnder(const GameObject& object) {
  size_t n = 1;
  for (const auto& child : object.Children()) n += ObjectsUnder(*child);
  return n;
}

TEST_F(FlatMemoryTest, PlayingMoreGamesHoldsNoMoreMemory) {
  engine->GetLog().SetCapture(false);
  engine->GetRandom().Seed(77);
  SimulationConfig config;
  config.games = 200;  // every kind of allocation has been made once
  ASSERT_TRUE(Simulate(*engine, config).Ok());
  const long soundsBefore = Audio().Total();
  const size_t objectsBefore = ObjectsUnder(GetScene().Root());
  const size_t heapBefore = HeapInUse();

  config.games = kGamesPerKind;
  ASSERT_TRUE(Simulate(*engine, config).Ok());
  EXPECT_GT(Audio().Total() - soundsBefore, 100L * kGamesPerKind) << "the games made their sounds";
  EXPECT_EQ(Audio().Recent().size(), RecordingAudio::kKept);
  EXPECT_EQ(ObjectsUnder(GetScene().Root()), objectsBefore);
  if (heapBefore > 0) {
    EXPECT_LT(HeapInUse(), heapBefore + 256 * 1024) << "from " << heapBefore;
  }
}

using TraceTest = GameFixture;

TEST_F(TraceTest, OneLinePerRulesEventInTheOrderTheyHappen) {
  engine->GetRandom().Seed(3);
  std::ostringstream trace;
  SimulationConfig config;
  config.games = 3;
  config.mode = PlayerModeSelection::cpu;
  config.players = 2;
  config.trace = &trace;
  ASSERT_TRUE(Simulate(*engine, config).Ok());

  std::istringstream lines(trace.str());
  std::string line;
  std::map<std::string, int> kinds;
  int throwsSinceTurn = 0;
  nlohmann::json first, last;
  while (std::getline(lines, line)) {
    const auto j = nlohmann::json::parse(line);
    ASSERT_TRUE(j.contains("t") && j.contains("player")) << line;
    if (first.is_null()) first = j;
    last = j;
    const std::string t = j["t"];
    ++kinds[t];
    if (t == "turn") throwsSinceTurn = 0;
    if (t == "throw") {
      ASSERT_EQ(j["dice"].size(), 2u);
      EXPECT_LE(++throwsSinceTurn, 1) << "one throw per turn line: " << line;
    }
    if (t == "options") {
      EXPECT_FALSE(j["moves"].empty());
      EXPECT_TRUE(j["store"].is_array());
    }
    if (t == "move") {
      EXPECT_TRUE(j.contains("token") && j.contains("value"));
    }
    if (t == "kill") {
      EXPECT_TRUE(j.contains("victim_player") && j.contains("victim_token"));
    }
  }
  EXPECT_EQ(first, (nlohmann::json{{"t", "turn"}, {"player", 0}}));
  EXPECT_EQ(last["t"], "over");
  EXPECT_EQ(kinds["over"], 3);
  EXPECT_EQ(kinds["win"], 3);    // two seats: the first to finish ends the game
  EXPECT_GE(kinds["home"], 12);  // the winners' four each, and maybe some of the others
  for (const char* kind : {"leave", "move", "options", "throw"}) EXPECT_GT(kinds[kind], 0) << kind;
}

}  // namespace
}  // namespace vorandel

namespace vorandel {
namespace {

// Every move a weighing seat makes is one that the options just before it offered, with one of
// that token's values, and the games keep every invariant. The summary adds the win shares.
TEST_F(TraceTest, WeighingSeatsOnlyMakeOfferedMovesAndTheSummaryGivesTheirShares) {
  engine->GetRandom().Seed(5);
  std::ostringstream trace;
  SimulationConfig config;
  config.games = 30;
  config.players = 4;
  config.levels = {ComputerLevel::Hard, ComputerLevel::Normal, ComputerLevel::Easy,
                   ComputerLevel::Hard};
  config.trace = &trace;
  const SimulationResult result = Simulate(*engine, config);
  ASSERT_TRUE(result.Ok()) << result.problems.front();

  std::istringstream lines(trace.str());
  std::string line;
  nlohmann::json offered;
  int moves = 0;
  while (std::getline(lines, line)) {
    const auto j = nlohmann::json::parse(line);
    if (j["t"] == "options") offered = j["moves"];
    if (j["t"] != "move") continue;
    ++moves;
    bool found = false;
    for (const auto& m : offered)
      for (const auto& v : m[1]) found |= m[0] == j["token"] && v == j["value"];
    EXPECT_TRUE(found) << line << " after " << offered.dump();
  }
  EXPECT_GT(moves, 1000);

  const std::string summary = SimulationSummary(config, result);
  EXPECT_NE(summary.find("wins by seat (level: share, 95% Wilson interval):\n  seat 0 (hard): "),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\n  seat 3 (hard): "), std::string::npos) << summary;
  EXPECT_EQ(summary.find("wins by seat", summary.find("games per second")), std::string::npos)
      << "the games per second stay last";
}

// The scene's computer seats weigh the same table as the simulator's: at every level the games
// are the same, line for line.
TEST_F(TraceTest, WeighingSeatsPlayTheSameGamesInTheSceneAsOnTheTable) {
  SimulationConfig config;
  config.games = 20;
  config.players = 4;
  config.levels = {ComputerLevel::Hard, ComputerLevel::Normal, ComputerLevel::Easy,
                   ComputerLevel::Hard};
  std::ostringstream scene, table;
  engine->GetRandom().Seed(9);
  config.trace = &scene;
  ASSERT_TRUE(Simulate(*engine, config).Ok());
  engine->GetRandom().Seed(9);
  config.trace = &table;
  ASSERT_TRUE(SimulateOnTable(engine->GetRandom(), config, ComputerLevel::Easy).Ok());

  std::istringstream sceneLines(scene.str()), tableLines(table.str());
  std::string inScene, onTable;
  int line = 0;
  for (bool more = true; more;) {
    more = static_cast<bool>(std::getline(sceneLines, inScene));
    if (static_cast<bool>(std::getline(tableLines, onTable)) != more) {
      ADD_FAILURE() << "the traces end apart, at line " << line + 1;
      break;
    }
    ++line;
    if (more && inScene != onTable) {
      ADD_FAILURE() << "line " << line << ": " << inScene << " in the scene, " << onTable
                    << " on the table";
      break;
    }
  }
  EXPECT_GT(line, 10000);
}

// Wilson's interval, not the normal one: 93 of 100 gives 86.3 to 96.6, not 88.0 to 98.0.
TEST(SimulationSummaryTest, WinSharesCarryTheirWilsonInterval) {
  SimulationConfig config;
  config.players = 2;
  config.levels = {ComputerLevel::Hard, ComputerLevel::Easy};
  SimulationResult result;
  result.games = 100;
  result.place = {{93, 7}, {0, 0}, {7, 93}, {0, 0}};
  EXPECT_NE(SimulationSummary(config, result)
                .find("  seat 0 (hard): 93.0% (86.3% to 96.6%)\n"
                      "  seat 2 (easy): 7.0% (3.4% to 13.7%)\ngames per second"),
            std::string::npos)
      << SimulationSummary(config, result);
}

// --trace writes its lines without building the JSON: each is the JSON line dumped, for every
// kind, the empty lists and the widest numbers too, and for every event of a few dozen games.
TEST(TraceLineTest, WrittenDirectlyEachLineIsTheJsonLineDumped) {
  std::vector<Event> events;
  for (int kind = 0; kind <= static_cast<int>(EventKind::BonusLost); ++kind) {
    Event e;
    e.kind = static_cast<EventKind>(kind);
    events.push_back(e);  // the defaults: -1s, zeros and empty lists
    e.player = 3;
    e.token = 2;
    e.value = 20;
    e.victimPlayer = 1;
    e.victimToken = 0;
    e.dice = {6, 1};
    e.store = {20, 6, 1};
    e.moves = {MovebleToken(0, {6, 1, 7}), MovebleToken(3, {20})};
    e.winners = {2, 0};
    events.push_back(e);
    e.value = std::numeric_limits<int>::min();
    e.token = std::numeric_limits<int>::max();
    events.push_back(e);
  }
  Random random(11);
  SimulationConfig config;
  config.games = 40;
  config.players = 3;
  config.levels = {ComputerLevel::Hard, ComputerLevel::Easy, ComputerLevel::Normal};
  config.gameOver = [&](const CommandLog& log, const Table&) { Replay(log, events); };
  ASSERT_TRUE(SimulateOnTable(random, config, ComputerLevel::Easy).Ok());

  std::map<std::string, int> kinds;
  for (const Event& event : events) {
    std::string line = "unchanged";
    const bool traced = AppendTraceLine(line, event);
    const nlohmann::json json = TraceLine(event);
    EXPECT_EQ(traced, !json.is_null()) << EventName(event.kind);
    EXPECT_EQ(line, traced ? "unchanged" + json.dump() + '\n' : "unchanged");
    ++kinds[std::string(EventName(event.kind))];
  }
  for (const char* kind : {"kill", "penalty", "over", "pass", "bonus-lost"})
    EXPECT_GT(kinds[kind], 3) << kind;
}

}  // namespace
}  // namespace vorandel
