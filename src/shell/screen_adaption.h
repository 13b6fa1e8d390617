#pragma once

#include <functional>

#include "platform/component.h"

namespace vorandel {

class GameObject;
struct Size;

// Shrinks one object on screens narrower than the 480 x 854 portrait reference: when it starts,
// and again whenever the screen changes size (a desktop window; a phone's never does), always
// from the scale the object was given in the scene.
class ScreenAdaption : public Component {
 public:
  GameObject* parent = nullptr;
  // Told the fitted scale and the screen after every fitting, for what is laid out around it.
  std::function<void(float scale, Size screen)> onFitted;

  void Fit(Size screen);

 protected:
  void Start() override;

 private:
  float authoredScale_ = 0;  // 0 until the first fitting reads it
};

}  // namespace vorandel
