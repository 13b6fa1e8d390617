#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "scene/game_scene.h"
#include "services/phone_services.h"

namespace vorandel {

// The game's scene built in a headless engine beside the desktop's stand-ins for the phone's
// services, as the program runs it.
struct BenchGame {
  std::unique_ptr<PhoneServices> phone;  // declared first, so that it goes last
  std::unique_ptr<Engine> engine;
};

// The screen the benchmarks' games are made on: VORANDEL_BENCH_SCREEN=WIDTHxHEIGHT (so that
// scripts/bench.sh draws both sides of a comparison on a phone's 1080x1920), else the engine's
// headless default.
inline Size BenchScreen() {
  int width = 0, height = 0;
  if (const char* given = std::getenv("VORANDEL_BENCH_SCREEN"))
    if (std::sscanf(given, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
      std::abort();
  return {width, height};
}

inline BenchGame MakeBenchGame(uint64_t seed) {
  BenchGame game;
  std::string error;
  EngineConfig config = EngineConfig::Quiet(
      std::filesystem::temp_directory_path() / "vorandel-bench" / "settings.txt", seed);
  config.size = BenchScreen();
  game.engine = Engine::Create(config, error);
  if (!game.engine) std::abort();
  game.phone = PhoneServices::Local(game.engine->GetScene());
  game.engine->Build([](Scene& s) { BuildGameScene(s); });
  game.engine->Step();
  return game;
}

}  // namespace vorandel
