/*
 * Turns calls from the scene into work for the ad services and listens to their events. A
 * full-screen request follows one path: the service is looked up, an ad object is made for its
 * unit, handlers are attached, and only then does the load start. Showing is a separate, later
 * call, which checks that the ad has loaded and otherwise turns to a video ad if one is ready.
 * Coins are reached from the rewarded ad's earned event and from a video's finished result, and
 * both end in AddRewardCoins.
 */
#include "services/google_ads_plugin.h"

#include <cstdio>

#include "platform/device.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "services/build_settings.h"
#include "services/java_calls.h"

namespace vorandel {

GoogleAdsPlugin* GoogleAdsPlugin::Instance = nullptr;

// Wraps `f` so that it runs only while the token `alive_` exists. The wrapper holds a weak_ptr,
// which does not keep the token alive; once the token is reset, a late event is dropped before `f`
// can use its captured `this`. The check takes no lock, so events have to arrive on the thread
// that destroys the component. The return type is deduced, so this definition must stand above its
// first use.
template <class F>
auto GoogleAdsPlugin::Guarded(F f) {
  // The generic argument list lets one wrapper serve events that carry nothing, a message, a
  // Reward or a ShowResult.
  return [alive = std::weak_ptr<int>(alive_), f](const auto&... args) {
    if (!alive.expired()) f(args...);
  };
}

MobileAds* GoogleAdsPlugin::Ads() const { return GetScene().Get<MobileAds>(); }
VideoAds* GoogleAdsPlugin::Videos() const { return GetScene().Get<VideoAds>(); }
JavaCalls* GoogleAdsPlugin::Java() const { return GetScene().Get<JavaCalls>(); }

void GoogleAdsPlugin::Awake() {
  // A second component still works but is not reachable through Instance.
  if (!Instance) Instance = this;
}

void GoogleAdsPlugin::OnEnable() {
  if (initialised_) return;
  // Set before the services are looked up, so enabling the component again does not repeat the
  // set-up, whatever the lookups gave.
  initialised_ = true;
  VideoAds* videos = Videos();
  MobileAds* ads = Ads();
  if (!videos || !ads) return;
  videos->Initialize(std::string(build_settings::videoAdsGameId), false);
  ads->SetiOSAppPauseOnBackground(true);
  ads->Initialize([] {});
  // Loaded ahead of time, so that a later ShowInterstitial can find an ad ready.
  RequestInterstitial();
}

void GoogleAdsPlugin::OnDestroy() {
  // Dropped here and not left to the destructor, so that events arriving between the two are
  // ignored as well.
  alive_.reset();
  // Destroying a second component must not clear the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

AdRequest GoogleAdsPlugin::CreateAdRequest() {
  return AdRequestBuilder()
      .AddTestDevice(AdRequestBuilder::kTestDeviceSimulator)
      .AddTestDevice("7877993894FEFABD9657643045FFBBFA")
      .AddKeyword("game")
      .SetGender(Gender::Male)
      .SetBirthday({1985, 1, 1})
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

// `banner` refers to the caller's member, so the new view takes the old one's place there. The old
// view is destroyed first, which keeps two banners from standing in one slot; an empty slot skips
// that step.
void GoogleAdsPlugin::ReplaceBanner(std::shared_ptr<BannerView>& banner, AdSize size,
                                    AdPosition position) {
  if (banner) banner->Destroy();
  MobileAds* ads = Ads();
  if (!ads) return;
  banner = ads->CreateBannerView(std::string(build_settings::bannerAdUnitId), size, position);
  banner->LoadAd(CreateAdRequest());
}

void GoogleAdsPlugin::RequestBannerTopLeft() {
  ReplaceBanner(bannerViewTopLeft, AdSize::Banner(), AdPosition::TopLeft);
}

void GoogleAdsPlugin::RequestBannerBottomLeftRectangle() {
  ReplaceBanner(bannerViewBottomLeft, AdSize::MediumRectangle(), AdPosition::BottomLeft);
}

void GoogleAdsPlugin::RequestBannerTopAdaptive() {
  ReplaceBanner(bannerViewTopAdpaptive,
                AdSize::CurrentOrientationAnchoredAdaptive(AdSize::kFullWidth), AdPosition::Top);
}

void GoogleAdsPlugin::RequestInterstitial() {
  // The earlier ad is given up even if it is still loading, or loaded and not yet shown.
  if (interstitial) interstitial->Destroy();
  MobileAds* ads = Ads();
  if (!ads) return;
  interstitial = ads->CreateInterstitial(std::string(build_settings::interstitialAdUnitId));
  // Handlers go on before LoadAd, so that no result of the load can be missed.
  interstitial->OnAdLoaded.Add(Guarded([this] { HandleInterstitialLoaded(); }));
  interstitial->OnAdFailedToLoad.Add(
      Guarded([this](const std::string& m) { HandleInterstitialFailedToLoad(m); }));
  interstitial->OnAdOpening.Add(Guarded([this] { HandleInterstitialOpened(); }));
  interstitial->OnAdClosed.Add(Guarded([this] { HandleInterstitialClosed(); }));
  interstitial->OnAdLeavingApplication.Add(
      Guarded([this] { HandleInterstitialLeftApplication(); }));
  interstitial->LoadAd(CreateAdRequest());
}

// Shows the loaded interstitial, or else a video if one is ready, and then starts a load for a
// later call. The video gets no result callback here, so watching it earns no coins.
void GoogleAdsPlugin::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  if (VideoAds* videos = Videos(); videos && videos->IsReady()) videos->Show();
  RequestInterstitial();
}

// Has to be called before ShowRewardedAd can show a rewarded ad, since OnEnable loads only the
// interstitial.
void GoogleAdsPlugin::CreateAndLoadRewardedAd() {
  MobileAds* ads = Ads();
  if (!ads) return;
  rewardedAd = ads->CreateRewardedAd(std::string(build_settings::rewardedAdUnitId));
  rewardedAd->OnAdLoaded.Add(Guarded([this] { HandleRewardedAdLoaded(); }));
  rewardedAd->OnAdFailedToLoad.Add(
      Guarded([this](const std::string& m) { HandleRewardedAdFailedToLoad(m); }));
  rewardedAd->OnAdOpening.Add(Guarded([this] { HandleRewardedAdOpening(); }));
  rewardedAd->OnAdFailedToShow.Add(
      Guarded([this](const std::string& m) { HandleRewardedAdFailedToShow(m); }));
  // Coins hang on this event and not on the closing one, so an ad closed without it pays nothing.
  rewardedAd->OnUserEarnedReward.Add(
      Guarded([this](const Reward& r) { HandleUserEarnedReward(r); }));
  rewardedAd->OnAdClosed.Add(Guarded([this] { HandleRewardedAdClosed(); }));
  rewardedAd->LoadAd(CreateAdRequest());
}

// Tries the loaded rewarded ad, then a ready video, then a toast, and stops at the first that is
// possible.
void GoogleAdsPlugin::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  if (VideoAds* videos = Videos(); videos && videos->IsReady(kRewardedPlacement)) {
    ShowAd(kRewardedPlacement);
    return;
  }
  // Neither is there: tell the player with a toast, made on the activity's UI thread.
  JavaCalls* java = Java();
  if (!java) return;
  const JavaObject activity = java->GetStaticObjectField(java->FindClass(JavaCalls::kActivityClass),
                                                         JavaCalls::kActivityField);
  // The toast needs the activity both as an argument and for its UI thread.
  if (!activity) return;
  // The task holds copies and no `this`, so it does not depend on this component still being there
  // when it runs.
  java->RunOnUiThread(activity, [java, activity] {
    const JavaObject toast = java->CallStatic(java->FindClass(JavaCalls::kToastClass), "makeText",
                                              {activity, std::string("No video avalible"), 0});
    java->Call(toast, "show", {});
  });
}

// Readiness is checked here too because callers may pass any zone. For a zone that is not ready
// the call ends without a result, and the callback never runs.
void GoogleAdsPlugin::ShowAd(const std::string& zone) {
  ShowOptions options;
  options.resultCallback = Guarded([this](ShowResult result) { AdCallbackhanler(result); });
  if (VideoAds* videos = Videos(); videos && videos->IsReady(zone))
    videos->Show(zone, std::move(options));
}

void GoogleAdsPlugin::OpenPrivacy() {
  GetDevice().OpenUrl(std::string(build_settings::privacyPolicyUrl));
}

void GoogleAdsPlugin::AddRewardCoins() {
  // A reward that arrives while GamePlay is true is lost, not saved for later. Otherwise 100
  // stored coins become 350.
  if (GamePlay) return;
  // Added to what another copy of the game may have earned meanwhile; the count stops at the
  // largest number.
  Settings().AddInt("coins", kRewardCoins);
}

void GoogleAdsPlugin::AdCallbackhanler(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      GetLog().Write("Ad failed");
      break;
    case ShowResult::Skipped:
      GetLog().Write("Ad Skipped");
      break;
    case ShowResult::Finished:
      AddRewardCoins();
      break;
  }
}

