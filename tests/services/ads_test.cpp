/*
 * Drives the two ad components, GoogleAdsPlugin and AdmobManager, in a headless engine and checks
 * what they ask of the ad services, what they log and what they add to the stored coins. Start()
 * makes the engine and the phone's services, then Build() puts the component into a scene and
 * steps once; a test keeps to that order. From there the test plays both sides: it calls the
 * component as the game would, and completes loads or fires events as the ad network would. A load
 * given to the scripted services stays pending until the test settles it. Checks mostly compare
 * whole lists of calls or log lines from a mark on, so an unexpected extra call fails like a
 * missing one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "services/admob_manager.h"
#include "services/build_settings.h"
#include "services/google_ads_plugin.h"
#include "services/java_calls.h"
#include "services/mobile_ads.h"
#include "services/phone_services.h"
#include "services/video_ads.h"
#include "support/scripted_mobile_ads.h"
#include "support/scripted_video_ads.h"

namespace vorandel {
namespace {

using Lines = std::vector<std::string>;

// A headless engine whose ad services the test drives by hand (or, for a few tests, the local
// ones), on a settings file of its own.
class AdsFixture : public ::testing::Test {
 protected:
  // Start() runs this as well, so it has to cope with members that are still null and with an
  // empty dir_, and leave the fixture ready for another start. The error code keeps a directory
  // that can't be removed from throwing here.
  void TearDown() override {
    engine.reset();  // first: its components use the phone's services to the end
    phone.reset();
    // Both pointed into the services that went with `phone`.
    sdk_ = nullptr;
    video_ = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // May be called again inside a test to change from the scripted services to the local ones.
  // After Start(false) the scripted pointers stay null, so Sdk() and Video() must not be used. It
  // returns void because ASSERT_NE needs that; a failed assertion leaves this function only, not
  // the test that called it.
  void Start(bool scripted = true) {
    TearDown();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and a random number together give every start a directory of its own, so
    // tests running side by side in several processes don't read each other's coins or "ads"
    // setting.
    dir_ = std::filesystem::temp_directory_path() /
           ("vorandel-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    std::string error;
    engine = Engine::Create(EngineConfig::Quiet(dir_ / "settings.txt"), error);
    ASSERT_NE(engine, nullptr) << error;
    engine->GetLog().SetCapture(true);
    if (!scripted) {
      phone = PhoneServices::Local(engine->GetScene());
      return;
    }
    auto sdk = std::make_unique<ScriptedMobileAds>();
    auto video = std::make_unique<ScriptedVideoAds>();
    // Taken before the moves below, which leave `sdk` and `video` null. Moving a unique_ptr
    // doesn't move the object it owns, so these addresses stay good for as long as `phone` lives.
    sdk_ = sdk.get();
    video_ = video.get();
    phone = std::make_unique<PhoneServices>(engine->GetScene(), std::move(sdk), std::move(video));
  }

  // A scene with one object carrying `T`, built and started.
  template <class T>
  T& Build(bool gamePlay = false) {
    // Filled in by the callback, which has run by the time Build() returns. The scene owns the
    // component, so the returned reference dies with its object or with the engine.
    T* made = nullptr;
    engine->Build([&](Scene& s) {
      made = &s.Root().AddChild("Ads").AddComponent<T>();
      // Only GoogleAdsPlugin has this field. `if constexpr` drops the statement for other types,
      // which would not compile with it, and `gamePlay` is then ignored. It is set before the
      // first step, so the plugin has its mode when it starts.
      if constexpr (std::is_same_v<T, GoogleAdsPlugin>) made->GamePlay = gamePlay;
    });
    engine->Step();
    return *made;
  }

  ScriptedMobileAds& Sdk() { return *sdk_; }
  ScriptedVideoAds& Video() { return *video_; }
  Log& GetLog() { return engine->GetLog(); }
  int Coins() { return engine->Settings().GetInt("coins", 0); }
  // The calls made since `from`.
  Lines CallsSince(size_t from) {
    // `from` is the size the list had at some earlier moment, so this works because calls are
    // appended and not cleared in between. The result is a copy and doesn't grow with later calls.
    // Iterator offsets are signed, hence the cast.
    return Lines(Sdk().calls.begin() + static_cast<long>(from), Sdk().calls.end());
  }
  // The log lines written since `from`.
  Lines LogSince(size_t from) {
    // As with CallsSince(), `from` must be an earlier size of this same list.
    const Lines& all = GetLog().Lines();
    return Lines(all.begin() + static_cast<long>(from), all.end());
  }

  // Declared ahead of `engine` on purpose: members are destroyed in reverse order, so the engine
  // goes first here too, as in TearDown().
  std::unique_ptr<PhoneServices> phone;
  std::unique_ptr<Engine> engine;

 private:
  ScriptedMobileAds* sdk_ = nullptr;  // the scripted services in `phone`
  ScriptedVideoAds* video_ = nullptr;
  std::filesystem::path dir_;
};

// ---- GoogleAdsPlugin ---------------------------------------------------------------------------

class GoogleAdsPluginTest : public AdsFixture {
 protected:
  // The plugin isn't built yet, so that a test can still choose its `gamePlay` or build two of
  // them.
  void SetUp() override { Start(); }

  GoogleAdsPlugin& Plugin(bool gamePlay = false) { return Build<GoogleAdsPlugin>(gamePlay); }
  // Gives the plugin a rewarded ad that is ready to show. CompleteLoad() returns false when
  // nothing is pending, so the check also proves that the plugin did start the load.
  RewardedAd& LoadedRewarded(GoogleAdsPlugin& plugin) {
    plugin.CreateAndLoadRewardedAd();
    EXPECT_TRUE(Sdk().CompleteLoad(*plugin.rewardedAd));
    return *plugin.rewardedAd;
  }
};

// Written out by hand instead of taken from CreateAdRequest(), so that a change to what the plugin
// sends shows up as a failure. Requests are compared as a whole: one differing field is enough.
AdRequest ExpectedRequest() {
  AdRequest r;
  r.testDevices = {"SIMULATOR", "7877993894FEFABD9657643045FFBBFA"};
  r.keywords = {"game"};
  r.gender = Gender::Male;
  r.birthday = AdDate{1985, 1, 1};
  r.childDirected = false;
  r.extras = {{"color_bg", "9B30FF"}};
  return r;
}

// The two services record their calls in separate lists, so the order within each is checked but
// not which service is started first.
TEST_F(GoogleAdsPluginTest, FirstActivationInitialisesBothServicesAndLoadsAnInterstitial) {
  GoogleAdsPlugin& plugin = Plugin();
  EXPECT_EQ(Video().calls,
            Lines{"initialize " + std::string(build_settings::videoAdsGameId) + " test-mode off"});
  // The order counts: the pause setting goes in before the SDK is initialised, and the first load
  // doesn't wait for the initialisation to complete, which happens further down.
  EXPECT_EQ(Sdk().calls, (Lines{"pause-on-background true", "initialize", "create interstitial#1",
                                "load interstitial#1"}));
  ASSERT_EQ(Sdk().interstitials.size(), 1u);
  EXPECT_EQ(plugin.interstitial, Sdk().interstitials[0]);
  EXPECT_EQ(plugin.interstitial->UnitId(), build_settings::interstitialAdUnitId);
  EXPECT_EQ(Sdk().requests, std::vector<AdRequest>{ExpectedRequest()});
  Sdk().CompleteInitialization();  // its completion does nothing

  // Hidden and shown again: no second start.
  plugin.Object().SetActive(false);
  // A second activation must not repeat the work of the first. The step after it gives anything
  // put off to the next frame a chance to run before the counts are read.
  plugin.Object().SetActive(true);
  engine->Step();
  EXPECT_EQ(Video().initializations, 1);
  EXPECT_EQ(Sdk().initializations, 1);
  EXPECT_EQ(Sdk().interstitials.size(), 1u);
}

// The opposite of AdmobManager, where the last one created takes the place. Here the second plugin
// leaves Instance alone both when it is created and when the first one goes, so Instance ends up
// null with a live plugin still in the scene.
TEST_F(GoogleAdsPluginTest, TheFirstPluginIsTheInstanceUntilItIsDestroyed) {
  GoogleAdsPlugin* first = nullptr;
  GoogleAdsPlugin* second = nullptr;
  engine->Build([&](Scene& s) {
    first = &s.Root().AddChild("One").AddComponent<GoogleAdsPlugin>();
    second = &s.Root().AddChild("Two").AddComponent<GoogleAdsPlugin>();
  });
  EXPECT_EQ(GoogleAdsPlugin::Instance, first);
  engine->GetScene().Destroy(first->Object());
  engine->Step();
  EXPECT_EQ(GoogleAdsPlugin::Instance, nullptr) << "a later plugin does not take over";
  (void)second;
}

// Asking twice matters: if the plugin kept one builder and added to it, the second request would
// carry the keyword "game" twice and differ.
TEST_F(GoogleAdsPluginTest, EveryRequestIsBuiltAfreshWithTheSameContents) {
  GoogleAdsPlugin& plugin = Plugin();
  EXPECT_EQ(plugin.CreateAdRequest(), ExpectedRequest());
  EXPECT_EQ(plugin.CreateAdRequest(), ExpectedRequest());
}

// Ads are numbered across all kinds. Start-up made interstitial#1, so the first banner is #2. The
// second top-left request destroys #2 before it creates #5, while #3 and #4 in the other
// placements are left alone.
TEST_F(GoogleAdsPluginTest, ABannerRequestReplacesOnlyTheBannerOfItsPlacement) {
  GoogleAdsPlugin& plugin = Plugin();
  const size_t before = Sdk().calls.size();
  plugin.RequestBannerTopLeft();
  plugin.RequestBannerBottomLeftRectangle();
  plugin.RequestBannerTopAdaptive();
  plugin.RequestBannerTopLeft();
  EXPECT_EQ(CallsSince(before), (Lines{"create banner#2", "load banner#2", "create banner#3",
                                       "load banner#3", "create banner#4", "load banner#4",
                                       "destroy banner#2", "create banner#5", "load banner#5"}));
  // The list keeps destroyed banners as well: four were created and three are alive. b[0] is
  // banner#2, which was replaced, and b[3] is its successor, banner#5.
  ASSERT_EQ(Sdk().banners.size(), 4u);
  const auto& b = Sdk().banners;
  EXPECT_EQ(b[0]->Size(), AdSize::Banner());
  EXPECT_EQ(b[0]->Position(), AdPosition::TopLeft);
  EXPECT_EQ(b[1]->Size(), AdSize::MediumRectangle());
  EXPECT_EQ(b[1]->Position(), AdPosition::BottomLeft);
  EXPECT_EQ(b[2]->Size(), AdSize::CurrentOrientationAnchoredAdaptive(AdSize::kFullWidth));
  EXPECT_EQ(b[2]->Position(), AdPosition::Top);
  for (const auto& banner : b) EXPECT_EQ(banner->UnitId(), build_settings::bannerAdUnitId);
  EXPECT_EQ(plugin.bannerViewTopLeft, b[3]);
  EXPECT_EQ(plugin.bannerViewBottomLeft, b[1]);
  EXPECT_EQ(plugin.bannerViewTopAdpaptive, b[2]);
  EXPECT_FALSE(b[1]->IsDestroyed());
  EXPECT_FALSE(b[2]->IsDestroyed());
  EXPECT_EQ(Sdk().requests.back(), ExpectedRequest());
}

// The video is ready from the start, so the first part shows that a loaded interstitial comes
// before it. The next load isn't begun by showing; it waits for the first call that finds nothing
// loaded.
TEST_F(GoogleAdsPluginTest, ALoadedInterstitialShowsOnceThenTheNextCallFallsBackAndReloads) {
  GoogleAdsPlugin& plugin = Plugin();
  Video().SetReady(VideoAds::kDefaultPlacement, true);
  ASSERT_TRUE(Sdk().CompleteLoad(*plugin.interstitial));
  size_t mark = Sdk().calls.size();
  plugin.ShowInterstitial();
  EXPECT_EQ(CallsSince(mark), Lines{"show interstitial#1"}) << "shown, not reloaded";
  // That single call is the initialisation from start-up.
  EXPECT_TRUE(Video().calls.size() == 1u) << "no video beside a shown interstitial";

  mark = Sdk().calls.size();
  // Showing used up interstitial#1, so this call takes the other path: it shows the video, then
  // destroys the spent ad and loads #2 in its place.
  plugin.ShowInterstitial();
  EXPECT_EQ(Video().calls.back(), "show video");
  EXPECT_EQ(CallsSince(mark),
            (Lines{"destroy interstitial#1", "create interstitial#2", "load interstitial#2"}));
  EXPECT_EQ(plugin.interstitial, Sdk().interstitials.back());

  // Without a ready video it still starts the next load.
  Video().SetReady(VideoAds::kDefaultPlacement, false);
  // Interstitial#2 is still loading at this point. The call below gives it up and starts #3, so
  // calling repeatedly without a loaded ad restarts the load every time.
  const size_t videoCalls = Video().calls.size();
  plugin.ShowInterstitial();
  EXPECT_EQ(Video().calls.size(), videoCalls);
  EXPECT_EQ(Sdk().calls.back(), "load interstitial#3");
}

// The events are fired by hand and needn't come in an order a real ad would follow: "loaded" comes
// after a failed load here. Just the link from each event to its log line is tested, and that no
// second interstitial is made.
TEST_F(GoogleAdsPluginTest, InterstitialEventsAreLoggedAndNeverReload) {
  GoogleAdsPlugin& plugin = Plugin();
  InterstitialAd& ad = *plugin.interstitial;
  const size_t mark = GetLog().Lines().size();
  ASSERT_TRUE(Sdk().FailLoad(ad, "No fill"));
  ad.OnAdLoaded.Fire();
  ad.OnAdOpening.Fire();
  ad.OnAdClosed.Fire();
  ad.OnAdLeavingApplication.Fire();
  EXPECT_EQ(
      LogSince(mark),
      (Lines{"HandleInterstitialFailedToLoad event received with message: No fill",
             "HandleInterstitialLoaded event received", "HandleInterstitialOpened event received",
             "HandleInterstitialClosed event received",
             "HandleInterstitialLeftApplication event received"}));
  EXPECT_EQ(Sdk().interstitials.size(), 1u);
}

// The payment is fixed and doesn't depend on the reward the network reports: a reward of 10 coins
// adds 250.
TEST_F(GoogleAdsPluginTest, RewardedEventsAreLoggedAndARewardAddsExactly250Coins) {
  GoogleAdsPlugin& plugin = Plugin();
  plugin.CreateAndLoadRewardedAd();
  RewardedAd& ad = *plugin.rewardedAd;
  EXPECT_EQ(ad.UnitId(), build_settings::rewardedAdUnitId);
  EXPECT_EQ(Sdk().requests.back(), ExpectedRequest());
  const size_t mark = GetLog().Lines().size();
  ASSERT_TRUE(Sdk().FailLoad(ad, "No fill"));
  // The failure settled the pending load, so the same ad has to be loaded again before
  // CompleteLoad() has anything to complete. The test does this itself because the plugin doesn't
  // retry.
  ad.LoadAd(plugin.CreateAdRequest());
  ASSERT_TRUE(Sdk().CompleteLoad(ad));
  plugin.ShowRewardedAd();
  EXPECT_EQ(Sdk().calls.back(), "show rewarded#2");
  ad.OnAdOpening.Fire();
  ad.OnAdFailedToShow.Fire("Busy");
  Sdk().EarnReward(ad, "coins", 10);
  ad.OnAdClosed.Fire();
  EXPECT_EQ(
      LogSince(mark),
      (Lines{"HandleRewardedAdFailedToLoad event received with message: No fill",
             "HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
             "HandleRewardedAdFailedToShow event received with message: Busy",
             "HandleRewardedAdRewarded event received for 10 coins",
             "HandleRewardedAdClosed event received"}));
  EXPECT_EQ(Coins(), 250);

  // The network's amount is only logged, as the SDK prints a double.
  struct Case {
    double amount;
    const char* written;
  };
  // Whole amounts are expected without a decimal point and fractions without trailing zeros. Each
  // pass also pays, even the one with an amount of 0, which the coin check below relies on.
  for (const Case& c : {Case{2.5, "2.5"}, Case{0, "0"}, Case{1000, "1000"}, Case{0.125, "0.125"}}) {
    Sdk().EarnReward(ad, "gems", c.amount);
    EXPECT_EQ(GetLog().Lines().back(),
              std::string("HandleRewardedAdRewarded event received for ") + c.written + " gems");
  }
  // One reward before the loop and four in it: 5 times 250 makes 1250.
  EXPECT_EQ(Coins(), 250 * 5);
  EXPECT_EQ(Sdk().rewardedAds.size(), 1u) << "neither a failure nor a close loads another";
}

// Covers both ways a reward can arrive, the SDK's event and the result of a video. During play
// both must leave the stored coins alone.
TEST_F(GoogleAdsPluginTest, DuringGamePlayRewardsAreLoggedButAddNoCoins) {
  GoogleAdsPlugin& plugin = Plugin(/*gamePlay=*/true);
  RewardedAd& ad = LoadedRewarded(plugin);
  Sdk().EarnReward(ad, "coins", 10);
  EXPECT_EQ(GetLog().Count("HandleRewardedAdRewarded event received for 10 coins"), 1);
  plugin.AdCallbackhanler(ShowResult::Finished);
  EXPECT_EQ(Coins(), 0);
  // Coins() gives 0 for a missing key as well as for a stored 0, so this is what proves that
  // nothing was written.
  EXPECT_FALSE(engine->Settings().HasKey("coins"));
}

