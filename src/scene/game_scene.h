#pragma once

#include "scene/scene_hooks.h"

namespace vorandel {

class Scene;

// The game's scene, built in code: the board and its tiles, the four seats with their
// profiles and dice, the token template, the two-value pop-up, the managers, and their wiring.
SceneHooks BuildGameScene(Scene& scene);

}  // namespace vorandel
