#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace vorandel {

class Component;
class Scene;

// A node of the scene tree. The scene owns the root; every object owns its children and its
// components. Transforms are local: position, rotation about z in degrees, and scale.
class GameObject {
 public:
  GameObject(std::string name, Scene& scene);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  Scene& GetScene() const { return *scene_; }

  // Tree.
  GameObject* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;  // logs and gives null when out of range
  // For code that builds the scene or relies on its shape: the child, or when out of range the
  // same error logged and thrown (std::logic_error), so that the mistake stops the run there.
  GameObject& RequireChild(int index) const;
  GameObject& AddChild(std::string name);
  // Moves this object (with its subtree) under `parent`, last in order, keeping local values.
  // Under itself or its own subtree it stays where it is, and the refusal is logged.
  void SetParent(GameObject& parent);
  int SiblingIndex() const;
  // Walks child names separated by '/'. A missing path is logged and gives null.
  GameObject* Find(std::string_view path) const;
  // The same without the log line, for code that asks whether something exists.
  GameObject* FindQuiet(std::string_view path) const;
  // For code that builds or wires the scene, where a missing object is a bug: the object, or an
  // error naming the path and this object, logged and thrown (std::logic_error).
  GameObject& Require(std::string_view path) const;
  std::string Path() const;  // from the scene root, for messages
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

  // Shown flag.
  void SetActive(bool active);
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return shown_; }
  bool IsDestroyed() const { return destroyed_; }
  // Marks an object that would outlive a reload of the scene. The game has one scene and never
  // reloads it, so this only records the intent for a port with several scenes.
  void DontDestroyOnLoad() { keptOnReload_ = true; }
  bool KeptOnReload() const { return keptOnReload_; }

  // Transform.
  Vector3 LocalPosition() const { return position_; }
  // Setting the position directly ends a running position tween on this object.
  void SetLocalPosition(Vector3 position);
  float LocalRotation() const { return rotation_; }
  void SetLocalRotation(float degrees);
  void Rotate(float degrees) { SetLocalRotation(rotation_ + degrees); }
  Vector3 LocalScale() const { return scale_; }
  void SetLocalScale(Vector3 scale);
  void SetLocalScale(float s) { SetLocalScale(Vector3{s, s, s}); }
  Affine LocalMatrix() const { return Affine::Trs(position_, rotation_, scale_); }
  Affine WorldMatrix() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Scheduler;

  void Attach(std::unique_ptr<Component> component);
  void SetPositionFromTween(Vector3 position);
  void RefreshShown();  // recomputes the cached hierarchy flag of this subtree
  GameObject* FindImpl(std::string_view path) const;
  std::string OutOfRange(int index) const;  // the message for a child index that is not there
  std::unique_ptr<GameObject> DetachChild(GameObject& child);

  std::string name_;
  std::string tag_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool shown_ = true;  // active here and in every parent, not destroyed
  bool destroyed_ = false;
  bool keptOnReload_ = false;
  bool tweening_ = false;
  Vector3 position_{};
  float rotation_ = 0;
  Vector3 scale_{1, 1, 1};
};

}  // namespace vorandel