// Without a loaded rewarded ad the "rewardedVideo" placement stands in; only a finished one pays.
TEST_F(GoogleAdsPluginTest, TheRewardedVideoPaysOnlyWhenItFinishes) {
  GoogleAdsPlugin& plugin = Plugin();
  plugin.CreateAndLoadRewardedAd();  // still loading: counts as not loaded
  Video().SetReady("rewardedVideo", true);
  struct Case {
    ShowResult result;
    const char* line;  // null: nothing logged
    int coins;
  };
  // `coins` is the stored total after the case, not the amount added. The two results that don't
  // pay therefore come first: 0, 0, then 250.
  for (const Case& c :
       {Case{ShowResult::Skipped, "Ad Skipped", 0}, Case{ShowResult::Failed, "Ad failed", 0},
        Case{ShowResult::Finished, nullptr, 250}}) {
    SCOPED_TRACE(ToString(c.result));
    const size_t mark = GetLog().Lines().size();
    plugin.ShowRewardedAd();
    EXPECT_EQ(Video().calls.back(), "show rewardedVideo");
    ASSERT_TRUE(Video().DeliverResult(c.result));
    EXPECT_EQ(LogSince(mark), c.line ? Lines{c.line} : Lines{});
    EXPECT_EQ(Coins(), c.coins);
  }
  // The rewarded ad was still loading, so it was passed over and not asked to show itself.
  EXPECT_EQ(Sdk().Count("show rewarded#2"), 0);
  EXPECT_TRUE(phone->Java().toastsShown.empty());
}

