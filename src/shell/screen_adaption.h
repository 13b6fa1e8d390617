#pragma once

#include "platform/component.h"

namespace vorandel {

class GameObject;

// Shrinks one object, once, on screens narrower than the 480 x 854 portrait reference.
class ScreenAdaption : public Component {
 public:
  GameObject* parent = nullptr;

 protected:
  void Start() override;
};

}  // namespace vorandel
