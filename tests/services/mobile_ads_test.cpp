/*
 * Tests the ad service that draws its own ads in the scene, the event type through which ads
 * report, and the scripted service used by other ad tests. With the local service LoadAd() only
 * asks: the result comes in a later engine step, so tests advance the engine between loading and
 * showing. Handlers write what happens into `heard`, and comparing that list checks the order of
 * events as well as their number. Shown ads are objects below "Ads", and `gameTaps` tells whether
 * a tap got past them to the game. The last two tests need no engine.
 */
#include "services/mobile_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "phone_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "services/local_ad_screen.h"
#include "support/scripted_mobile_ads.h"

namespace vorandel {
namespace {

// The local ad service in a headless engine, as the window and headless runs use it.
class LocalAdsTest : public StandInFixture {
 protected:
  MobileAds& Ads() { return phone->Ads(); }
  // 1 serves ads, 0 turns them off and 2 makes each load fail; the unknown value 7 is treated like
  // 1. The service reads the setting again at every load, so a test may change it between two ads.
  void Serve(int value) { engine->Settings().SetInt("ads", value); }
  std::string CountdownText() { return At("Ads/Video/Countdown")->GetComponent<Text>()->GetText(); }
  // The middle of the 720 x 1280 screen, away from the close button, so a tap here tells whether
  // the game behind can be reached.
  void TapCentre() { TapAt({360, 640}); }

