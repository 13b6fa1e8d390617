#include "platform/scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/component.h"
#include "platform/device.h"
#include "platform/log.h"

namespace vorandel {

Scene::Scene(Services services)
    : services_(std::move(services)), root_(std::make_unique<GameObject>("", *this)) {}

Scene::~Scene() {
  if (auto tearDown = std::move(onTearDown)) tearDown();
  scheduler_.Clear();
  input_.Focus(nullptr);
  FlushDestroyed();
  // Every component hears OnDestroy, so static instances never outlive their scene.
  auto destroyAll = [](GameObject& object, auto& self) -> void {
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      c.dead_ = true;
      NotifyDestroyed(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) self(*object.children_[i], self);
  };
  destroyAll(*root_, destroyAll);
  FlushDestroyed();    // whatever OnDestroy destroyed in turn
  scheduler_.Clear();  // and whatever it started, while its owners are still there
}

void Scene::NotifyDestroyed(Component& c) {
  if (c.destroyCalled_) return;
  c.destroyCalled_ = true;
  c.OnDestroy();
}

void* Scene::Provided(const std::type_info& type) const {
  if (auto it = provided_.find(type); it != provided_.end()) return it->second;
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  services_.log.Error(std::string("the scene has no ") + (status == 0 ? name.get() : type.name()) +
                      "; nothing provided one");
  return nullptr;
}

void Scene::SetSortingLayers(std::vector<std::string> layersAboveDefault) {
  sortingLayers_ = {"Default"};
  for (std::string& layer : layersAboveDefault) sortingLayers_.push_back(std::move(layer));
  MarkChanged();
}

int Scene::SortingLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < sortingLayers_.size(); ++i)
    if (sortingLayers_[i] == name) return static_cast<int>(i);
  return 0;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  auto search = [&](const GameObject& object, auto& self) -> GameObject* {
    if (!object.ActiveSelf()) return nullptr;
    if (object.Tag() == tag) return const_cast<GameObject*>(&object);
    for (auto& c : object.Children())
      if (GameObject* found = self(*c, self)) return found;
    return nullptr;
  };
  return search(*root_, search);
}

void Scene::FinishBuild() {
  if (built_) return;
  built_ = true;
  Awaken(*root_);
}

GameObject& Scene::Instantiate(const Template& make, GameObject& parent, Vector3 localPosition) {
  ++building_;
  GameObject& object = make(parent);
  --building_;
  object.SetLocalPosition(localPosition);
  if (built_ && building_ == 0 && object.ActiveInHierarchy()) Awaken(object);
  return object;
}

void Scene::OnComponentAdded(Component& c) {
  c.order_ = componentsMade_++;
  if (c.object_->IsDestroyed()) {  // freed with its object at the end of the frame
    c.dead_ = true;
    ++deadComponents_;
    return;
  }
  MarkChanged();
  if (built_ && building_ == 0 && c.object_->ActiveInHierarchy()) Awaken(*c.object_);
}

void Scene::OnActiveChanged(GameObject& object, bool nowActive) {
  if (nowActive) {
    if (built_ && building_ == 0) {
      Awaken(object);
    } else if (built_) {
      NoteReadyIn(object);  // shown inside a template: what woke before may start
    }
  } else {
    Deactivate(object);
  }
}

void Scene::SetEnabled(Component& c, bool enabled) {
  c.enabled_ = enabled;
  MarkChanged();
  if (!c.awoken_ || c.dead_ || !c.object_->ActiveInHierarchy()) return;
  if (enabled && !c.enabledCalled_) {
    CallOnEnable(c);
  } else if (!enabled && c.enabledCalled_) {
    CallOnDisable(c);
  }
  if (enabled) NoteReady(c);
}

// Only a component that asked for its step can enter or leave the list of those updated.
void Scene::CallOnEnable(Component& c) {
  c.enabledCalled_ = true;
  if (c.updating_) RefreshUpdating(c);
  c.OnEnable();
}

