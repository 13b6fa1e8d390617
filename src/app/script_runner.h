#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"
#include "scene/scene_hooks.h"

namespace vorandel {

class Engine;

// Feeds a script's events to a headless engine, one after another, in virtual time.
// Gives false with "line N: ..." in `error` at the first event that cannot be carried out.
bool RunScript(Engine& engine, const std::vector<ScriptEvent>& events, const SceneHooks& hooks,
               std::ostream& out, std::string& error);

// Writes the scene's state dump as one line of JSON; false when the scene has none.
bool DumpState(const SceneHooks& hooks, std::ostream& out);

}  // namespace vorandel
