#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vorandel {
namespace {

// A headless engine whose scene is one screen-wide button that counts the taps getting through,
// for what is drawn over a game: notices and full-screen cards.
class TapCounterFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    engine->Build([&](Scene& s) {
      GameObject& canvas = s.Root().AddChild("Game");
      canvas.AddComponent<Canvas>().sortingOrder = 10;
      GameObject& button = canvas.AddChild("Button");
      button.AddComponent<RectTransform>().Stretch();
      button.AddComponent<Button>().SetOnClick([this] { ++gameTaps; });
    });
    engine->Step();
  }

  GameObject* At(const char* path) { return GetScene().Root().FindQuiet(path); }
  bool Shown(const char* path) {
    GameObject* o = At(path);
    return o && o->ActiveInHierarchy();
  }
  std::string NoticeText() {
    GameObject* text = At("Notice/Text");
    return text && text->ActiveInHierarchy() ? text->GetComponent<Text>()->GetText() : "";
  }

  int gameTaps = 0;
};

}  // namespace
}  // namespace vorandel