void Scene::CallOnDisable(Component& c) {
  c.enabledCalled_ = false;
  if (c.updating_) RefreshUpdating(c);
  c.OnDisable();
}

void Scene::RefreshUpdating(Component& c) {
  const bool listed = c.updating_ && c.enabledCalled_;
  if (listed == c.listedToUpdate_) return;
  c.listedToUpdate_ = listed;
  auto at = std::lower_bound(updaters_.begin(), updaters_.end(), c.order_,
                             [](const Component* u, uint64_t order) { return u->order_ < order; });
  if (listed) {
    updaters_.insert(at, &c);
  } else {
    updaters_.erase(at);
  }
}

bool Scene::ReadyToStart(const Component& c) {
  return c.awoken_ && !c.started_ && c.IsActiveAndEnabled();
}

void Scene::NoteReady(Component& c) {
  if (c.listedToStart_ || !ReadyToStart(c)) return;
  c.listedToStart_ = true;
  readyToStart_.push_back(&c);
}

void Scene::NoteReadyIn(GameObject& object) {
  if (!object.ActiveInHierarchy()) return;
  for (auto& c : object.components_) NoteReady(*c);
  for (auto& child : object.children_) NoteReadyIn(*child);
}

void Scene::Awaken(GameObject& object) {
  if (!object.ActiveInHierarchy()) return;
  // Indices, not iterators: an Awake may add components or children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->dead_ || !object.ActiveInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      unstarted_.push_back(c);
      c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && object.ActiveInHierarchy()) CallOnEnable(*c);
    NoteReady(*c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) Awaken(*object.children_[i]);
}

void Scene::Deactivate(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->dead_) continue;
    // Hiding an object ends the routines of its components, as destroying it does.
    scheduler_.StopAll(*c);
    if (c->enabledCalled_) CallOnDisable(*c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i)
    if (object.children_[i]->ActiveSelf()) Deactivate(*object.children_[i]);
}

void Scene::CancelSubtree(GameObject& object) {
  for (auto& owned : object.components_) {
    Component& c = *owned;
    if (c.dead_) continue;
    if (c.enabledCalled_) CallOnDisable(c);
    scheduler_.CancelOwnedBy(c);
    c.dead_ = true;
    ++deadComponents_;
  }
  scheduler_.StopTween(object);
  object.destroyed_ = true;
  for (auto& child : object.children_) CancelSubtree(*child);
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_ || &object == root_.get() || !object.parent_) return;
  CancelSubtree(object);
  graveyard_.push_back(object.parent_->DetachChild(object));
  object.RefreshShown();
  MarkChanged();
}

void Scene::FlushDestroyed() {
  while (!graveyard_.empty()) {
    std::vector<std::unique_ptr<GameObject>> batch = std::move(graveyard_);
    graveyard_.clear();
    auto notify = [](GameObject& object, auto& self) -> void {
      for (size_t i = 0; i < object.components_.size(); ++i)
        NotifyDestroyed(*object.components_[i]);
      for (auto& child : object.children_) self(*child, self);
    };
    for (auto& g : batch) notify(*g, notify);
    if (deadComponents_ > 0) {
      std::erase_if(unstarted_, [](Component* c) { return c->dead_; });
      std::erase_if(readyToStart_, [](Component* c) { return c->dead_; });
      deadComponents_ = 0;
    }
    batch.clear();  // frees the objects and their components
  }
}

void Scene::RunStarts() {
  // Awoken components start once shown and enabled, in the order they woke; the list of those
  // that may be ready spares every frame a look at the tap areas that wait switched off.
  if (readyToStart_.empty()) return;
  for (Component* c : readyToStart_) c->listedToStart_ = false;
  readyToStart_.clear();
  const size_t n = unstarted_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = unstarted_[i];
    if (ReadyToStart(*c)) {
      c->started_ = true;
      c->Start();
    }
  }
  std::erase_if(unstarted_, [](Component* c) { return c->dead_ || c->started_; });
  // Those that these steps made ready after their turn had passed start in the next frame.
  std::erase_if(readyToStart_, [](Component* c) {
    c->listedToStart_ = ReadyToStart(*c);
    return !c->listedToStart_;
  });
}

