#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"
#include "scene/scene_hooks.h"

namespace vorandel {

class Engine;

enum class ScriptResult {
  kDone,
  kBadEvent,      // an event that cannot be carried out (a tap on nothing, typing with no field)
  kOutputFailed,  // a screenshot that could not be written
};

// Feeds a script's events to a headless engine, one after another, in virtual time, and stops
// at the first that fails, with "line N: ..." in `error`.
ScriptResult RunScript(Engine& engine, const std::vector<ScriptEvent>& events,
                       const SceneHooks& hooks, std::ostream& out, std::string& error);

// Writes the scene's state dump as one line of JSON; false when the scene has none.
bool DumpState(const SceneHooks& hooks, std::ostream& out);

}  // namespace vorandel
