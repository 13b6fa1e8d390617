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
  // A script may drive a scene without a game (a test's own scene): then no rules to check.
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

// A tap queued at the centre of the object at `path`; or why it cannot be.
std::string QueueTapOn(Engine& engine, const std::string& path) {
  Scene& scene = engine.GetScene();
  GameObject* target = scene.Root().FindQuiet(path);
  if (!target) return "tap: no object '" + path + "' in the scene";
  if (!target->ActiveInHierarchy()) return "tap: '" + path + "' is not shown";
  const Vector2 point = ScreenPointOf(*target, engine.GetDevice().ScreenSize());
  if (const std::string why = WhyTapMisses(scene, *target, point); !why.empty())
    return "tap: '" + path + "' cannot be tapped: " + why;
  scene.GetInput().QueueTap(point);
  return {};
}

// A tap queued at a point of the screen, in pixels; or why it cannot be.
std::string QueueTapAt(Engine& engine, double x, double y) {
  const Size screen = engine.GetDevice().ScreenSize();
  if (x >= screen.width || y >= screen.height)
    return "tap-at: the point lies outside the " + std::to_string(screen.width) + " x " +
           std::to_string(screen.height) + " screen";
  engine.GetScene().GetInput().QueueTap({static_cast<float>(x), static_cast<float>(y)});
  return {};
}

// Carries out one event: kDone, or the result the script stops with and, in `why`, the reason
// (an event that cannot be carried out is a bad one). A restart leaves `current` on the game it
// opens.
ScriptResult RunEvent(Engine*& current, const ScriptEvent& e, const SceneHooks& hooks,
                      std::ostream& out, const Restarter& restart, std::string& why) {
  using Kind = ScriptEvent::Kind;
  Engine& engine = *current;
  Input& input = engine.GetScene().GetInput();
  switch (e.kind) {
    case Kind::Tap:
      why = QueueTapOn(engine, e.text);
      break;
    case Kind::TapAt:
      why = QueueTapAt(engine, e.x, e.y);
      break;
    case Kind::Back:
      input.QueueBack();
      break;
    case Kind::Key:
      input.QueueKey(e.key);
      break;
    case Kind::Type:
      if (input.Focused())
        input.QueueText(e.text);
      else
        why = "type: no text field has the focus (tap one first)";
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
      std::string problem;
      if (!engine.Screenshot(e.text, problem)) {
        why = "screenshot: " + problem;
        return ScriptResult::kOutputFailed;
      }
      break;
    }
    case Kind::DumpState:
      engine.Step();
      if (!DumpState(hooks, out))
        why = "dump-state: not available yet (this scene has no game state)";
      break;
    case Kind::Size:
      if (RecordingDevice* device = engine.DeviceRecord()) device->SetScreenSize({e.a, e.b});
      break;
    case Kind::Restart:
      if (restart)
        current = &restart();
      else
        why = "restart: this run cannot close and reopen the game";
      break;
  }
  return why.empty() ? ScriptResult::kDone : ScriptResult::kBadEvent;
}

// The events in turn, each followed by a look at the scene; `line` is the event's as it runs.
ScriptResult RunEvents(Engine* current, const std::vector<ScriptEvent>& events,
                       const SceneHooks& hooks, std::ostream& out, std::string& error,
                       const Restarter& restart, int& line) {
  for (const ScriptEvent& e : events) {
    line = e.line;
    const std::string at = "line " + std::to_string(e.line) + ": ";
    current->Step();
    std::string why;
    if (const ScriptResult result = RunEvent(current, e, hooks, out, restart, why);
        result != ScriptResult::kDone) {
      error = at + why;
      return result;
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
