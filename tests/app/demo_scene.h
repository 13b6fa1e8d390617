#pragma once

#include "scene/scene_hooks.h"

namespace vorandel {

class Scene;

// A small scene on which tests try the engine's input: a board picture, two dice, a name field
// and a button that rolls.
SceneHooks BuildDemoScene(Scene& scene);

}  // namespace vorandel
