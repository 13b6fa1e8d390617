#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include "app/script.h"
#include "app/script_runner.h"
#include "platform/device.h"
#include "scene/scene_hooks.h"

namespace vorandel {

class Engine;
class Scene;

// Chooses random events for the scene as it stands, each one a script line could hold: mostly
// taps on what can be tapped now, so that play goes deep (games started, played and won, the
// menus, settings, statistics, help, ads), and among them anything else a player or a phone
// does: taps anywhere, the back key, keys, typing of any bytes, resizes, waits short and long,
// and closing and reopening the game (always once the game has quit itself). Now and then, in a
// game, it keeps to play for a long stretch (the board's dice and tokens, the pop-up, the playing
// keys, waits), so that games go on to their end instead of being left within a few hundred events.
// Its numbers come from its own generator, so that the game's draws stay as the seed makes them.
class Monkey {
 public:
  explicit Monkey(uint64_t seed);

  ScriptEvent Next(Engine& engine);

 private:
  int Below(int n);  // 0 to n - 1
  bool OneIn(int n) { return Below(n) == 0; }
  ScriptEvent TapAnywhere(Size screen);
  // A tap on something tappable; `inPlay`: only on what plays the game on.
  ScriptEvent TapSomethingTappable(Scene& scene, Size screen, bool inPlay);
  ScriptEvent Wait();
  ScriptEvent PlayOn(Scene& scene, Size screen);
  std::string Text();
  Size ScreenShape(bool extremeAllowed);

  std::mt19937_64 random_;
  bool playing_ = false;  // in a stretch of play
  int extremeFor_ = 0;    // events left before an extreme screen shape becomes a phone's again
};

struct MonkeyRun {
  uint64_t seed = 0;
  int events = 0;
  std::filesystem::path scriptFile;  // the events so far, written as they happen
  bool keepScript = false;           // else removed when the run passes
  std::string replay;                // the command line that plays the script again
};

// Plays `run.events` monkey events on the game, checking the scene after each (SceneProblem).
// Ends with a one-line summary on `out` and 0; on a failure, says which event failed and how to
// replay the script, and gives 1.
int RunMonkey(Engine& engine, const SceneHooks& hooks, const Restarter& restart,
              const MonkeyRun& run, std::ostream& out, std::ostream& err);

}  // namespace vorandel