// A fresh plugin has neither a rewarded ad nor a ready placement, so the request falls through
// both and ends at the toast.
TEST_F(GoogleAdsPluginTest, WithNothingToShowARewardRequestShowsTheToast) {
  GoogleAdsPlugin& plugin = Plugin();
  plugin.ShowRewardedAd();
  JavaCalls& java = phone->Java();
  ASSERT_EQ(java.toastsShown.size(), 1u);
  EXPECT_EQ(java.toastsShown[0].text, "No video avalible");
  EXPECT_EQ(java.toastsShown[0].duration, 0);
  EXPECT_EQ(java.uiThreadTasks, 1) << "made on the activity's UI thread";
  // The toast can also be seen in the scene, so the record and the picture are both checked.
  GameObject* notice = engine->GetScene().Root().FindQuiet("Notice/Text");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetComponent<Text>()->GetText(), "No video avalible");
  EXPECT_TRUE(Video().calls.size() == 1u) << "no video was shown";
}

// The toast needs an activity to run on. Without one the request must end quietly: no task is
// queued and no notice object appears in the scene.
TEST_F(GoogleAdsPluginTest, WithoutAnActivityARewardRequestShowsNothing) {
  GoogleAdsPlugin& plugin = Plugin();
  phone->Java().SetActivityPresent(false);
  plugin.ShowRewardedAd();
  EXPECT_TRUE(phone->Java().toastsShown.empty());
  EXPECT_EQ(phone->Java().uiThreadTasks, 0);
  EXPECT_EQ(engine->GetScene().Root().FindQuiet("Notice"), nullptr);
}

