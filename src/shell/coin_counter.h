#pragma once

#include "platform/component.h"

namespace vorandel {

class Text;

// Shows the stored coin balance; rewards arrive from the ad services at any time, so it looks
// again on every frame in which it is shown.
class CoinCounter : public Component {
 public:
  Text* label = nullptr;

  CoinCounter() { SetUpdating(true); }

 protected:
  void Update(float dt) override;

 private:
  int shown_ = -1;
};

}  // namespace vorandel
