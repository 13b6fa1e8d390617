/*
 * Keeps an interstitial loaded ahead of time and shows it on request. SetAdID has to come first:
 * it stores the unit, makes the first request and attaches the event handlers. After that
 * ShowInterstitial either shows the loaded ad and at once requests its successor, or, with none
 * loaded, makes a new request so that a later call may succeed. Disabling or destroying the
 * component destroys the ad it currently holds.
 */
#include "services/admob_manager.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace vorandel {

AdmobManager* AdmobManager::instance = nullptr;

void AdmobManager::Awake() {
  // The newest component takes over the static pointer. OnDestroy clears it only while it still
  // points to the same component, so destroying an older one leaves the newer one reachable.
  instance = this;
  adRequest = AdRequestBuilder().Build();
}

void AdmobManager::OnDisable() { ReleaseInterstitial(); }

void AdmobManager::OnDestroy() {
  ReleaseInterstitial();
  alive_.reset();
  if (instance == this) instance = nullptr;
}

void AdmobManager::ReleaseInterstitial() {
  // Empty when the component goes away before SetAdID has run.
  if (!interstitial) return;
  interstitial->Destroy();
  // Only the first interstitial carries them; on any later one these ids match nothing.
  interstitial->OnAdLoaded.Remove(handlers_[0]);
  interstitial->OnAdFailedToLoad.Remove(handlers_[1]);
  interstitial->OnAdOpening.Remove(handlers_[2]);
  interstitial->OnAdClosed.Remove(handlers_[3]);
  interstitial->OnAdLeavingApplication.Remove(handlers_[4]);
}

void AdmobManager::SetAdID(const std::string& admobFullscreen, const std::string& /*admobBanner*/) {
  adUnitIdInterstitial = admobFullscreen;
  GetLog().Write("Ad id successfully set");
  GetLog().Write(adUnitIdInterstitial);
  RequestInterstitial();
  // The handlers quit once this component is gone: the ad may outlive it.
  auto guard = [alive = std::weak_ptr<int>(alive_)] { return !alive.expired(); };
  handlers_[0] = interstitial->OnAdLoaded.Add([this, guard] {
    if (guard()) HandleOnAdLoaded();
  });
  handlers_[1] = interstitial->OnAdFailedToLoad.Add([this, guard](const std::string& message) {
    if (guard()) HandleOnAdFailedToLoad(message);
  });
  handlers_[2] = interstitial->OnAdOpening.Add([this, guard] {
    if (guard()) HandleOnAdOpened();
  });
  handlers_[3] = interstitial->OnAdClosed.Add([this, guard] {
    if (guard()) HandleOnAdClosed();
  });
  handlers_[4] = interstitial->OnAdLeavingApplication.Add([this, guard] {
    if (guard()) HandleOnAdLeavingApplication();
  });
}

void AdmobManager::RequestInterstitial() {
  // The previous interstitial is dropped, not destroyed: one on screen still reports its close.
  MobileAds* ads = GetScene().Get<MobileAds>();
  if (!ads) return;
  interstitial = ads->CreateInterstitial(adUnitIdInterstitial);
  interstitial->LoadAd(adRequest);
}

void AdmobManager::ShowInterstitial() {
  if (!interstitial) return;
  if (interstitial->IsLoaded()) {
    interstitial->Show();
    RequestInterstitial();
    return;
  }
  if (adUnitIdInterstitial.empty()) return;
  RequestInterstitial();
}

void AdmobManager::HandleOnAdLoaded() { GetLog().Write("OnAdLoaded event received."); }

// Retries at once, but only for the ad that SetAdID attached to: the replacement carries no
// handlers, so if it fails too, the next request waits for ShowInterstitial.
void AdmobManager::HandleOnAdFailedToLoad(const std::string& message) {
  GetLog().Write("Interstitial Failed to load: " + message);
  RequestInterstitial();
}

void AdmobManager::HandleOnAdOpened() { GetLog().Write("AdOpening"); }

void AdmobManager::HandleOnAdClosed() { GetLog().Write("AdClosed"); }

void AdmobManager::HandleOnAdLeavingApplication() { GetLog().Write("LeavingApplication"); }

}  // namespace vorandel
