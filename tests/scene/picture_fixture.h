#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../platform/engine_fixture.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace vorandel {
namespace {

// One picture drawn alone in the middle of the screen, and the pixels it drew there.
class PictureFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    engine->Build([&](Scene& s) {
      GameObject& canvas = s.Root().AddChild("Canvas");
      canvas.AddComponent<Canvas>();
      picture_ = &canvas.AddChild("Picture");
      rect_ = &picture_->AddComponent<RectTransform>();
      image_ = &picture_->AddComponent<Image>();
    });
    std::string error;
    renderer_ = engine->GetRenderer(error);
    ASSERT_NE(renderer_, nullptr) << error;
  }

  // Draws the picture alone at `width` x `height` reference units: the pixels of its rectangle,
  // row by row, `w` x `h` of them.
  std::vector<Color> DrawAlone(const std::string& id, const std::string& svg, int width, int height,
                               int& w, int& h) {
    rect_->sizeDelta = {static_cast<float>(width), static_cast<float>(height)};
    image_->SetSprite({Picture::FromSvg(id, svg), {}});
    image_->SetColor({1, 1, 1, 1});
    renderer_->Draw(GetScene());
    const Size screen = Screen();
    const UiPlacement p = PlaceUi(*picture_, screen.width, screen.height);
    const Vector2 a = p.toScreen.Apply(p.rect.min), b = p.toScreen.Apply(p.rect.max);
    const int x0 = static_cast<int>(std::ceil(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::ceil(std::min(a.y, b.y)));
    w = static_cast<int>(std::floor(std::max(a.x, b.x))) - x0;
    h = static_cast<int>(std::floor(std::max(a.y, b.y))) - y0;
    std::vector<Color> pixels;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(renderer_->PixelAt(x0 + x, y0 + y));
    return pixels;
  }

  GameObject* picture_ = nullptr;
  RectTransform* rect_ = nullptr;
  Image* image_ = nullptr;
  Renderer* renderer_ = nullptr;
};

}  // namespace
}  // namespace vorandel
