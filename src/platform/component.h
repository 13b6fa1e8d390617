#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/game_object.h"
#include "platform/routine.h"

namespace vorandel {

class Scene;
class Log;
class SettingsStore;
class Device;
class Random;
struct RoutineRecord;

// Behaviour attached to a scene object. The steps run in this order: Awake once when the
// object is first shown in the hierarchy, OnEnable, Start once before the first Update, then
// Update every frame while the component asks for it (SetUpdating), the object is shown and the
// component enabled.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& Object() const { return *object_; }
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Shown in the hierarchy and enabled: what Update and taps require.
  bool IsActiveAndEnabled() const { return enabled_ && !dead_ && object_->ActiveInHierarchy(); }

  // Routines: the first part runs inside this call, up to the first wait.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  int RunningCoroutines() const;

  // A delayed call that can be cancelled by its name.
  void Invoke(std::string name, double seconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // The services of the scene, for brevity in game code.
  Log& GetLog() const;
  SettingsStore& Settings() const;
  Device& GetDevice() const;
  Random& GetRandom() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // A component that acts per frame asks for its Update while it needs it: the frame visits
  // only those that asked, in the order they were made. It may ask from its constructor. A
  // window runs frames without pause while one asks, so only what moves should.
  void SetUpdating(bool updating);
  // The same for a component that only answers input (a key): its Update comes, in its place
  // among the others, only in the frames that bring input, so that a window may sleep.
  void SetUpdatingOnInput(bool updating);
  // The same for a component that follows what others do (a focus that tracks what is offered):
  // its Update comes in every frame that runs, but it never keeps a window awake by itself.
  void SetUpdatingAlong(bool updating);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Scheduler;

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool dead_ = false;
  bool destroyCalled_ = false;   // OnDestroy ran
  bool updating_ = false;        // asked for its per-frame step
  bool onInputOnly_ = false;     // ... only in the frames that bring input
  bool keepsAwake_ = true;       // ... and a window runs frames for it
  bool listedToUpdate_ = false;  // in the scene's list: updating, awoken, shown and enabled
  bool listedToStart_ = false;   // in the scene's list of those that may be ready to start
  uint64_t order_ = 0;           // when it was made, among the scene's components
  // What the scheduler holds for this component: its routines in start order, and how many of
  // its delayed calls are still to come.
  RoutineRecord* firstRoutine_ = nullptr;
  RoutineRecord* lastRoutine_ = nullptr;
  int invokes_ = 0;
};

}  // namespace vorandel