// A placement that isn't ready is passed over without a show call. The ready one leaves a pending
// result, which means a callback was handed over with the show.
TEST_F(GoogleAdsPluginTest, ShowAdShowsOnlyAReadyPlacement) {
  GoogleAdsPlugin& plugin = Plugin();
  plugin.ShowAd("rewardedVideo");
  EXPECT_EQ(Video().Count("show rewardedVideo"), 0);
  Video().SetReady("bonus", true);
  plugin.ShowAd("bonus");
  EXPECT_EQ(Video().Count("show bonus"), 1);
  EXPECT_EQ(Video().PendingResults(), 1) << "its result goes to the callback";
}

// Comparing the whole list also rules out that the page is opened twice.
TEST_F(GoogleAdsPluginTest, OpenPrivacyOpensThePrivacyPage) {
  Plugin().OpenPrivacy();
  EXPECT_EQ(engine->DeviceRecord()->openedUrls, Lines{"https://vorandel.games/privacy-policy"});
}

// 250 more coins would pass INT_MAX by 150, and overflowing a signed int is undefined behaviour in
// C++. The sum has to be limited before it is stored.
TEST_F(GoogleAdsPluginTest, AHugeStoredCountStopsAtTheLargestNumber) {
  GoogleAdsPlugin& plugin = Plugin();
  engine->Settings().SetInt("coins", INT_MAX - 100);
  plugin.AdCallbackhanler(ShowResult::Finished);
  EXPECT_EQ(Coins(), INT_MAX);
}

