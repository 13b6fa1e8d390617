// Engine figures: idle and busy frames of the game, the menu's idle frame, resuming many
// routines, drawing, and reading the language tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_game.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/language_tables.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "rules/game_play_manager.h"
#include "scene/menu_driver.h"
#include "shell/ui_manager.h"

namespace {

using namespace vorandel;

std::unique_ptr<Engine> MakeEngine() {
  std::string error;
  auto engine = Engine::Create(EngineConfig::Quiet(std::filesystem::temp_directory_path() /
                                                   "vorandel-bench" / "settings.txt"),
                               error);
  if (!engine) std::abort();
  return engine;
}

// Waits a frame at a time, for ever.
class Ticker : public Component {
 public:
  static Routine Tick(long& counter) {
    for (;;) {
      ++counter;
      co_await Wait(0);
    }
  }
};

// A four-player game waiting for the first throw: nothing moves.
BenchGame FourPlayerGame() {
  BenchGame game = MakeBenchGame(1);
  PlayFromMenu(PlayerModeSelection::local, 4, 0);
  game.engine->Step();
  return game;
}

void BM_IdleFrame(benchmark::State& state) {
  BenchGame game = FourPlayerGame();
  Scene& scene = game.engine->GetScene();
  for (auto _ : state) scene.Frame(1.0 / 60);
}
BENCHMARK(BM_IdleFrame);

// A busy frame: the first player has thrown 3 and 5 with three tokens out, which the game
// offers; their rings spin, a step each frame, while it waits for a tap.
void BM_BusyFrameTokensSpin(benchmark::State& state) {
  BenchGame bench = FourPlayerGame();
  GamePlayManager& game = *GamePlayManager::instance;
  const int locals[] = {10, 20, 30, 69};
  for (int t = 0; t < 4; ++t) {
    TokenController& token = game.Token(0, t);
    token.tokenLocalIndex = locals[t];
    token.tokenGlobalIndex = game.Player(0).PathCell(locals[t]);
  }
  game.table = game.TableAsShown();  // the rules play on the table the screen shows
  bench.engine->GetRandom().Script("dice", 3);
  bench.engine->GetRandom().Script("dice", 5);
  game.DiceObject(0).GetComponent<TapArea>()->onTap();
  bench.engine->Advance(1.2);
  int offered = 0;
  for (int t = 0; t < 4; ++t) offered += game.Token(0, t).isEligibleToRoted;
  if (offered != 3) state.SkipWithError("the throw did not offer three tokens");
  Scene& scene = bench.engine->GetScene();
  int frames = 0;
  for (auto _ : state) {
    scene.Frame(1.0 / 60);
    // A game's spin lasts seconds; millions of frames would turn the rings so far that a float
    // no longer sees a step.
    if (++frames % 1024 == 0)
      for (int t = 0; t < 3; ++t) game.Token(0, t).animChip->SetLocalRotation(0);
  }
}
BENCHMARK(BM_BusyFrameTokensSpin);

void BM_ResumeRoutines(benchmark::State& state) {
  auto engine = MakeEngine();
  long counter = 0;
  engine->Build([&](Scene& s) {
    auto& ticker = s.Root().AddChild("Ticker").AddComponent<Ticker>();
    (void)ticker;
  });
  Scene& scene = engine->GetScene();
  auto* ticker = scene.Find("Ticker")->GetComponent<Ticker>();
  for (int i = 0; i < state.range(0); ++i) ticker->StartCoroutine(Ticker::Tick(counter));
  for (auto _ : state) scene.Frame(1.0 / 60);
  state.SetItemsProcessed(counter);
}
BENCHMARK(BM_ResumeRoutines)->Arg(10)->Arg(1000)->Arg(10000);

// Both draw the whole screen each time, as after a change at the bottom of the draw list: an
// unchanged frame drawn again would only copy the backdrop.
void BM_DrawGameOffscreen(benchmark::State& state) {
  BenchGame game = FourPlayerGame();
  std::string error;
  Renderer* renderer = game.engine->GetRenderer(error);
  renderer->KeepBackdrop(false);
  renderer->Draw(game.engine->GetScene());  // fills the caches
  for (auto _ : state) renderer->Draw(game.engine->GetScene());
}
BENCHMARK(BM_DrawGameOffscreen)->Unit(benchmark::kMillisecond);

// The main menu: a full-screen background, the title art, icons and labels.
void BM_DrawMainMenuOffscreen(benchmark::State& state) {
  BenchGame game = MakeBenchGame(1);
  std::string error;
  Renderer* renderer = game.engine->GetRenderer(error);
  renderer->KeepBackdrop(false);
  renderer->Draw(game.engine->GetScene());
  for (auto _ : state) renderer->Draw(game.engine->GetScene());
}
BENCHMARK(BM_DrawMainMenuOffscreen)->Unit(benchmark::kMillisecond);

// A headless screenshot of the main menu: drawn (the backdrop already holds it all) and written
// to a PNG file.
void BM_ScreenshotMainMenu(benchmark::State& state) {
  BenchGame game = MakeBenchGame(1);
  const auto file = std::filesystem::temp_directory_path() / "vorandel-bench-menu.png";
  std::string error;
  for (auto _ : state)
    if (!game.engine->Screenshot(file, error)) std::abort();
  std::filesystem::remove(file);
}
BENCHMARK(BM_ScreenshotMainMenu)->Unit(benchmark::kMillisecond);

// A frame while a token walks, on a 1080 x 1920 screen: one token moves a little each frame, as
// its walk moves it. Arg 1 draws over the backdrop of what stays still, arg 0 draws it all.
void BM_DrawTokenWalkOffscreen(benchmark::State& state) {
  std::string error;
  EngineConfig config = EngineConfig::Quiet(std::filesystem::temp_directory_path() /
                                            "vorandel-bench" / "settings.txt");
  config.size = {1080, 1920};
  BenchGame game;
  game.engine = Engine::Create(config, error);
  if (!game.engine) std::abort();
  game.phone = PhoneServices::Local(game.engine->GetScene());
  game.engine->Build([](Scene& s) { BuildGameScene(s); });
  game.engine->Step();
  PlayFromMenu(PlayerModeSelection::local, 4, 0);
  game.engine->Step();
  Renderer* renderer = game.engine->GetRenderer(error);
  renderer->KeepBackdrop(state.range(0) != 0);
  Scene& scene = game.engine->GetScene();
  GameObject& token = GamePlayManager::instance->TokenObject(0, 0);
  const Vector3 from = token.LocalPosition();
  renderer->Draw(scene);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 60;
    token.SetLocalPosition(from + Vector3{0.02f * static_cast<float>(step), 0.01f, 0});
    renderer->Draw(scene);
  }
}
BENCHMARK(BM_DrawTokenWalkOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An idle frame on the main menu, where the coin counter looks at the settings every frame.
void BM_IdleMenuFrame(benchmark::State& state) {
  BenchGame game = MakeBenchGame(1);
  Scene& scene = game.engine->GetScene();
  for (auto _ : state) scene.Frame(1.0 / 60);
}
BENCHMARK(BM_IdleMenuFrame);

// Finding and reading every language table the game ships, as each build of the scene does.
void BM_FindLanguageTables(benchmark::State& state) {
  const auto engine = MakeEngine();
  const std::filesystem::path folder = engine->GetScene().AssetPath("strings");
  for (auto _ : state)
    benchmark::DoNotOptimize(FindLanguageTables(folder, kGameLanguage, engine->GetLog()));
}
BENCHMARK(BM_FindLanguageTables)->Unit(benchmark::kMicrosecond);

}  // namespace
