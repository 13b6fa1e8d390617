#pragma once

#include "scene/scene_hooks.h"

namespace vorandel {

class Scene;

// A small scene that shows the engine at work: a board picture, two dice, a name field and a
// button that rolls. It stands in for the game until the game's own scene exists.
SceneHooks BuildDemoScene(Scene& scene);

}  // namespace vorandel