// An ad can live longer than the plugin, as the copied shared_ptr makes sure here. Handlers left
// attached would then call into a destroyed plugin, so the plugin has to detach them when it goes.
TEST_F(GoogleAdsPluginTest, AdsThatOutliveThePluginReportToNobody) {
  GoogleAdsPlugin& plugin = Plugin();
  std::shared_ptr<InterstitialAd> interstitial = plugin.interstitial;
  RewardedAd& rewarded = LoadedRewarded(plugin);
  engine->GetScene().Destroy(plugin.Object());
  engine->Step();
  // Marked after the step, so that lines written during the destruction itself don't count.
  const size_t mark = GetLog().Lines().size();
  interstitial->OnAdClosed.Fire();
  Sdk().EarnReward(rewarded, "coins", 10);
  EXPECT_EQ(LogSince(mark), Lines{});
  EXPECT_EQ(Coins(), 0);
}

// ---- AdmobManager ------------------------------------------------------------------------------

class AdmobManagerTest : public AdsFixture {
 protected:
  void SetUp() override { Start(); }
  static constexpr const char* kUnit = "ca-app-pub-7302948815562043/8350716294";
};

// The request exists as soon as the manager is built, but without a unit id there is nothing to
// load. Asking several times shows that an earlier call doesn't prepare anything for a later one.
TEST_F(AdmobManagerTest, BeforeSetAdIdNothingIsAskedOfTheSdk) {
  AdmobManager& manager = Build<AdmobManager>();
  EXPECT_EQ(AdmobManager::instance, &manager);
  EXPECT_EQ(manager.adRequest, AdRequest{}) << "an empty builder's request";
  for (int moment = 0; moment < 3; ++moment) manager.ShowInterstitial();
  EXPECT_EQ(Sdk().calls, Lines{});
  EXPECT_EQ(manager.interstitial, nullptr);
}

