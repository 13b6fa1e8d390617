#pragma once

#include "platform/component.h"

namespace vorandel {

class Text;

// Shows the stored coin balance. Rewards arrive from the ad services at any time, so it listens
// to the store and shows a change in the frame it is made, while it is shown.
class CoinCounter : public Component {
 public:
  Text* label = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Show();

  int shown_ = -1;
  int listening_ = 0;  // the store's number for the listener, 0 before Awake
};

}  // namespace vorandel