void Scene::RunUpdates(float dt, bool inputCame) {
  // In the order the components were made. A step may add components to the list or drop some,
  // so the walk goes on after the last one visited. Those not started yet wait for a later frame.
  for (size_t i = 0; i < updaters_.size();) {
    Component* c = updaters_[i];
    if (c->started_ && (inputCame || !c->onInputOnly_)) c->Update(dt);
    if (i < updaters_.size() && updaters_[i] == c) {
      ++i;
    } else {
      i = static_cast<size_t>(
          std::upper_bound(updaters_.begin(), updaters_.end(), c->order_,
                           [](uint64_t order, const Component* u) { return order < u->order_; }) -
          updaters_.begin());
    }
  }
}

bool Scene::NeedsFrame() const {
  if (input_.HasPending() || !graveyard_.empty()) return true;
  if (!resizeListeners_.empty()) {
    const Size screen = services_.device.ScreenSize();
    if (std::any_of(resizeListeners_.begin(), resizeListeners_.end(),
                    [&](const ResizeListener& l) { return l.heard != screen; }))
      return true;
  }
  return std::any_of(readyToStart_.begin(), readyToStart_.end(),
                     [](const Component* c) { return ReadyToStart(*c); });
}

void Scene::OnScreenResize(std::function<void(Size)> listener) {
  resizeListeners_.push_back({std::move(listener), services_.device.ScreenSize()});
}

void Scene::NoticeScreenSize() {
  if (resizeListeners_.empty()) return;
  const Size screen = services_.device.ScreenSize();
  for (size_t k = 0; k < resizeListeners_.size(); ++k) {  // a listener may add another
    if (resizeListeners_[k].heard == screen) continue;
    resizeListeners_[k].heard = screen;
    auto call = resizeListeners_[k].call;
    call(screen);
    MarkChanged();
  }
}

bool Scene::UpdatesEveryFrame() const {
  return std::any_of(updaters_.begin(), updaters_.end(),
                     [](const Component* c) { return c->keepsAwake_; });
}

void Scene::SetTranslations(const Translations* translations) {
  translations_ = translations;
  MarkChanged();
}

void Scene::RunAhead(std::function<bool()> done) { runAheadUntil_ = std::move(done); }

void Scene::Frame(double dt) {
  OneFrame(dt);
  if (!runAheadUntil_) return;
  const std::function<bool()> done = std::move(runAheadUntil_);
  runAheadUntil_ = nullptr;
  // Bounded, so that a scene that never gets done cannot hang the frame it was asked in.
  constexpr int kMostFrames = 1000000;
  for (int frames = 0; frames < kMostFrames && !done(); ++frames) {
    const double next = scheduler_.NextDeadline();
    if (NeedsFrame()) {
      OneFrame(0);
    } else if (next == Scheduler::kNever) {
      break;
    } else {
      OneFrame(next - Time());
    }
  }
  runAheadUntil_ = nullptr;  // a request from inside the run is the same request
  MarkChanged();
}

void Scene::OneFrame(double dt) {
  dt = std::max(0.0, dt);  // the clock only moves forward
  scheduler_.AdvanceClock(dt);
  NoticeScreenSize();
  const bool inputCame = input_.HasPending();
  if (inputCame) input_.Dispatch(*this);
  scheduler_.AdvanceTweens();
  RunStarts();
  RunUpdates(static_cast<float>(dt), inputCame);
  scheduler_.ResumeDue();
  scheduler_.RunDueInvokes();
  input_.EndFrame();
  FlushDestroyed();
  ++frames_;
}

}  // namespace vorandel