// Each new manager takes over `instance`. A manager that goes clears it only if it is still the
// one named there: destroying the first leaves the second in place.
TEST_F(AdmobManagerTest, TheLastManagerCreatedIsTheInstance) {
  AdmobManager* first = nullptr;
  AdmobManager* second = nullptr;
  engine->Build([&](Scene& s) {
    first = &s.Root().AddChild("One").AddComponent<AdmobManager>();
    second = &s.Root().AddChild("Two").AddComponent<AdmobManager>();
  });
  EXPECT_EQ(AdmobManager::instance, second);
  engine->GetScene().Destroy(first->Object());
  engine->Step();
  EXPECT_EQ(AdmobManager::instance, second);
  engine->GetScene().Destroy(second->Object());
  engine->Step();
  EXPECT_EQ(AdmobManager::instance, nullptr);
}

// The request is an empty one, without the keywords and extras GoogleAdsPlugin sends. Setting the
// id starts the load by itself, and the exact call list shows that the second id leads to no load
// here.
TEST_F(AdmobManagerTest, SetAdIdLogsTheUnitLoadsItAndHearsItsEvents) {
  AdmobManager& manager = Build<AdmobManager>();
  const size_t mark = GetLog().Lines().size();
  manager.SetAdID(kUnit, "ca-app-pub-7302948815562043/1967483025");
  EXPECT_EQ(manager.adUnitIdInterstitial, kUnit);
  EXPECT_EQ(Sdk().calls, (Lines{"create interstitial#1", "load interstitial#1"}));
  EXPECT_EQ(Sdk().interstitials[0]->UnitId(), kUnit);
  EXPECT_EQ(Sdk().requests, std::vector<AdRequest>{AdRequest{}});
  InterstitialAd& ad = *manager.interstitial;
  ASSERT_TRUE(Sdk().CompleteLoad(ad));
  ad.OnAdOpening.Fire();
  ad.OnAdClosed.Fire();
  ad.OnAdLeavingApplication.Fire();
  EXPECT_EQ(LogSince(mark), (Lines{"Ad id successfully set", kUnit, "OnAdLoaded event received.",
                                   "AdOpening", "AdClosed", "LeavingApplication"}));
}

