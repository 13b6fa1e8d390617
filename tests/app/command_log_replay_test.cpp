// Every game the simulator plays keeps its command log, and the log is the whole game: replayed
// on a new table, directly and through its text, it gives the same --trace line for line and the
// same table at the end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/simulator.h"
#include "platform/random.h"
#include "rules/table/command_log.h"

namespace vorandel {
namespace {

#ifdef VORANDEL_SANITIZED
constexpr int kScale = 20;  // the sanitizer build plays a twentieth of the games
#else
constexpr int kScale = 1;
#endif

struct Kind {
  PlayerModeSelection mode;
  int players;
  int games;
  std::vector<ComputerLevel> levels;  // when given, the computer plays every seat
};

// The trace lines of `events`, as --trace writes them.
std::string TraceOf(const Events& events) {
  std::string trace;
  for (const Event& event : events) AppendTraceLine(trace, event);
  return trace;
}

// The first line where two traces part, for the message.
std::string FirstDifference(const std::string& played, const std::string& replayed) {
  std::istringstream a(played), b(replayed);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "none";
    if (x != y || moreA != moreB)
      return "line " + std::to_string(line) + ": played " + (moreA ? x : "nothing") +
             ", replayed " + (moreB ? y : "nothing");
  }
}

// Why the game does not replay from its log's text to `played` and `table`; empty when it does.
// The text reads back as the very log, so the log itself replays the same.
std::string ReplayError(const CommandLog& log, const std::string& played, const Table& table,
                        Events& events) {
  const CommandLogFromText read = LogFromText(ToText(log));
  if (!read.log) return "its text does not read: " + read.error;
  if (!(*read.log == log)) return "its text reads as another log";
  events.clear();
  const Replayed replayed = Replay(*read.log, events);
  if (!replayed.Ok()) return replayed.error;
  if (const std::string trace = TraceOf(events); trace != played)
    return "the trace parts at " + FirstDifference(played, trace);
  if (ToText(replayed.table) != ToText(table)) return "it replays to another table";
  return {};
}

TEST(CommandLogReplayTest, TenThousandGamesReplayFromTheirLogsToTheSameTraceAndTable) {
  using enum ComputerLevel;
  constexpr auto local = PlayerModeSelection::local, cpu = PlayerModeSelection::cpu;
  const Kind kinds[] = {
      {local, 2, 1900, {}},
      {local, 3, 1900, {}},
      {local, 4, 1900, {}},
      {cpu, 2, 1900, {}},
      {cpu, 4, 1900, {}},
      {local, 4, 250, {Hard, Normal, Easy, Hard}},
      {cpu, 2, 250, {Normal, Hard}},
  };
  int games = 0, failed = 0, total = 0;
  long commands = 0;
  Events events;  // reused, game after game
  for (const Kind& kind : kinds) {
    Random random(2027 + static_cast<uint64_t>(games));
    std::ostringstream trace;
    SimulationConfig config;
    config.games = kind.games / kScale;
    config.mode = kind.mode;
    config.players = kind.players;
    config.colour = kind.players - 1;
    config.levels = kind.levels;
    config.checkInvariants = false;  // the table's own tests hold it to them
    config.trace = &trace;
    config.gameOver = [&](const CommandLog& log, const Table& table) {
      ++games;
      commands += static_cast<long>(log.commands.size());
      const std::string played = trace.str();
      trace.str("");
      if (failed > 0) return;  // the first is enough to go on
      if (played.empty() || log.commands.empty()) {
        ADD_FAILURE() << "game " << games << " kept no trace or no commands";
        ++failed;
      } else if (const std::string why = ReplayError(log, played, table, events); !why.empty()) {
        ADD_FAILURE() << "game " << games << " (" << kind.players << " players): " << why;
        ++failed;
      }
    };
    const SimulationResult result = SimulateOnTable(random, config, Easy);
    ASSERT_TRUE(result.Ok()) << result.problems.front();
    ASSERT_EQ(result.games, config.games);
    total += config.games;
  }
  EXPECT_EQ(games, total) << "each game was told of";
  if (kScale == 1) {
    EXPECT_EQ(total, 10'000);
  }
  EXPECT_GT(commands, 100L * games);
}

}  // namespace
}  // namespace vorandel
