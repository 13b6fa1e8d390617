#pragma once

#include <string>

#include "platform/component.h"

namespace vorandel {

// Shares a text through the Android side's share module. One lives per run; a later copy
// removes its own object.
class ShareBunch : public Component {
 public:
  static constexpr const char* BUNCH = "ShareBunch";  // the share module's name on the bridge

  static ShareBunch* INSTANCE;
  static ShareBunch* GetInstance() { return INSTANCE; }

  void ShareText(const std::string& text);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace vorandel