TEST_F(AdmobManagerTest, AFailedLoadIsRetriedOnceOnly) {
  AdmobManager& manager = Build<AdmobManager>();
  manager.SetAdID(kUnit, "");
  // Addressed through the service's list, because the manager replaces its own `interstitial`
  // while this failure is being reported.
  ASSERT_TRUE(Sdk().FailLoad(*Sdk().interstitials[0], "No fill"));
  EXPECT_EQ(GetLog().Count("Interstitial Failed to load: No fill"), 1);
  ASSERT_EQ(Sdk().interstitials.size(), 2u);
  EXPECT_EQ(manager.interstitial, Sdk().interstitials[1]);
  EXPECT_EQ(Sdk().calls.back(), "load interstitial#2");
  // The retry carries no handlers: its failure goes unheard.
  ASSERT_TRUE(Sdk().FailLoad(*Sdk().interstitials[1], "No fill"));
  EXPECT_EQ(Sdk().interstitials.size(), 2u);
  EXPECT_EQ(GetLog().Count("Interstitial Failed to load: No fill"), 1);
}

// The same with the local service failing every load: its result comes after SetAdID has
// attached the handlers.
TEST_F(AdmobManagerTest, WithTheLocalServiceFailingTheRetryAlsoHappensOnce) {
  // SetUp() has already started a scripted engine, which is replaced here by one with the local
  // ads.
  engine.reset();
  Start(/*scripted=*/false);
  // With the value 2 the local service fails every load. It is set before the manager exists, so
  // the first load meets it too.
  engine->Settings().SetInt("ads", 2);
  AdmobManager& manager = Build<AdmobManager>();
  manager.SetAdID(kUnit, "");
  engine->Advance(5);
  EXPECT_EQ(GetLog().Count("Interstitial Failed to load: No fill"), 1);
  // Ids count up from 1: the first ad was 1 and its retry is 2. Had the retry been repeated, a
  // higher id would stand here.
  EXPECT_EQ(manager.interstitial->Id(), 2);
}