void GoogleAdsPlugin::HandleInterstitialLoaded() {
  GetLog().Write("HandleInterstitialLoaded event received");
}

// A failed load is not retried here, which avoids a loop of failing loads; the next
// ShowInterstitial that finds no loaded ad requests another.
void GoogleAdsPlugin::HandleInterstitialFailedToLoad(const std::string& message) {
  GetLog().Write("HandleInterstitialFailedToLoad event received with message: " + message);
}

void GoogleAdsPlugin::HandleInterstitialOpened() {
  GetLog().Write("HandleInterstitialOpened event received");
}

void GoogleAdsPlugin::HandleInterstitialClosed() {
  GetLog().Write("HandleInterstitialClosed event received");
}

void GoogleAdsPlugin::HandleInterstitialLeftApplication() {
  GetLog().Write("HandleInterstitialLeftApplication event received");
}

void GoogleAdsPlugin::HandleRewardedAdLoaded() {
  GetLog().Write("HandleRewardedAdLoaded event received");
}

void GoogleAdsPlugin::HandleRewardedAdFailedToLoad(const std::string& message) {
  GetLog().Write("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void GoogleAdsPlugin::HandleRewardedAdOpening() {
  GetLog().Write("HandleRewardedAdOpening event received");
}

void GoogleAdsPlugin::HandleRewardedAdFailedToShow(const std::string& message) {
  GetLog().Write("HandleRewardedAdFailedToShow event received with message: " + message);
}

// The ad's own amount and type go only to the log. A reward reported as 10 still adds
// kRewardCoins, 250.
void GoogleAdsPlugin::HandleUserEarnedReward(const Reward& reward) {
  GetLog().Write("HandleRewardedAdRewarded event received for " + FormatShort(reward.amount) + " " +
                 reward.type);
  AddRewardCoins();
}

void GoogleAdsPlugin::HandleRewardedAdClosed() {
  GetLog().Write("HandleRewardedAdClosed event received");
}

}  // namespace vorandel
