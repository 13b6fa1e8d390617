#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"
#include "scene/scene_hooks.h"

namespace vorandel {

class Engine;
class Scene;

enum class ScriptResult {
  kDone,
  kBadEvent,      // an event that cannot be carried out (a tap on nothing, typing with no field)
  kOutputFailed,  // a screenshot that could not be written
  kCheckFailed,   // the game broke: a rule broken at rest, a bad text field, an exception
};

// Closes the game and opens it again on the same settings, as a player would: gives the new
// engine, and sets the hooks that RunScript was given to the new scene's.
using Restarter = std::function<Engine&()>;

// Feeds a script's events to a headless engine, one after another, in virtual time, and stops
// at the first that fails, with "line N: ..." in `error`. After each event the scene is checked
// (SceneProblem), so that every script is also a test. Without `restart` a restart line fails.
ScriptResult RunScript(Engine& engine, const std::vector<ScriptEvent>& events,
                       const SceneHooks& hooks, std::ostream& out, std::string& error,
                       const Restarter& restart = {});

// The game rests: nothing is scheduled, so no token is on its way and its rules must hold.
bool SceneRests(Scene& scene);
// What is wrong with the scene between events: a rule of the game broken while it rests, or a
// focused text field holding text it should have refused. Empty when all is well.
std::string SceneProblem(Scene& scene);

// Writes the scene's state dump as one line of JSON; false when the scene has none.
bool DumpState(const SceneHooks& hooks, std::ostream& out);

}  // namespace vorandel
