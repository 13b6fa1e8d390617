#include "shell/screen_adaption.h"

#include <algorithm>
#include <sstream>

#include "platform/device.h"
#include "platform/game_object.h"

namespace vorandel {

namespace {

std::string DefaultForm(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

void ScreenAdaption::Start() {
  if (!parent) return;
  const Size screen = GetDevice().ScreenSize();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const float s = r * parent->LocalScale().x / 0.5620609f;
  GetLog().Write("Scale X => " + DefaultForm(s));
  parent->SetLocalScale(std::min(s, 1.0f));
  GetLog().Write("RATIO => " + DefaultForm(r));
}

}  // namespace vorandel
