// The ads as the game's own screens reach them: the interstitial's three moments, and the
// main menu's video button with its coins.
#include "game_fixture.h"
#include "scene/screen_rects.h"
#include "scene/state_dump.h"
#include "services/admob_manager.h"
#include "services/build_settings.h"
#include "services/google_ads_plugin.h"
#include "services/local_ad_screen.h"

namespace vorandel {
namespace {

class AdsInGameTest : public GameFixture {
 protected:
  bool CardShown(const char* card) {
    GameObject* o = GetScene().Root().FindQuiet(std::string("Ads/") + card);
    return o && o->ActiveInHierarchy();
  }
  void CloseCard() {
    engine->Advance(LocalAdScreen::kTapGuardSeconds);
    TapOn(*GetScene().Root().Find("Ads/Interstitial/Close"));
  }
  // What the interstitial card says closing it leads to.
  std::string Note() {
    return GetScene().Root().Find("Ads/Interstitial/Card/Body")->GetComponent<Text>()->GetText();
  }
  void LoadInterstitials() {
    AdmobManager::instance->SetAdID(std::string(build_settings::admobInterstitialUnitId), "");
    engine->Advance(0.1);  // the first load completes
  }
  int Coins() { return DumpGameState()["settings"]["coins"]; }
  void WatchVideo() {
    TapOn(*GetScene().Find("Canvas/Main_Menu/Watch_Video"));
    engine->Advance(3.5);  // the countdown, then the report
  }
};

TEST_F(AdsInGameTest, WithoutAnAdUnitNoMomentShowsAnything) {
  Start(2);
  Game().GameReset();
  UiManager::instance->SetWinnerPlayer({0});
  LeaveToMenu();
  engine->Step();
  EXPECT_FALSE(CardShown("Interstitial"));
}

// Each card says what closing it leads to: the game under it, the winner list or the menu.
TEST_F(AdsInGameTest, WithItsUnitTheInterstitialShowsAtEachOfItsThreeMoments) {
  LoadInterstitials();
  Start(2);
  EXPECT_TRUE(CardShown("Interstitial")) << "a game laid out";
  EXPECT_EQ(Note(), "The game goes on when you close this.");
  CloseCard();
  engine->Advance(0.1);  // the next one loads
  UiManager::instance->SetWinnerPlayer({1});
  engine->Step();
  EXPECT_TRUE(CardShown("Interstitial")) << "the winner list";
  EXPECT_EQ(Note(), "The winner list shows when you close this.");
  CloseCard();
  UiManager::instance->Home();  // no ad of its own
  engine->Step();
  EXPECT_FALSE(CardShown("Interstitial"));
  engine->Advance(0.1);
  Start(2);
  CloseCard();
  engine->Advance(0.1);
  LeaveToMenu();  // through the leave confirmation
  engine->Step();
  EXPECT_TRUE(CardShown("Interstitial")) << "leaving a game";
  EXPECT_EQ(Note(), "Back to the menu when you close this.");
}

// Every label of the ad cards is drawn whole inside its place, in English and in Spanish, from a
// phone to a landscape window: the interstitial at each of its moments, and the video's card.
TEST_F(AdsInGameTest, EveryLabelOfTheCardsFitsInEachLanguageAtEveryShape) {
  const Size shapes[]{{360, 800}, {1080, 2340}, {768, 1024}, {1280, 720}};
  auto expectFits = [&](const char* card, const std::string& what) {
    std::vector<const GameObject*> labels;
    auto walk = [&](const GameObject& o, auto& self) -> void {
      if (!o.ActiveSelf()) return;
      if (const Text* t = o.GetComponent<Text>(); t && !t->GetText().empty()) labels.push_back(&o);
      for (const auto& child : o.Children()) self(*child, self);
    };
    walk(*GetScene().Root().Find(std::string("Ads/") + card), walk);
    ASSERT_GE(labels.size(), 2u) << what;
    for (Size shape : shapes) {
      Device().SetScreenSize(shape);
      engine->Step();
      for (const GameObject* o : labels) {
        const Text& text = *o->GetComponent<Text>();
        const std::string whole = GetScene().Shown(text.GetText());
        SCOPED_TRACE(what + " at " + std::to_string(shape.width) + "x" +
                     std::to_string(shape.height) + ": \"" + whole + "\"");
        const auto drawn = GetScene().DrawnText(text);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->text, whole) << "cut";
        const PixelRect place = UiOnScreen(*o, shape);
        EXPECT_TRUE(place.Contains({drawn->x, drawn->y, drawn->w, drawn->h}, 1.f))
            << "drawn " << drawn->w << " x " << drawn->h << " in " << place.w << " x " << place.h;
      }
    }
  };
  LoadInterstitials();
  // Spanish first, where the texts are longer: only the first video, the one without a rewarded
  // ad loaded, can be skipped.
  for (const std::string name : {"es", "en"}) {
    UiManager::instance->SetLanguage(name);
    Start(2);
    expectFits("Interstitial", name + ", a game laid out");
    CloseCard();
    engine->Advance(0.1);
    UiManager::instance->SetWinnerPlayer({1});
    engine->Step();
    expectFits("Interstitial", name + ", the winner list");
    CloseCard();
    UiManager::instance->Home();
    engine->Advance(0.1);
    Start(2);
    CloseCard();
    engine->Advance(0.1);
    LeaveToMenu();
    engine->Step();
    expectFits("Interstitial", name + ", a game left");
    CloseCard();
    TapOn(*GetScene().Find("Canvas/Main_Menu/Watch_Video"));
    expectFits("Video", name + ", a video");
    engine->Advance(3.5);
  }
}

TEST_F(AdsInGameTest, EachWatchedVideoAdds250CoinsUnlessItIsGamePlay) {
  WatchVideo();  // nothing loaded yet: the "rewardedVideo" video
  EXPECT_EQ(Coins(), 250);
  WatchVideo();  // the rewarded ad the first tap asked for, which reports 10
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(GetLog().Contains("HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_EQ(GetScene().Find("Canvas/Main_Menu/Coins/Text")->GetComponent<Text>()->GetText(),
            "500 coins");

  GoogleAdsPlugin::Instance->GamePlay = true;
  WatchVideo();
  WatchVideo();
  EXPECT_EQ(Coins(), 500);
}

TEST_F(AdsInGameTest, NoVideoReadyShowsTheNotice) {
  engine->Settings().SetInt("ads", 0);
  TapOn(*GetScene().Find("Canvas/Main_Menu/Watch_Video"));
  EXPECT_EQ(DumpGameState()["notice"], "No video avalible");
  EXPECT_EQ(Coins(), 0);
  engine->Advance(3);
  EXPECT_EQ(DumpGameState()["notice"], "");
}

}  // namespace
}  // namespace vorandel
