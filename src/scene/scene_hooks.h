#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace vorandel {

class Scene;

// What the program asks of the scene it runs, beyond the scene tree itself.
struct SceneHooks {
  // The game's state as one JSON object; null while the scene has no game.
  std::function<nlohmann::json()> dumpState;
};

using SceneBuilder = std::function<SceneHooks(Scene&)>;

}  // namespace vorandel
