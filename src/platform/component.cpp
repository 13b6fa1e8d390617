/*
 * Forwards a component's requests to its scene: enabling and updating to the scene itself,
 * routines and delayed calls to its scheduler. Services are fetched through the scene on each
 * call, not kept here. The scene is reached through object_, which must be set first; the
 * SetUpdating family alone checks for that.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace vorandel {

Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // enabled_ is not written here; the scene is handed the new value.
  GetScene().SetEnabled(*this, enabled);
}

void Component::SetUpdating(bool updating) {
  updating_ = updating;
  onInputOnly_ = false;
  keepsAwake_ = true;
  if (object_) GetScene().RefreshUpdating(*this);  // else the scene looks when it is added
}

void Component::SetUpdatingOnInput(bool updating) {
  SetUpdating(updating);
  // Set after SetUpdating, which resets both flags. Passing true leaves onInputOnly_ true and
  // keepsAwake_ false; passing false restores the plain defaults.
  onInputOnly_ = updating;
  keepsAwake_ = !updating;
}

void Component::SetUpdatingAlong(bool updating) {
  SetUpdating(updating);
  keepsAwake_ = !updating;
}

void Component::StartCoroutine(Routine routine) {
  if (dead_ || !object_->ActiveInHierarchy()) {
    GetLog().Error("StartCoroutine on '" + object_->Path() + "', which is not shown; not started");
    return;
  }
  GetScene().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() { GetScene().GetScheduler().StopAll(*this); }

int Component::RunningCoroutines() const { return GetScene().GetScheduler().RunningCount(*this); }

void Component::Invoke(std::string name, double seconds, std::function<void()> call) {
  // Unlike StartCoroutine, this accepts a component whose object is hidden; only a dead one is
  // turned away, without a log line.
  if (dead_) return;
  GetScene().GetScheduler().Invoke(*this, std::move(name), seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  GetScene().GetScheduler().CancelInvoke(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
  return GetScene().GetScheduler().IsInvoking(*this, name);
}

Log& Component::GetLog() const { return GetScene().GetServices().log; }
SettingsStore& Component::Settings() const { return GetScene().GetServices().settings; }
Device& Component::GetDevice() const { return GetScene().GetServices().device; }
Random& Component::GetRandom() const { return GetScene().GetServices().random; }

}  // namespace vorandel
