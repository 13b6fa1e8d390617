#pragma once

#include <cstdint>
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

inline BenchGame MakeBenchGame(uint64_t seed) {
  BenchGame game;
  std::string error;
  game.engine = Engine::Create(
      EngineConfig::Quiet(
          std::filesystem::temp_directory_path() / "vorandel-bench" / "settings.txt", seed),
      error);
  if (!game.engine) std::abort();
  game.phone = PhoneServices::Local(game.engine->GetScene());
  game.engine->Build([](Scene& s) { BuildGameScene(s); });
  game.engine->Step();
  return game;
}

}  // namespace vorandel
