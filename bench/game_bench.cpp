// Game figures: whole simulated games per second, and one evaluation of the legal moves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/simulator.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/engine.h"
#include "rules/game_play_manager.h"
#include "scene/menu_driver.h"
#include "scene/game_scene.h"

namespace {

using namespace vorandel;

std::unique_ptr<Engine> MakeGameEngine() {
  std::string error;
  auto engine = Engine::Create(
      EngineConfig::Quiet(std::filesystem::temp_directory_path() / "vorandel-bench" / "settings.txt", 7), error);
  if (!engine) std::abort();
  engine->Build([](Scene& s) { BuildGameScene(s); });
  engine->Step();
  return engine;
}

// Four seats against the computer, every move checked as in the long-run tests.
void BM_SimulatedGame(benchmark::State& state) {
  auto engine = MakeGameEngine();
  SimulationConfig config;
  config.mode = PlayerModeSelection::cpu;
  config.players = 4;
  config.checkInvariants = state.range(0) != 0;
  for (auto _ : state) {
    const SimulationResult result = Simulate(*engine, config);
    if (!result.Ok()) state.SkipWithError(result.problems.front().c_str());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(config.checkInvariants ? "games, invariants checked" : "games");
}
BENCHMARK(BM_SimulatedGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Mid-game: every player has tokens on the ring, one has a wall, the store holds 3 and 4.
void BM_LegalMoveEvaluation(benchmark::State& state) {
  auto engine = MakeGameEngine();
  PlayFromMenu(PlayerModeSelection::local, 4, 0);
  engine->Step();
  GamePlayManager& game = *GamePlayManager::instance;
  const int locals[4][4] = {{10, 10, 30, -1}, {5, 22, 40, 66}, {1, 12, -1, -1}, {50, 60, 62, 71}};
  for (int p = 0; p < 4; ++p)
    for (int t = 0; t < 4; ++t) {
      TokenController& token = game.Token(p, t);
      token.tokenLocalIndex = locals[p][t];
      token.tokenGlobalIndex = locals[p][t] < 0 ? -1 : game.Player(p).PathCell(locals[p][t]);
    }
  game.wallPositionList = {game.Player(0).PathCell(10)};
  size_t moves = 0;
  for (auto _ : state) {
    game.diceStoreInList = {3, 4};
    auto result = game.GetMovebleTokenList();
    moves += result ? result->size() : 0;
    benchmark::DoNotOptimize(result);
  }
  if (moves == 0) state.SkipWithError("the position offered no moves");
}
BENCHMARK(BM_LegalMoveEvaluation);

}  // namespace
