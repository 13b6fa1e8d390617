/*
 * Counts loads per ad id in `pendingLoads_`, so a test decides when each one ends: a load raises
 * the count, and completing or failing it lowers the count and then fires the ad's event. Showing
 * an ad logs the call and marks it not loaded, but fires no event. Destroying an ad forgets its
 * pending loads.
 */
#include "support/scripted_mobile_ads.h"

#include <algorithm>
#include <utility>

namespace vorandel {

void ScriptedMobileAds::Initialize(std::function<void()> onComplete) {
  ++initializations;
  calls.push_back("initialize");
  if (onComplete) initCallbacks_.push_back(std::move(onComplete));
}

void ScriptedMobileAds::SetiOSAppPauseOnBackground(bool pause) {
  pauseOnBackground = pause;
  calls.push_back(std::string("pause-on-background ") + (pause ? "true" : "false"));
}

int ScriptedMobileAds::Count(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool ScriptedMobileAds::LoadPending(const Ad& ad) const {
  auto it = pendingLoads_.find(ad.Id());
  return it != pendingLoads_.end() && it->second > 0;
}

void ScriptedMobileAds::CompleteInitialization() {
  // Taken out of the member first, so a callback that initializes again adds to a fresh list, not
  // the one being looped over, and waits for the next completion.
  auto waiting = std::move(initCallbacks_);
  initCallbacks_.clear();
  for (auto& call : waiting) call();
}

bool ScriptedMobileAds::CompleteLoad(Ad& ad) {
  if (!LoadPending(ad)) return false;
  // Lowered before the event fires: a handler that loads again takes the count from 0 back to 1,
  // and that new load stays pending.
  --pendingLoads_[ad.Id()];
  SetLoaded(ad, true);
  // The load events are fired through the derived types; a banner matches neither cast and
  // completes without one.
  if (auto* i = dynamic_cast<InterstitialAd*>(&ad)) i->OnAdLoaded.Fire();
  if (auto* r = dynamic_cast<RewardedAd*>(&ad)) r->OnAdLoaded.Fire();
  return true;
}

bool ScriptedMobileAds::FailLoad(Ad& ad, const std::string& message) {
  if (!LoadPending(ad)) return false;
  --pendingLoads_[ad.Id()];
  SetLoaded(ad, false);
  if (auto* i = dynamic_cast<InterstitialAd*>(&ad)) i->OnAdFailedToLoad.Fire(message);
  if (auto* r = dynamic_cast<RewardedAd*>(&ad)) r->OnAdFailedToLoad.Fire(message);
  return true;
}

void ScriptedMobileAds::EarnReward(RewardedAd& ad, std::string type, double amount) {
  ad.OnUserEarnedReward.Fire(Reward{std::move(type), amount});
}

void ScriptedMobileAds::Created(const std::shared_ptr<Ad>& ad) {
  calls.push_back("create " + ad->Name());
  if (auto b = std::dynamic_pointer_cast<BannerView>(ad)) banners.push_back(b);
  if (auto i = std::dynamic_pointer_cast<InterstitialAd>(ad)) interstitials.push_back(i);
  if (auto r = std::dynamic_pointer_cast<RewardedAd>(ad)) rewardedAds.push_back(r);
}

void ScriptedMobileAds::Load(Ad& ad, const AdRequest& request) {
  calls.push_back("load " + ad.Name());
  requests.push_back(request);
  // A repeated load makes a loaded ad unloaded again until the test completes it.
  SetLoaded(ad, false);
  ++pendingLoads_[ad.Id()];
}

void ScriptedMobileAds::LoadBanner(BannerView& ad, const AdRequest& request) { Load(ad, request); }
void ScriptedMobileAds::DestroyBanner(BannerView& ad) {
  calls.push_back("destroy " + ad.Name());
  // Drops the whole count, so with two loads pending both are gone and CompleteLoad then gives
  // false.
  pendingLoads_.erase(ad.Id());
}
void ScriptedMobileAds::LoadInterstitial(InterstitialAd& ad, const AdRequest& request) {
  Load(ad, request);
}

void ScriptedMobileAds::ShowInterstitial(InterstitialAd& ad) {
  calls.push_back("show " + ad.Name());
  SetLoaded(ad, false);
}

void ScriptedMobileAds::DestroyInterstitial(InterstitialAd& ad) {
  calls.push_back("destroy " + ad.Name());
  pendingLoads_.erase(ad.Id());
}

void ScriptedMobileAds::LoadRewarded(RewardedAd& ad, const AdRequest& request) {
  Load(ad, request);
}

void ScriptedMobileAds::ShowRewarded(RewardedAd& ad) {
  calls.push_back("show " + ad.Name());
  SetLoaded(ad, false);
}

}  // namespace vorandel
