#include "app/script_runner.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace vorandel {

namespace {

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
  if (!IsWithin(reached, target) && !IsWithin(&target, *reached))
    return "it lies under '" + reached->Path() + "', which takes the tap";
  if (const auto* button = reached->GetComponent<Button>();
      button && scene.Time() < button->acceptTapsFrom)
    return "its button takes taps only once it has been shown for a moment (wait first)";
  return {};
}

}  // namespace

bool DumpState(const SceneHooks& hooks, std::ostream& out) {
  if (!hooks.dumpState) return false;
  out << hooks.dumpState().dump() << '\n';
  return true;
}

ScriptResult RunScript(Engine& engine, const std::vector<ScriptEvent>& events,
                       const SceneHooks& hooks, std::ostream& out, std::string& error) {
  Scene& scene = engine.GetScene();
  Input& input = scene.GetInput();
  using Kind = ScriptEvent::Kind;
  for (const ScriptEvent& e : events) {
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
        if (!engine.Screenshot(e.text, why)) {
          error = at + "screenshot: " + why;
          return ScriptResult::kOutputFailed;
        }
        break;
      }
      case Kind::DumpState:
        engine.Step();
        if (!DumpState(hooks, out)) {
          error = at + "dump-state: not available yet (this scene has no game state)";
          return ScriptResult::kBadEvent;
        }
        break;
    }
    engine.Step();
  }
  return ScriptResult::kDone;
}

}  // namespace vorandel