  // Returns an unloaded ad with its handlers attached. Ads made this way and by Rewarded() write
  // the same words into one list, so a test with several ads must tell them apart by order or by
  // clearing the list.
  std::shared_ptr<InterstitialAd> Interstitial() {
    auto ad = Ads().CreateInterstitial("unit-i");
    ad->OnAdLoaded.Add([this] { heard.push_back("loaded"); });
    ad->OnAdFailedToLoad.Add([this](const std::string& m) { heard.push_back("failed: " + m); });
    ad->OnAdOpening.Add([this] { heard.push_back("opening"); });
    ad->OnAdClosed.Add([this] { heard.push_back("closed"); });
    return ad;
  }
  std::shared_ptr<RewardedAd> Rewarded() {
    auto ad = Ads().CreateRewardedAd("unit-r");
    ad->OnAdLoaded.Add([this] { heard.push_back("loaded"); });
    ad->OnAdFailedToLoad.Add([this](const std::string& m) { heard.push_back("failed: " + m); });
    ad->OnAdOpening.Add([this] { heard.push_back("opening"); });
    ad->OnAdFailedToShow.Add(
        [this](const std::string& m) { heard.push_back("failed to show: " + m); });
    // The amount is a floating-point number and the cast drops any fraction, so 10.0 is heard as
    // "reward coins 10".
    ad->OnUserEarnedReward.Add([this](const Reward& r) {
      heard.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    });
    ad->OnAdClosed.Add([this] { heard.push_back("closed"); });
    return ad;
  }

  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// Doesn't use Interstitial(), because the handlers have to be attached after LoadAd() here.
TEST_F(LocalAdsTest, AnInterstitialLoadsLaterShowsACardOverTheGameAndCloses) {
  auto ad = Ads().CreateInterstitial("unit-i");
  ad->LoadAd({});
  // Handlers attached right after the load still hear it: it completes in a later step.
  ad->OnAdLoaded.Add([this] { heard.push_back("loaded"); });
  ad->OnAdOpening.Add([this] { heard.push_back("opening"); });
  ad->OnAdClosed.Add([this] { heard.push_back("closed"); });
  EXPECT_FALSE(ad->IsLoaded());
  // No time passes, but a step runs, and that is enough for a load to complete.
  engine->Advance(0);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(heard, Heard{"loaded"});

  ad->Show();
  EXPECT_TRUE(Shown("Ads/Interstitial"));
  // Canvases with a higher order are drawn on top, so this value has to stay above those of the
  // game's own canvases.
  EXPECT_EQ(At("Ads/Interstitial")->GetComponent<Canvas>()->sortingOrder, 1000);
  EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
  EXPECT_EQ(heard, (Heard{"loaded", "opening"}));
  TapCentre();
  EXPECT_EQ(gameTaps, 0) << "the card covers the game";

  TapOn(*At("Ads/Interstitial/Close"));
  EXPECT_TRUE(Shown("Ads/Interstitial")) << "a tap at once may be meant for what the card covers";
  // Waiting exactly the guard time is enough: the tap right after it already closes the card.
  engine->Advance(LocalAdScreen::kTapGuardSeconds);
  TapOn(*At("Ads/Interstitial/Close"));
  EXPECT_FALSE(Shown("Ads/Interstitial"));
  EXPECT_EQ(heard, (Heard{"loaded", "opening", "closed"}));
  TapCentre();
  EXPECT_EQ(gameTaps, 1);

  // An interstitial that isn't loaded ignores the call without reporting anything, whereas a
  // rewarded ad fires its failed-to-show event.
  ad->Show();  // no longer loaded: nothing
  EXPECT_FALSE(Shown("Ads/Interstitial"));
}

// The video runs for three seconds: the text reads 3 at the start, 2 after one second and 1 after
// two, and at three the video closes by itself. The reward comes before "closed", so whoever waits
// for the close already knows whether it was earned.
TEST_F(LocalAdsTest, ARewardedAdCountsDownThenRewardsAndCloses) {
  auto ad = Rewarded();
  ad->LoadAd({});
  engine->Advance(0);
  ad->Show();
  ASSERT_TRUE(Shown("Ads/Video"));
  EXPECT_FALSE(Shown("Ads/Video/Skip")) << "a rewarded video cannot be skipped";
  EXPECT_EQ(CountdownText(), "Video ends in 3");
  engine->Advance(1);
  EXPECT_EQ(CountdownText(), "Video ends in 2");
  engine->Advance(1);
  EXPECT_EQ(CountdownText(), "Video ends in 1");
  EXPECT_EQ(heard, (Heard{"loaded", "opening"}));
  engine->Advance(1);
  EXPECT_FALSE(Shown("Ads/Video"));
  EXPECT_EQ(heard, (Heard{"loaded", "opening", "reward coins 10", "closed"}));

  // The one showing used the ad up, so it has to be loaded again before it can be shown once more.
  ad->Show();
  EXPECT_EQ(heard.back(), "failed to show: The ad is not loaded");
}

TEST_F(LocalAdsTest, OnlyOneFullScreenAdIsUpAtATime) {
  auto interstitial = Interstitial();
  auto rewarded = Rewarded();
  interstitial->LoadAd({});
  rewarded->LoadAd({});
  engine->Advance(0);
  interstitial->Show();
  // Drops the loads and the interstitial's opening, so that what follows is the refusal alone.
  heard.clear();
  rewarded->Show();
  EXPECT_EQ(heard, Heard{"failed to show: Another ad is on screen"});
  EXPECT_FALSE(Shown("Ads/Video"));
  // A refused show must not use up the ad the way a real one does.
  EXPECT_TRUE(rewarded->IsLoaded()) << "it can still be shown later";
}

TEST_F(LocalAdsTest, BannersStandAtTheirPositionsInTheirSizeOnceLoaded) {
  auto topLeft = Ads().CreateBannerView("unit-b", AdSize::Banner(), AdPosition::TopLeft);
  auto bottomLeft =
      Ads().CreateBannerView("unit-b", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  auto top = Ads().CreateBannerView(
      "unit-b", AdSize::CurrentOrientationAnchoredAdaptive(AdSize::kFullWidth), AdPosition::Top);
  // Pointers keep the loop from copying the shared_ptrs.
  for (auto* b : {&topLeft, &bottomLeft, &top}) (*b)->LoadAd({});
  EXPECT_EQ(At("Ads/Banner_Top_Left"), nullptr) << "not before the load completes";
  engine->Advance(0);

  struct Expected {
    const char* path;
    Vector2 cornerPx;  // the corner at the banner's position, in pixels of the 720 x 1280 screen
    bool top, left;
    float width, height;  // in canvas units; 0 width: the whole screen
  };
  // The adaptive banner at the top is as wide as the screen, so it touches both upper corners and
  // checking the left one is enough.
  const Expected cases[] = {
      {"Ads/Banner_Top_Left/Card", {0, 0}, true, true, 320, 50},
      {"Ads/Banner_Bottom_Left/Card", {0, 1280}, false, true, 300, 250},
      {"Ads/Banner_Top/Card", {0, 0}, true, true, 0, 56},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.path);
    GameObject* card = At(e.path);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->ActiveInHierarchy());
    // `rect` is in canvas units and `toScreen` turns its points into pixels. Sizes are therefore
    // compared in units and positions in pixels.
    const UiPlacement p = PlaceUi(*card, 720, 1280);
    const Vector2 size = p.rect.Size();
    if (e.width > 0) {
      EXPECT_NEAR(size.x, e.width, 0.01);
    } else {
      // With no fixed width to compare, the right edge must fall on the last pixel column of the
      // 720.
      EXPECT_NEAR(p.toScreen.Apply(p.rect.max).x, 720, 1) << "as wide as the screen";
    }
    EXPECT_NEAR(size.y, e.height, 0.01);
    // Canvas y grows upwards and screen y downwards, so the upper edge is max.y: for a banner at
    // the top it maps to pixel row 0, and for the one at the bottom min.y maps to 1280.
    const Vector2 corner = p.toScreen.Apply(
        {e.left ? p.rect.min.x : p.rect.max.x, e.top ? p.rect.max.y : p.rect.min.y});
    EXPECT_NEAR(corner.x, e.cornerPx.x, 1);
    EXPECT_NEAR(corner.y, e.cornerPx.y, 1);
  }

