/*
 * Queued input waits in one list until Dispatch delivers it in arrival order. A tap is tested
 * against the UI first, and against world tap areas only when no UI lies under it. A key other
 * than Escape goes to the focused text field, else to the topmost registered dialog, and what the
 * dialog leaves is recorded for the game. Focus is shared state, so one event can change where the
 * next in the same batch goes. EndFrame must follow Dispatch, or the recorded keys and back press
 * would be seen again in the next frame.
 */
#include "platform/input.h"

#include <algorithm>
#include <tuple>

#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/key_focus.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace vorandel {

// Dispatch reads only the fields that belong to the event's kind; the rest, such as Key::Enter
// here, just fill the aggregate.
void Input::QueueTap(Vector2 pixel) {
  events_.push_back({Event::Kind::Tap, pixel, {}, Key::Enter, 0});
}
void Input::QueueBack() { events_.push_back({Event::Kind::Back, {}, {}, Key::Enter, 0}); }
void Input::QueueText(std::string utf8) {
  events_.push_back({Event::Kind::Text, {}, std::move(utf8), Key::Enter, 0});
}
void Input::QueueKey(Key key) { events_.push_back({Event::Kind::Key, {}, {}, key, 0}); }
void Input::QueueScroll(Vector2 pixel, float dyPixels) {
  events_.push_back({Event::Kind::Scroll, pixel, {}, Key::Enter, dyPixels});
}

// The new focus is stored before either field refreshes, so a refresh that asks Focused() gets the
// new answer.
void Input::Focus(InputField* field) {
  if (field == focused_) return;
  InputField* old = std::exchange(focused_, field);
  if (old && !old->Object().IsDestroyed()) old->Refresh();
  if (field) field->Refresh();
}

namespace {

struct UiHit {
  GameObject* object = nullptr;  // the topmost UI element under the point
  Button* button = nullptr;
  InputField* field = nullptr;
  ScrollView* scroll = nullptr;
};

struct Clip {
  bool active = false;
  UiPlacement viewport;
};

// Takes the pixel back into the element's own space, so the test also holds for a rotated or
// scaled element.
bool Inside(const UiPlacement& p, Vector2 pixel) {
  return p.valid && p.rect.Contains(p.toScreen.Inverse().Apply(pixel));
}

// Walks a canvas in drawing order; the last element hit is the topmost.
void HitWalk(GameObject& object, Vector2 pixel, Size screen, Clip clip, UiHit& hit) {
  if (!object.ActiveSelf()) return;
  const UiPlacement place = PlaceUi(object, screen.width, screen.height);
  // Outside the viewport only this object's own elements are skipped; its children are still
  // walked under the same clip.
  const bool clipped = clip.active && !Inside(clip.viewport, pixel);
  if (!clipped)
    for (auto& c : object.Components()) {
      auto* e = dynamic_cast<UiElement*>(c.get());
      if (e && e->raycastTarget && e->Enabled() && Inside(place, pixel)) {
        hit.object = &object;
        break;
      }
    }
  for (auto& child : object.Children()) {
    Clip inner = clip;
    // The clip starts at the viewport child and holds for its subtree; the scroll view's other
    // children keep the outer clip.
    if (auto* sv = object.GetComponent<ScrollView>(); sv && sv->viewport == child.get()) {
      inner.active = true;
      inner.viewport = PlaceUi(*child, screen.width, screen.height);
    }
    HitWalk(*child, pixel, screen, inner, hit);
  }
}

// One hit is carried through the canvases, so a later canvas overrides an earlier one. At most one
// handler is set: for a label inside a button inside a scroll view, `object` is the label,
// `button` is set and `scroll` stays null.
UiHit HitUi(Scene& scene, Vector2 pixel, Size screen) {
  UiHit hit;
  for (GameObject* canvas : CanvasesInDrawOrder(scene.Root()))
    HitWalk(*canvas, pixel, screen, {}, hit);
  // The tap goes to the nearest element above the hit that handles it.
  for (GameObject* o = hit.object; o; o = o->Parent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->Enabled()) {
      hit.button = b;
      break;
    }
    if (auto* f = o->GetComponent<InputField>(); f && f->Enabled()) {
      hit.field = f;
      break;
    }
    if (auto* s = o->GetComponent<ScrollView>(); s && s->Enabled()) {
      hit.scroll = s;
      break;
    }
  }
  return hit;
}

