// Game figures: whole simulated games per second, one evaluation of the legal moves, a token's
// drawing on a move, one check of the invariants and one Hard computer decision.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/simulator.h"
#include "bench_game.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "rules/computer_levels.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"
#include "scene/menu_driver.h"

namespace {

using namespace vorandel;

// Four seats against the computer, every move checked as in the long-run tests.
void BM_SimulatedGame(benchmark::State& state) {
  BenchGame game = MakeBenchGame(7);
  SimulationConfig config;
  config.mode = PlayerModeSelection::cpu;
  config.players = 4;
  config.checkInvariants = state.range(0) != 0;
  for (auto _ : state) {
    const SimulationResult result = Simulate(*game.engine, config);
    if (!result.Ok()) state.SkipWithError(result.problems.front().c_str());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(config.checkInvariants ? "games, invariants checked" : "games");
}
BENCHMARK(BM_SimulatedGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Mid-game: every player has tokens on the ring, one has a wall, the store holds 3 and 4.
// Lays the position out on a four-player game in `bench`.
GamePlayManager& MidGame(BenchGame& bench) {
  bench = MakeBenchGame(7);
  PlayFromMenu(PlayerModeSelection::local, 4, 0);
  bench.engine->Step();
  GamePlayManager& game = *GamePlayManager::instance;
  const int locals[4][4] = {{10, 10, 30, -1}, {5, 22, 40, 66}, {1, 12, -1, -1}, {50, 60, 62, 71}};
  for (int p = 0; p < 4; ++p)
    for (int t = 0; t < 4; ++t) {
      TokenController& token = game.Token(p, t);
      token.tokenLocalIndex = locals[p][t];
      token.tokenGlobalIndex = locals[p][t] < 0 ? -1 : game.Player(p).PathCell(locals[p][t]);
    }
  game.wallPositionList = {game.Player(0).PathCell(10)};
  game.diceStoreInList = {3, 4};
  game.table = game.TableAsShown();  // the rules play on the table the screen shows
  return game;
}

// One evaluation of the moves in the mid-game position.
void BM_LegalMoveEvaluation(benchmark::State& state) {
  BenchGame bench;
  GamePlayManager& game = MidGame(bench);
  size_t moves = 0;
  for (auto _ : state) {
    auto result = game.GetMovebleTokenList();
    moves += result ? result->size() : 0;
    benchmark::DoNotOptimize(result);
  }
  if (moves == 0) state.SkipWithError("the position offered no moves");
}
BENCHMARK(BM_LegalMoveEvaluation);

// What a move does to a token's drawing: the values written on it when offered, cleared when
// the move starts, and its layer switched to moving and back.
void BM_TokenLabelAndLayer(benchmark::State& state) {
  BenchGame bench = MakeBenchGame(7);
  PlayFromMenu(PlayerModeSelection::local, 4, 0);
  bench.engine->Step();
  TokenController& token = GamePlayManager::instance->Token(0, 0);
  const ValueList offered{3, 4};
  for (auto _ : state) {
    token.SetDiceValue(offered);
    token.ClearTextOnToken();
    token.SetTokenLayerToMoving();
    token.SetTokenLayerToNormal();
  }
}
BENCHMARK(BM_TokenLabelAndLayer);

// The checker of a resting game, as the simulator runs it at every turn, every set of options and
// every game's end; on the mid-game position above, where every rule holds.
void BM_InvariantCheck(benchmark::State& state) {
  BenchGame bench;
  GamePlayManager& game = MidGame(bench);
  if (!CheckInvariants(game).empty()) state.SkipWithError("the position breaks a rule");
  for (auto _ : state) {
    auto broken = CheckInvariants(game);
    benchmark::DoNotOptimize(broken);
  }
}
BENCHMARK(BM_InvariantCheck);

// One Hard decision on a busy mid-game position: every player has tokens on the ring, two
// have walls, threats stand all round, and each of the mover's four tokens may use both dice
// (the two of its wall alike), so it makes each of those moves on a copy of the table and,
// after each, the moves that the other die leaves.
void BM_HardDecision(benchmark::State& state) {
  const int seats[] = {0, 1, 2, 3};
  Table table = NewTable(seats, seats);
  const int locals[4][4] = {{10, 10, 30, 52}, {5, 22, 40, 40}, {1, 12, 26, 60}, {3, 18, 33, 47}};
  for (size_t p = 0; p < 4; ++p)
    for (size_t t = 0; t < 4; ++t) table.local[p][t] = locals[p][t];
  table.walls = {table.Cell(0, 10), table.Cell(1, 40)};
  table.turn = 0;
  table.dice = {3, 4};
  table.store = {3, 4};
  const MoveList moves = LegalMoves(table);
  if (moves.size() != 4 || !CheckInvariants(table).empty())
    state.SkipWithError("the position is not the busy one");
  for (auto _ : state) {
    ChosenMove chosen = ChooseMove(ComputerLevel::Hard, table, moves);
    benchmark::DoNotOptimize(chosen);
  }
  state.SetLabel("one Hard move chosen");
}
BENCHMARK(BM_HardDecision);

}  // namespace
