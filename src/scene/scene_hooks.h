#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

namespace vorandel {

class Scene;

// What the program asks of the scene it runs, beyond the scene tree itself.
struct SceneHooks {
  // The game's state as one JSON object; null while the scene has no game.
  std::function<nlohmann::json()> dumpState;
  // Keeps the running game in `folder` (the settings' folder) and offers to continue the one
  // kept there. Not called, nothing is kept: a simulation keeps nothing.
  std::function<void(const std::filesystem::path& folder)> keepGames;
};

using SceneBuilder = std::function<SceneHooks(Scene&)>;

}  // namespace vorandel
