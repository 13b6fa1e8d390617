// The table's figures: the legal moves of a busy position, one move applied, a copy of a table,
// one check of the rules that hold of every table, and one whole game on the table as
// --simulate plays it.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/simulator.h"
#include "platform/random.h"
#include "rules/table/table.h"

namespace {

using namespace vorandel;

// Mid-game, player 0 to move with 3 and 4: every player has tokens on the ring, players 0 and 1
// have walls, and each of player 0's tokens may walk either die, so that the moves are as many
// as a throw of two values gives.
constexpr const char* kBusyPosition =
    "vorandel-table 1\n"
    "rules 5 20 10 3 4 1\n"
    "players 4\n"
    "seats 0 1 2 3\n"
    "colours 0 1 2 3\n"
    "tokens0 10 10 30 52\n"
    "tokens1 5 22 40 40\n"
    "tokens2 1 12 26 60\n"
    "tokens3 3 18 33 47\n"
    "finished 0 0 0 0\n"
    "walls 10 57\n"
    "store 3 4\n"
    "dice 3 4\n"
    "turn 0\n"
    "doubles 0\n"
    "repeat 0\n"
    "broken-wall -1\n"
    "winners\n";

Table BusyTable(benchmark::State& state) {
  TableFromText read = FromText(kBusyPosition);
  if (!read.table) state.SkipWithError(read.error.c_str());
  return read.table.value_or(Table{});
}

void BM_TableLegalMoves(benchmark::State& state) {
  const Table table = BusyTable(state);
  if (LegalMoves(table).size() != 4) state.SkipWithError("the position is not the busy one");
  for (auto _ : state) {
    benchmark::DoNotOptimize(&table);
    MoveList moves = LegalMoves(table);
    benchmark::DoNotOptimize(moves);
  }
  state.SetLabel("4 tokens, 2 values each");
}
BENCHMARK(BM_TableLegalMoves);

// Token 2 walks the 3; the 4 is then left for the choice of a token. Each move is applied to a
// copy made beforehand, outside the time measured, in batches: BM_TableCopy times a copy.
void BM_TableApplyMove(benchmark::State& state) {
  const Table table = BusyTable(state);
  constexpr size_t kBatch = 1024;
  std::vector<Table> copies(kBatch, table);
  Events events;
  events.reserve(16);
  const Command choice = Choose{2, 3};
  size_t next = kBatch;
  for (auto _ : state) {
    if (next == kBatch) {
      state.PauseTiming();
      std::fill(copies.begin(), copies.end(), table);
      next = 0;
      state.ResumeTiming();
    }
    events.clear();
    if (!Apply(copies[next++], choice, events)) state.SkipWithError("the move was refused");
    benchmark::DoNotOptimize(events.data());
  }
  state.SetLabel("the move, its events, the next options");
}
BENCHMARK(BM_TableApplyMove);

void BM_TableCopy(benchmark::State& state) {
  const Table table = BusyTable(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&table);
    Table copy = table;
    benchmark::DoNotOptimize(&copy);
  }
  state.SetLabel(std::to_string(sizeof(Table)) + " bytes");
}
BENCHMARK(BM_TableCopy);

// The check the simulator runs after every command, on the busy position, where every rule
// holds.
void BM_TableCheck(benchmark::State& state) {
  const Table table = BusyTable(state);
  if (!CheckInvariants(table).empty()) state.SkipWithError("the position breaks a rule");
  for (auto _ : state) {
    benchmark::DoNotOptimize(&table);
    auto broken = CheckInvariants(table);
    benchmark::DoNotOptimize(broken);
  }
}
BENCHMARK(BM_TableCheck);

// One four-player game of friends on the table, a game after the other from seed 7, drawn as
// --simulate draws them; with and without the check of the table after every command.
void BM_TableGame(benchmark::State& state) {
  Random random(7);
  SimulationConfig config;
  config.players = 4;
  config.checkInvariants = state.range(0) != 0;
  for (auto _ : state) {
    const SimulationResult result = SimulateOnTable(random, config, ComputerLevel::Easy);
    if (!result.Ok()) state.SkipWithError(result.problems.front().c_str());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(config.checkInvariants ? "games, the table checked" : "games");
}
BENCHMARK(BM_TableGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