TapArea* HitWorld(Scene& scene, Vector2 pixel, Size screen) {
  const Vector2 world =
      WorldCamera::WorldToScreen(screen.width, screen.height).Inverse().Apply(pixel);
  // Areas compare by sorting layer first, then by order: layer 2, order 0 beats layer 1, order 9.
  // An area without a handler can win too, and the tap then does nothing.
  TapArea* best = nullptr;
  auto walk = [&](GameObject& o, auto& self) -> void {
    if (!o.ActiveSelf() || o.GetComponent<Canvas>()) return;
    for (auto& c : o.Components()) {
      auto* area = dynamic_cast<TapArea*>(c.get());
      if (!area || !area->Enabled() || !area->Contains(world)) continue;
      // Later in the tree wins a tie: it is drawn on top.
      if (!best ||
          std::pair(scene.SortingLayerIndex(area->sortingLayerName), area->sortingOrder) >=
              std::pair(scene.SortingLayerIndex(best->sortingLayerName), best->sortingOrder))
        best = area;
    }
    for (auto& child : o.Children()) self(*child, self);
  };
  walk(scene.Root(), walk);
  return best;
}

// Scrolls the nearest scroll view above the UI element at `pixel` by `dyPixels`.
void ScrollAt(Scene& scene, Vector2 pixel, float dyPixels) {
  const Size screen = scene.GetServices().device.ScreenSize();
  const UiHit hit = HitUi(scene, pixel, screen);
  // Climbs again instead of using hit.scroll, which stays null when a button or field inside the
  // list is found first.
  for (GameObject* o = hit.object; o; o = o->Parent())
    if (auto* sv = o->GetComponent<ScrollView>()) {
      // Screen pixels become canvas units: at a scale of 2, a drag of 30 pixels scrolls by 15.
      sv->ScrollBy(dyPixels / Canvas::ScaleFor(screen.width, screen.height));
      return;
    }
}

}  // namespace

bool Input::UiAt(Scene& scene, Vector2 pixel) const {
  return HitUi(scene, pixel, scene.GetServices().device.ScreenSize()).object != nullptr;
}

// Must choose as DeliverTap does: KeyFocus::TakeKey compares the result with its button's object
// to learn whether something covers it.
GameObject* Input::TargetAt(Scene& scene, Vector2 pixel) const {
  const Size screen = scene.GetServices().device.ScreenSize();
  if (UiHit hit = HitUi(scene, pixel, screen); hit.object) {
    if (hit.button) return &hit.button->Object();
    if (hit.field) return &hit.field->Object();
    return hit.object;
  }
  TapArea* area = HitWorld(scene, pixel, screen);
  return area ? &area->Object() : nullptr;
}

void Input::DeliverTap(Scene& scene, Vector2 pixel) {
  const Size screen = scene.GetServices().device.ScreenSize();
  const UiHit hit = HitUi(scene, pixel, screen);
  if (hit.field) {
    Focus(hit.field);
    return;
  }
  // Focus is dropped before the click, so a handler that focuses a field is not undone.
  Focus(nullptr);
  if (hit.button) {
    // A tap that comes too early is dropped, not passed on to the world.
    if (scene.Time() >= hit.button->acceptTapsFrom) hit.button->Click();
    return;
  }
  if (hit.object) return;  // UI that takes no taps still keeps them from the world
  if (TapArea* area = HitWorld(scene, pixel, screen); area && area->onTap) {
    // Runs a copy, so the callable stays alive even if the handler replaces onTap or destroys the
    // area.
    auto handler = area->onTap;
    handler();
  }
}

void Input::DeliverBack() {
  if (!(backInterceptor && backInterceptor())) backDown_ = true;
}

void Input::DeliverKey(Key key) {
  keyboardInUse_ = true;
  if (key == Key::Escape) {
    DeliverBack();
    return;
  }
  // Every key stops here while a field has the focus, even one it ignores; the Enter that ends the
  // focus does not also click a dialog's button.
  if (focused_) {
    if (key == Key::Backspace) focused_->Backspace();
    if (key == Key::Enter) Focus(nullptr);
    if (key == Key::Tab || key == Key::BackTab) FocusNextField(key == Key::Tab ? 1 : -1);
    return;
  }
  if (KeyFocus* dialog = TopKeyFocus(); dialog && dialog->TakeKey(key)) return;
  keysDown_.push_back(key);
}

void Input::Dispatch(Scene& scene) {
  // Handlers may queue more input; that waits for the next frame.
  std::vector<Event> events = std::move(events_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before handlers
  // queue into it.
  events_.clear();
  for (Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Tap:
        // Cleared before delivery, so a dialog opened by this tap comes up without a ring.
        keyboardInUse_ = false;
        DeliverTap(scene, e.pixel);
        break;
      case Event::Kind::Back:
        DeliverBack();
        break;
      case Event::Kind::Text:
        if (focused_) focused_->Insert(e.text);
        break;
      case Event::Kind::Key:
        DeliverKey(e.key);
        break;
      case Event::Kind::Scroll:
        keyboardInUse_ = false;
        ScrollAt(scene, e.pixel, e.dy);
        break;
    }
  }
  // Only input moves the ring: a dialog shown or hidden places it as it comes and goes.
  if (!events.empty()) RefreshKeyFocus();
}

