#include "shell/screen_adaption.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/format.h"
#include "platform/game_object.h"

namespace vorandel {

void ScreenAdaption::Start() {
  if (!parent) return;
  const Size screen = GetDevice().ScreenSize();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const float s = r * parent->LocalScale().x / 0.5620609f;
  GetLog().Write("Scale X => " + FormatShort(s));
  parent->SetLocalScale(std::min(s, 1.0f));
  GetLog().Write("RATIO => " + FormatShort(r));
}

}  // namespace vorandel
