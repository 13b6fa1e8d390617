// The ads as the game's own screens reach them: the interstitial's three moments, and the
// main menu's video button with its coins.
#include "game_fixture.h"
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

TEST_F(AdsInGameTest, WithItsUnitTheInterstitialShowsAtEachOfItsThreeMoments) {
  AdmobManager::instance->SetAdID(std::string(build_settings::admobInterstitialUnitId), "");
  engine->Advance(0.1);  // the first load completes
  Start(2);
  EXPECT_TRUE(CardShown("Interstitial")) << "a game laid out";
  CloseCard();
  engine->Advance(0.1);  // the next one loads
  UiManager::instance->SetWinnerPlayer({1});
  engine->Step();
  EXPECT_TRUE(CardShown("Interstitial")) << "the winner list";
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
