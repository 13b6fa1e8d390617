#include "shell/screen_adaption.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace vorandel {

namespace {
constexpr float kReferenceRatio = 0.5620609f;  // 480 / 854
}

void ScreenAdaption::Start() {
  Fit(GetDevice().ScreenSize());
  // Registered after the first fitting, so the first frame's notice fits again only when the
  // size differs from the one just fitted to.
  GetScene().OnScreenResize([this](Size screen) { Fit(screen); });
}

void ScreenAdaption::Fit(Size screen) {
  if (!parent || screen.width <= 0 || screen.height <= 0) return;
  if (authoredScale_ == 0) authoredScale_ = parent->LocalScale().x;
  const float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const float s = r * authoredScale_ / kReferenceRatio;
  GetLog().Write("Scale X => " + FormatShort(s));
  parent->SetLocalScale(std::min(s, 1.0f));
  GetLog().Write("RATIO => " + FormatShort(r));
  if (onFitted) onFitted(parent->LocalScale().x, screen);
}

}  // namespace vorandel