  topLeft->Destroy();
  // Gone from the lookup at once, before any further step, and the banners at the other positions
  // stay.
  EXPECT_EQ(At("Ads/Banner_Top_Left"), nullptr);
  EXPECT_TRUE(Shown("Ads/Banner_Bottom_Left"));
  EXPECT_TRUE(Shown("Ads/Banner_Top"));
  engine->Advance(0);  // the destroyed strip is freed at the end of the frame

  // A banner destroyed while it loads never appears.
  auto late = Ads().CreateBannerView("unit-b", AdSize::Banner(), AdPosition::TopLeft);
  late->LoadAd({});
  // The load is still pending here. Its completion must find the banner destroyed and draw
  // nothing.
  late->Destroy();
  engine->Advance(0);
  EXPECT_EQ(At("Ads/Banner_Top_Left"), nullptr);
}

// The "ads" setting, read at every load: 0 nothing ever loads, 2 every load fails.
TEST_F(LocalAdsTest, TheSettingTurnsAdsOffOrMakesEveryLoadFail) {
  struct Case {
    int setting;
    Heard expected;
  };
  // Three ads are loaded but two failures are expected, because the banner has no handlers that
  // write into `heard`.
  for (const Case& c : {Case{0, {}}, Case{2, {"failed: No fill", "failed: No fill"}}}) {
    SCOPED_TRACE(c.setting);
    heard.clear();
    Serve(c.setting);
    auto interstitial = Interstitial();
    auto rewarded = Rewarded();
    auto banner = Ads().CreateBannerView("unit-b", AdSize::Banner(), AdPosition::TopLeft);
    interstitial->LoadAd({});
    rewarded->LoadAd({});
    banner->LoadAd({});
    // Far longer than a load takes, so with the setting at 0 this shows that the result doesn't
    // merely come late.
    engine->Advance(10);
    EXPECT_EQ(heard, c.expected);
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(rewarded->IsLoaded());
    EXPECT_EQ(At("Ads/Banner_Top_Left"), nullptr);
  }

  // Served again from the next load on; a loaded ad shows nothing while ads are off.
  heard.clear();
  Serve(1);
  auto interstitial = Interstitial();
  interstitial->LoadAd({});
  engine->Advance(0);
  EXPECT_EQ(heard, Heard{"loaded"});
  // Changed between the load and the show: Show() looks at the setting too, and having been loaded
  // isn't enough.
  Serve(0);
  interstitial->Show();
  EXPECT_FALSE(Shown("Ads/Interstitial"));
}

// Both loads read the odd value, yet the log must name it once, so that a wrong setting doesn't
// fill the log with one line per ad.
TEST_F(LocalAdsTest, AnOddSettingIsReportedOnceAndAdsAreServed) {
  Serve(7);
  auto first = Interstitial();
  auto second = Interstitial();
  first->LoadAd({});
  second->LoadAd({});
  engine->Advance(0);
  EXPECT_EQ(heard, (Heard{"loaded", "loaded"}));
  int reports = 0;
  for (const std::string& line : GetLog().Lines())
    reports += line.find("\"ads\" is 7") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// Firing must survive changes to the list of handlers. During "a" the first handler removes itself
// and the second; the second is then skipped although it was attached when firing began, and the
// third still gets its turn. "b" reaches only the third.
TEST(AdEventTest, AHandlerMayRemoveItselfOrAnotherWhileTheEventFires) {
  AdHandlerIds ids;
  AdEvent<std::string> event(ids);
  std::vector<std::string> calls;
  uint64_t second = 0;
  // The handler captures `first` and `second` by reference. It runs at Fire(), when both hold
  // their ids, so reading them there is sound even though neither is set while the lambda is being
  // made.
  const uint64_t first = event.Add([&](const std::string& m) {
    calls.push_back("first " + m);
    event.Remove(first);
    event.Remove(second);
  });
  second = event.Add([&](const std::string& m) { calls.push_back("second " + m); });
  event.Add([&](const std::string& m) { calls.push_back("third " + m); });
  event.Fire("a");
  event.Fire("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"first a", "third a", "third b"}));

  // Ids are unique across events: removing one event's id from another removes nothing.
  AdEvent<> other(ids);
  // Both events draw from the same `ids`, so this handler's id is higher than those tried below.
  // If each event counted for itself, this one would have id 1 and the loop would remove it.
  other.Add([] {});
  for (uint64_t id = 1; id <= second; ++id) other.Remove(id);
  EXPECT_EQ(other.Count(), 1);
}

// Two calls to LoadAd() leave two loads pending, even on one ad. The failure settles one and the
// completion the other, so a further completion finds nothing and returns false.
TEST(ScriptedMobileAdsTest, RecordsCallsAndCompletesOnlyPendingLoads) {
  ScriptedMobileAds ads;
  auto ad = ads.CreateInterstitial("unit-i");
  std::vector<std::string> heard;
  ad->OnAdLoaded.Add([&] { heard.push_back("loaded"); });
  ad->OnAdFailedToLoad.Add([&](const std::string& m) { heard.push_back("failed: " + m); });

  EXPECT_FALSE(ads.CompleteLoad(*ad)) << "nothing is loading";
  const AdRequest request = AdRequestBuilder().AddKeyword("game").Build();
  ad->LoadAd(request);
  ad->LoadAd(request);
  EXPECT_TRUE(ads.FailLoad(*ad, "No fill"));
  EXPECT_TRUE(ads.CompleteLoad(*ad));
  EXPECT_FALSE(ads.CompleteLoad(*ad));
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  ad->Destroy();
  // Destroying an ad also ends its loaded state.
  EXPECT_FALSE(ad->IsLoaded());

  EXPECT_EQ(heard, (std::vector<std::string>{"failed: No fill", "loaded"}));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"create interstitial#1", "load interstitial#1",
                                                 "load interstitial#1", "show interstitial#1",
                                                 "destroy interstitial#1"}));
  // One entry per LoadAd(), including the load that failed.
  EXPECT_EQ(ads.requests, (std::vector<AdRequest>{request, request}));
}

}  // namespace
}  // namespace vorandel