void Input::AddKeyFocus(KeyFocus& dialog) {
  if (std::find(dialogs_.begin(), dialogs_.end(), &dialog) == dialogs_.end())
    dialogs_.push_back(&dialog);
}

// Removing an absent dialog does nothing, so OnDisable and OnDestroy can both call this.
void Input::RemoveKeyFocus(KeyFocus& dialog) { std::erase(dialogs_, &dialog); }

namespace {

// Where an object is drawn among the UI: its canvas's sorting order, then its place in the tree
// (canvases of one order draw in tree order, and so do the elements of one canvas).
struct DrawRank {
  int order = 0;
  std::vector<size_t> path;  // the child index at each step from the root
};

// Paths compare step by step, and a longer path beats its own prefix: {2,0} is above {1,5}, and a
// child {1,3} is above its parent {1}.
bool DrawnAbove(const DrawRank& a, const DrawRank& b) {
  return std::tie(a.order, a.path) > std::tie(b.order, b.path);
}

DrawRank RankOf(const GameObject& object) {
  DrawRank rank;
  // Climbs from the object, so each index goes in at the front: the third child of the root's
  // second child gets {1,2}. With nested canvases, the outermost one below the root sets the
  // order, as it is written last.
  for (const GameObject* o = &object; o->Parent(); o = o->Parent()) {
    if (const auto* canvas = o->GetComponent<Canvas>()) rank.order = canvas->sortingOrder;
    const auto& siblings = o->Parent()->Children();
    for (size_t k = 0; k < siblings.size(); ++k)
      if (siblings[k].get() == o) rank.path.insert(rank.path.begin(), k);
  }
  return rank;
}

}  // namespace

KeyFocus* Input::TopKeyFocus() const {
  KeyFocus* top = nullptr;
  DrawRank topRank;
  for (KeyFocus* dialog : dialogs_) {
    if (!dialog->IsActiveAndEnabled()) continue;
    DrawRank rank = RankOf(dialog->Object());
    if (!top || DrawnAbove(rank, topRank)) top = dialog, topRank = std::move(rank);
  }
  return top;
}

void Input::RefreshKeyFocus() {
  if (dialogs_.empty()) return;
  // With no ringed dialog, the loop below hides every ring.
  const KeyFocus* ringed = keyboardInUse_ ? TopKeyFocus() : nullptr;
  for (KeyFocus* dialog : dialogs_) dialog->ShowRing(ringed != nullptr && dialog == ringed);
}

// Needs a focused field: DeliverKey checks that first. Without a canvas above the field, the climb
// ends at the root and the whole scene is searched.
void Input::FocusNextField(int step) {
  // The fields of the focused one's canvas, in tree order: the order they stand in on screen.
  GameObject* canvas = &focused_->Object();
  while (canvas->Parent() && !canvas->GetComponent<Canvas>()) canvas = canvas->Parent();
  std::vector<InputField*> fields;
  auto collect = [&](GameObject& o, auto& self) -> void {
    if (!o.ActiveSelf()) return;
    if (auto* f = o.GetComponent<InputField>(); f && f->IsActiveAndEnabled()) fields.push_back(f);
    for (auto& child : o.Children()) self(*child, self);
  };
  collect(*canvas, collect);
  const auto at = std::find(fields.begin(), fields.end(), focused_);
  // A focused field that is hidden or disabled was not collected; the focus then stays put.
  if (at == fields.end()) return;
  const int n = static_cast<int>(fields.size());
  // C++ keeps the sign in %, hence the second round: from field 0 of 3 with step -1, -1 % 3 is -1,
  // plus 3 is 2, the last field.
  const int next = ((static_cast<int>(at - fields.begin()) + step) % n + n) % n;
  Focus(fields[static_cast<size_t>(next)]);
}

Vector2 ScreenPointOf(const GameObject& object, Size screen) {
  if (UiPlacement p = PlaceUi(object, screen.width, screen.height); p.valid) {
    const Vector2 centre{(p.rect.min.x + p.rect.max.x) / 2, (p.rect.min.y + p.rect.max.y) / 2};
    return p.toScreen.Apply(centre);
  }
  Vector2 local{};
  // The offset is in the object's own space, so it passes through the world matrix before the
  // camera's.
  if (const auto* area = object.GetComponent<TapArea>()) local = area->offset;
  const Vector2 world = object.WorldMatrix().Apply(local);
  return WorldCamera::WorldToScreen(screen.width, screen.height).Apply(world);
}

}  // namespace vorandel
