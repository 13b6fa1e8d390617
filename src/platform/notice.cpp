#include "platform/notice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "platform/ui_building.h"

namespace vorandel {

namespace {

constexpr const char* kHideTimer = "NoticeHide";
constexpr float kFontSize = 22;
constexpr float kLineHeight = 30;
// A notice hangs from the top of the screen, where screens keep their titles and pictures: its
// buttons stand lower, or in the corners, which a notice at most this wide leaves free on the
// narrowest screen (480 units).
constexpr float kTop = 16;
constexpr float kMaxWidth = 320;

// Owns the notice's timer, so that destroying the notice also ends it.
class NoticeHost : public Component {};

GameObject& MakeNotice(Scene& scene) {
  GameObject& notice = scene.Root().AddChild("Notice");
  notice.AddComponent<Canvas>().sortingOrder = 2000;
  notice.AddComponent<NoticeHost>();
  for (const char* name : {"Panel", "Text"}) {
    GameObject& o = notice.AddChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
  }
  // A toast never stands in the way of a tap.
  notice.Require("Panel").AddComponent<Image>().raycastTarget = false;
  auto& text = notice.Require("Text").AddComponent<Text>();
  text.fontSize = kFontSize;
  text.SetColor(Swatch(palette::kCream));
  return notice;
}

GameObject* FindNotice(Scene& scene) {
  for (const auto& child : scene.Root().Children())
    if (child->Name() == "Notice" && child->GetComponent<NoticeHost>()) return child.get();
  return nullptr;
}

}  // namespace

void ShowNotice(Scene& scene, const std::string& text) {
  scene.GetLog().Write("notice: " + text);
  GameObject* notice = FindNotice(scene);
  if (!notice) notice = &MakeNotice(scene);

  // The panel fits the text: about 11 units a character, wrapped at the widest panel.
  const float chars = static_cast<float>(text.size());
  const float width = std::clamp(chars * 11.5f + 48, 160.f, kMaxWidth);
  const float lines = std::clamp(std::ceil(chars * 11.5f / (kMaxWidth - 40)), 1.f, 4.f);
  const float height = lines * kLineHeight + 26;
  GameObject& panel = notice->Require("Panel");
  panel.GetComponent<RectTransform>()->sizeDelta = {width, height};
  const Vector3 hanging{0, -kTop - height / 2, 0};
  panel.SetLocalPosition(hanging);
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  auto& image = *panel.GetComponent<Image>();
  const std::string id = "notice_" + std::to_string(w) + "x" + std::to_string(h);
  if (!image.GetSprite() || image.GetSprite().picture->id != id)
    image.SetSprite({Picture::FromSvg(id, RoundedPanelSvg(w, h, palette::kDarkInk,
                                                          palette::kPlateRim, 22, 0.94)),
                     {}});
  GameObject& label = notice->Require("Text");
  label.GetComponent<RectTransform>()->sizeDelta = {width - 32, height - 12};
  label.SetLocalPosition(hanging);
  label.GetComponent<Text>()->SetText(text);
  notice->SetActive(true);

  auto* host = notice->GetComponent<NoticeHost>();
  Scheduler& scheduler = scene.GetScheduler();
  scheduler.CancelInvoke(*host, kHideTimer);
  scheduler.Invoke(*host, kHideTimer, kNoticeSeconds, [notice] { notice->SetActive(false); });
  scene.MarkChanged();
}

}  // namespace vorandel
