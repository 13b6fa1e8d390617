/*
 * Keeps the tree of scene objects: a parent owns its children, and each child points back at its
 * parent. Every object caches in shown_ whether it and all its ancestors are active, and a change
 * of activity or parent is passed down the subtree by RefreshShown. The scene is told of changes
 * through MarkChanged, and through OnActiveChanged when an object's overall activity flips.
 * Lookups by index or path either return null or, in the Require forms, log and throw.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace vorandel {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

// Defined where component.h is included, since destroying the owned components needs their
// complete type.
GameObject::~GameObject() = default;

namespace {

// A lookup that code relies on found nothing: said in the log, then thrown.
[[noreturn]] void Missing(Log& log, const std::string& what) {
  log.Error(what);
  throw std::logic_error(what);
}

}  // namespace

std::string GameObject::OutOfRange(int index) const {
  return "GetChild(" + std::to_string(index) + ") on '" + Path() + "', which has " +
         std::to_string(ChildCount()) + " children";
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    scene_->GetLog().Error(OutOfRange(index));
    return nullptr;
  }
  return children_[static_cast<size_t>(index)].get();
}

GameObject& GameObject::RequireChild(int index) const {
  if (index < 0 || index >= ChildCount()) Missing(scene_->GetLog(), OutOfRange(index));
  return *children_[static_cast<size_t>(index)];
}

GameObject& GameObject::AddChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name), *scene_);
  child->parent_ = this;
  // RefreshShown stops where the flag is unchanged, so the cached flag has to be right from the
  // start, also under a hidden parent.
  child->shown_ = shown_;
  child->destroyed_ = destroyed_;  // goes with its parent
  children_.push_back(std::move(child));
  scene_->MarkChanged();
  // Stays valid when more children are added: a growing vector moves the owning pointers, not the
  // objects.
  return *children_.back();
}

// Hands ownership to the caller, or null when `child` is not a direct child. Neither shown_ nor
// the scene is updated here.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::SetParent(GameObject& parent) {
  if (&parent == parent_) return;
  bool cycle = false;
  // Climbs from the new parent to the root. Moving a under a/b visits b, then a, and stops;
  // without this the subtree would own itself, cut off from the root.
  for (const GameObject* p = &parent; p && !cycle; p = p->parent_) cycle = p == this;
  if (cycle) {
    scene_->GetLog().Refused("SetParent('" + parent.Path() + "') on '" + Path() + "' refused: " +
                             (&parent == this ? "an object cannot be its own parent"
                                              : "the new parent lies in its own subtree"));
    return;
  }
  if (!parent_) return;  // the root, or a destroyed object: it stays out of the tree
  const bool wasActive = ActiveInHierarchy();
  std::unique_ptr<GameObject> owned = parent_->DetachChild(*this);
  parent.children_.push_back(std::move(owned));
  parent_ = &parent;
  // Needs the new parent_ in place: DetachChild left it null, which RefreshShown would take for a
  // root.
  RefreshShown();
  const bool isActive = ActiveInHierarchy();
  if (wasActive != isActive) scene_->OnActiveChanged(*this, isActive);
  scene_->MarkChanged();
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

// Goes down one level per part and takes the first child of that name, without backtracking: with
// two children "a", "a/b" looks only in the first.
GameObject* GameObject::FindImpl(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    // Without the npos case, npos + 1 would wrap to 0 and search for the last part again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindQuiet(std::string_view path) const {
  if (path.empty()) return nullptr;
  return FindImpl(path);
}

GameObject* GameObject::Find(std::string_view path) const {
  GameObject* found = FindQuiet(path);
  if (!found)
    scene_->GetLog().Error("Find: no object '" + std::string(path) + "' under '" + Path() + "'");
  return found;
}

GameObject& GameObject::Require(std::string_view path) const {
  GameObject* found = FindQuiet(path);
  if (!found)
    Missing(scene_->GetLog(),
            "Require: no object '" + std::string(path) + "' under '" + Path() + "'");
  return *found;
}

// The root's name is left out, so b under a under the root gives "a/b", a path that Find on the
// root takes.
std::string GameObject::Path() const {
  if (!parent_) return destroyed_ ? name_ + " (destroyed)" : "(root)";
  std::string path = name_;
  for (const GameObject* p = parent_; p && p->parent_; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  const bool wasActive = ActiveInHierarchy();
  active_ = active;
  // Under a hidden parent shown_ stays false either way; only active_ records the change.
  RefreshShown();
  const bool isActive = ActiveInHierarchy();
  scene_->MarkChanged();
  if (wasActive != isActive) scene_->OnActiveChanged(*this, isActive);
}

void GameObject::RefreshShown() {
  const bool shown = !destroyed_ && active_ && (!parent_ || parent_->shown_);
  if (shown == shown_) return;
  // Set before the loop, because the children read it through parent_.
  shown_ = shown;
  for (auto& c : children_) c->RefreshShown();
}

void GameObject::SetLocalPosition(Vector3 position) {
  // A position set from outside ends the running tween, which could otherwise overwrite it; the
  // tween's own steps use SetPositionFromTween.
  if (tweening_) scene_->GetScheduler().StopTween(*this);
  SetPositionFromTween(position);
}

void GameObject::SetPositionFromTween(Vector3 position) {
  if (position == position_) return;
  position_ = position;
  scene_->MarkChanged();
}

void GameObject::SetLocalRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  scene_->MarkChanged();
}

void GameObject::SetLocalScale(Vector3 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  scene_->MarkChanged();
}

Affine GameObject::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, giving root * ... * parent * own. Nothing is cached,
  // so the cost grows with depth.
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Linked to its object before the scene hears of it. The component must not be null.
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAdded(c);
}

}  // namespace vorandel