TEST_F(AdmobManagerTest, ShowingStartsTheNextLoadAtOnceAndTheShownOneStillReportsItsClose) {
  AdmobManager& manager = Build<AdmobManager>();
  manager.SetAdID(kUnit, "");
  // A reference of the test's own, because the manager lets go of this ad as soon as it is shown.
  std::shared_ptr<InterstitialAd> shown = manager.interstitial;
  ASSERT_TRUE(Sdk().CompleteLoad(*shown));
  size_t mark = Sdk().calls.size();
  manager.ShowInterstitial();
  EXPECT_EQ(CallsSince(mark),
            (Lines{"show interstitial#1", "create interstitial#2", "load interstitial#2"}));
  // The handlers stay on the dropped ad, which is how its close is still logged although the
  // manager already holds the next one. GoogleAdsPlugin differs: it destroys the old ad before it
  // makes another.
  EXPECT_FALSE(shown->IsDestroyed()) << "dropped, not destroyed";
  shown->OnAdClosed.Fire();
  EXPECT_EQ(GetLog().Count("AdClosed"), 1);

  // Asked while the next one still loads: it starts another.
  mark = Sdk().calls.size();
  // Interstitial#2 isn't loaded, so there is no show call. It is dropped without being destroyed,
  // like the one before it, and #3 takes its place.
  manager.ShowInterstitial();
  EXPECT_EQ(CallsSince(mark), (Lines{"create interstitial#3", "load interstitial#3"}));
}

// Deactivating the object is enough; it needn't be destroyed. The ad is destroyed and its handlers
// are removed, so a late event can't reach a hidden manager.
TEST_F(AdmobManagerTest, HidingTheManagerDestroysTheInterstitialAndDetachesItsHandlers) {
  AdmobManager& manager = Build<AdmobManager>();
  manager.SetAdID(kUnit, "");
  InterstitialAd& ad = *manager.interstitial;
  manager.Object().SetActive(false);
  EXPECT_EQ(Sdk().calls.back(), "destroy interstitial#1");
  // Counts can't be negative, so a sum of 0 means that none of the five events has a handler left.
  EXPECT_EQ(ad.OnAdLoaded.Count() + ad.OnAdFailedToLoad.Count() + ad.OnAdOpening.Count() +
                ad.OnAdClosed.Count() + ad.OnAdLeavingApplication.Count(),
            0);
}

}  // namespace
}  // namespace vorandel
