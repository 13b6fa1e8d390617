#pragma once

#include "platform/component.h"
#include "platform/scene.h"

namespace vorandel {

// Makes sure the four service objects (sound, ads, analytics, pop-up stack) exist exactly once
// before anything starts, creating each missing one from its template.
class SingletonPersistanceClass : public Component {
 public:
  Template soundManagerInstance;  // tag "sound"
  Template admobManagerInstance;  // tag "admob"
  Template FireBaseInstance;      // tag "firebase"
  Template StackManager;          // tag "stack"

 protected:
  void Awake() override;
};

}  // namespace vorandel
