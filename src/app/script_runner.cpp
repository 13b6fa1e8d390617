/*
 * Plays parsed script events against a running engine and checks the scene after each one.
 * RunScript wraps RunEvents to turn an exception into a result; RunEvents steps the engine,
 * carries out one event, steps again and asks SceneProblem whether anything broke. Taps, keys and
 * text are only queued on the scene's Input, ahead of that second step. The first failure ends the
 * run with its line number in `error`. A restart event may replace the engine midway.
 */
#include "app/script_runner.h"

#include <exception>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/utf8.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"

namespace vorandel {

namespace {

// An object counts as within itself; a null `inner` gives false.
bool IsWithin(const GameObject* inner, const GameObject& outer) {
  for (; inner; inner = inner->Parent())
    if (inner == &outer) return true;
  return false;
}

// Why a tap at the centre of `target` would not reach it, or empty when it does: a panel or an
// ad drawn over it takes the tap, or nothing there takes taps. A tap that reaches the target's
// button, or a part of the target, reaches the target.
std::string WhyTapMisses(Scene& scene, GameObject& target, Vector2 point) {
  GameObject* reached = scene.GetInput().TargetAt(scene, point);
  if (!reached) return "nothing there takes the tap";
  // Both directions count: the tap may land on a label inside the target, or the target may be a
  // label inside the button that takes the tap. Only an object on neither line of parents is in
  // the way.
  if (!IsWithin(reached, target) && !IsWithin(&target, *reached))
    return "it lies under '" + reached->Path() + "', which takes the tap";
  if (const auto* button = reached->GetComponent<Button>();
      button && scene.Time() < button->acceptTapsFrom)
    return "its button takes taps only once it has been shown for a moment (wait first)";
  return {};
}

}  // namespace

bool SceneRests(Scene& scene) { return scene.GetScheduler().NextDeadline() == Scheduler::kNever; }

std::string SceneProblem(Scene& scene) {
  if (const InputField* field = scene.GetInput().Focused()) {
    const std::string& text = field->GetText();
    size_t length = 0;
    // Must come before the loop below: DecodeUtf8 gives length 0 for bytes it cannot decode, and i
    // would then never move on.
    if (!Utf8Length(text, length)) return "the focused text field holds text that is not UTF-8";
    for (size_t i = 0; i < text.size();) {
      char32_t cp = 0;
      i += DecodeUtf8(text, i, cp);
      if (IsControlCharacter(cp)) return "the focused text field holds a control character";
    }
    // Counts graphemes, not bytes, so an e with a combining accent is one character. A limit of 0
    // or less is not checked.
    const size_t count = GraphemeCount(text);
    if (field->characterLimit > 0 && count > static_cast<size_t>(field->characterLimit))
      return "the focused text field holds " + std::to_string(count) + " characters, past its " +
             std::to_string(field->characterLimit);
  }
  // The rules are checked only when nothing is scheduled, as they need not hold halfway through a
  // move. Without a game there is nothing to check.
  if (GamePlayManager::instance && SceneRests(scene)) {
    std::string broken;
    for (const std::string& rule : CheckInvariants(*GamePlayManager::instance))
      broken += (broken.empty() ? "" : "; ") + rule;
    if (!broken.empty()) return "the game rests with its rules broken: " + broken;
  }
  return {};
}

bool DumpState(const SceneHooks& hooks, std::ostream& out) {
  if (!hooks.dumpState) return false;
  out << hooks.dumpState().dump() << '\n';
  return true;
}

namespace {

// `line` is written as each event starts, so that RunScript can still name the line when a call
// throws. `current` is a pointer because a restart must point it at another engine.
ScriptResult RunEvents(Engine* current, const std::vector<ScriptEvent>& events,
                       const SceneHooks& hooks, std::ostream& out, std::string& error,
                       const Restarter& restart, int& line) {
  using Kind = ScriptEvent::Kind;
  for (const ScriptEvent& e : events) {
    line = e.line;
    Engine& engine = *current;
    Scene& scene = engine.GetScene();
    Input& input = scene.GetInput();
    const std::string at = "line " + std::to_string(e.line) + ": ";
    engine.Step();
    switch (e.kind) {
      case Kind::Tap: {
        GameObject* target = scene.Root().FindQuiet(e.text);
        if (!target) {
          error = at + "tap: no object '" + e.text + "' in the scene";
          return ScriptResult::kBadEvent;
        }
        if (!target->ActiveInHierarchy()) {
          error = at + "tap: '" + e.text + "' is not shown";
          return ScriptResult::kBadEvent;
        }
        const Vector2 point = ScreenPointOf(*target, engine.GetDevice().ScreenSize());
        if (const std::string why = WhyTapMisses(scene, *target, point); !why.empty()) {
          error = at + "tap: '" + e.text + "' cannot be tapped: " + why;
          return ScriptResult::kBadEvent;
        }
        input.QueueTap(point);
        break;
      }
      case Kind::TapAt: {
        const Size screen = engine.GetDevice().ScreenSize();
        // ParseTapAt has refused negative values, so only the far edges remain. Positions count
        // from 0: on a screen 1280 wide, 1279.5 is inside and 1280 is not.
        if (e.x >= screen.width || e.y >= screen.height) {
          error = at + "tap-at: the point lies outside the " + std::to_string(screen.width) +
                  " x " + std::to_string(screen.height) + " screen";
          return ScriptResult::kBadEvent;
        }
        input.QueueTap({static_cast<float>(e.x), static_cast<float>(e.y)});
        break;
      }
      case Kind::Back:
        input.QueueBack();
        break;
      case Kind::Key:
        input.QueueKey(e.key);
        break;
      case Kind::Type:
        if (!input.Focused()) {
          error = at + "type: no text field has the focus (tap one first)";
          return ScriptResult::kBadEvent;
        }
        input.QueueText(e.text);
        break;
      case Kind::Wait:
        engine.Advance(e.x);
        break;
      case Kind::Dice:
        // The game draws each die on the "dice" channel; these become the next two draws.
        engine.GetRandom().Script("dice", e.a);
        engine.GetRandom().Script("dice", e.b);
        break;
      case Kind::Pick:
        engine.GetRandom().Script("pick", e.a);
        break;
      case Kind::Screenshot: {
        engine.Step();
        std::string why;
        // Reported apart from a bad event, since the event could be carried out and only its file
        // could not be written.
        if (!engine.Screenshot(e.text, why)) {
          error = at + "screenshot: " + why;
          return ScriptResult::kOutputFailed;
        }
        break;
      }
      case Kind::DumpState:
        engine.Step();
        // `hooks` refers to the caller's object, so after a restart this asks the new scene,
        // provided the restarter has updated it.
        if (!DumpState(hooks, out)) {
          error = at + "dump-state: not available yet (this scene has no game state)";
          return ScriptResult::kBadEvent;
        }
        break;
      case Kind::Size:
        if (RecordingDevice* device = engine.DeviceRecord()) device->SetScreenSize({e.a, e.b});
        break;
      case Kind::Restart:
        if (!restart) {
          error = at + "restart: this run cannot close and reopen the game";
          return ScriptResult::kBadEvent;
        }
        // From here `engine`, `scene` and `input` still refer to the old engine, so the code after
        // the switch must go through `current`.
        current = &restart();
        break;
    }
    current->Step();
    if (const std::string problem = SceneProblem(current->GetScene()); !problem.empty()) {
      error = at + problem;
      return ScriptResult::kCheckFailed;
    }
  }
  return ScriptResult::kDone;
}

}  // namespace

ScriptResult RunScript(Engine& engine, const std::vector<ScriptEvent>& events,
                       const SceneHooks& hooks, std::ostream& out, std::string& error,
                       const Restarter& restart) {
  int line = 0;
  try {
    return RunEvents(&engine, events, hooks, out, error, restart, line);
  } catch (const std::exception& thrown) {
    error = "line " + std::to_string(line) + ": the game failed: " + thrown.what();
    return ScriptResult::kCheckFailed;
  }
}

}  // namespace vorandel
