/*
 * Plays both ad services on one shared LocalAdScreen. A load clears the ad's loaded flag and
 * finishes in a later step, putting up a banner's strip or firing the ad's loaded or failed event.
 * Showing a full-screen ad uses that flag up, opens a card and reports back through the callback
 * handed to the card. The video service has no loads: it answers from its initialised flag and the
 * serving setting.
 */
#include "services/local_ads.h"

#include <memory>
#include <type_traits>

#include "platform/log.h"
#include "services/local_ad_screen.h"

namespace vorandel {

// ---- Mobile ads -------------------------------------------------------------------------------

void LocalMobileAds::Initialize(std::function<void()> onComplete) {
  screen_.GetLog().Write("ads: mobile ads initialised");
  if (onComplete) screen_.Later(std::move(onComplete));
}

template <class T>
void LocalMobileAds::LoadLater(T& ad) {
  // A reload makes the ad unshowable until the new result arrives.
  SetLoaded(ad, false);
  if (ad.IsDestroyed()) {
    screen_.GetLog().Write("ads: " + ad.Name() + " is destroyed; not loaded");
    return;
  }
  // Taken once here, so changing the setting before the step runs does not alter this load.
  const AdServing serving = screen_.Serving();
  if (serving == AdServing::Off) return;  // ads are off: no load ever completes
  // The shared pointer keeps the ad alive until its result is in, even if the game has dropped it.
  auto self = std::static_pointer_cast<T>(ad.shared_from_this());
  screen_.Later([this, self, serving] {
    (void)this;  // only the banner's branch uses it; clang would call the capture unused
    if (self->IsDestroyed()) return;
    if (serving == AdServing::Fail) {
      // BannerView has no events, so this branch must be discarded at compile time for the
      // template to build.
      if constexpr (!std::is_same_v<T, BannerView>)
        self->OnAdFailedToLoad.Fire(LocalAdScreen::kFailMessage);
      return;
    }
    // Set before the event, so that an OnAdLoaded handler can call Show at once.
    SetLoaded(*self, true);
    if constexpr (std::is_same_v<T, BannerView>)
      screen_.ShowBanner(self->Id(), self->Size(), self->Position());
    else
      self->OnAdLoaded.Fire();
  });
}

void LocalMobileAds::LoadBanner(BannerView& ad, const AdRequest&) { LoadLater(ad); }

void LocalMobileAds::DestroyBanner(BannerView& ad) { screen_.RemoveBanner(ad.Id()); }

void LocalMobileAds::LoadInterstitial(InterstitialAd& ad, const AdRequest&) { LoadLater(ad); }

void LocalMobileAds::ShowInterstitial(InterstitialAd& ad) {
  Log& log = screen_.GetLog();
  if (!ad.IsLoaded()) {
    log.Write("ads: " + ad.Name() + " is not loaded; nothing shown");
    return;
  }
  if (screen_.Serving() == AdServing::Off) return;
  if (screen_.FullScreenShown()) {
    log.Write("ads: another ad is on screen; " + ad.Name() + " waits");
    return;
  }
  // Only now is the load used up: the refusals above leave the ad loaded for another try.
  SetLoaded(ad, false);
  auto self = std::static_pointer_cast<InterstitialAd>(ad.shared_from_this());
  screen_.ShowInterstitialCard([self] {
    if (!self->IsDestroyed()) self->OnAdClosed.Fire();
  });
  ad.OnAdOpening.Fire();
}

// The destroyed flag, already set by the ad, is enough: it silences a pending load and the
// OnAdClosed of a card still up.
void LocalMobileAds::DestroyInterstitial(InterstitialAd&) {}

void LocalMobileAds::LoadRewarded(RewardedAd& ad, const AdRequest&) { LoadLater(ad); }

void LocalMobileAds::ShowRewarded(RewardedAd& ad) {
  if (!ad.IsLoaded()) {
    ad.OnAdFailedToShow.Fire("The ad is not loaded");
    return;
  }
  if (screen_.Serving() == AdServing::Off) return;
  if (screen_.FullScreenShown()) {
    ad.OnAdFailedToShow.Fire("Another ad is on screen");
    return;
  }
  SetLoaded(ad, false);
  auto self = std::static_pointer_cast<RewardedAd>(ad.shared_from_this());
  // The video is not skippable, so the flag is ignored; the reward is reported before the close.
  screen_.ShowVideoCard(false, [self](bool) {
    self->OnUserEarnedReward.Fire(Reward{"coins", 10});
    self->OnAdClosed.Fire();
  });
  ad.OnAdOpening.Fire();
}

// ---- Video ads --------------------------------------------------------------------------------

void LocalVideoAds::Initialize(const std::string& gameId, bool testMode) {
  initialised_ = true;
  screen_.GetLog().Write("ads: video ads initialised for game " + gameId +
                         (testMode ? " in test mode" : ""));
}

bool LocalVideoAds::IsReady(const std::string&) const {
  return initialised_ && screen_.Serving() == AdServing::Serve;
}

void LocalVideoAds::Show(const std::string& placementId, ShowOptions options) {
  auto& callback = options.resultCallback;
  // A refusal still arrives later, as the SDK's does, never inside this call.
  auto refuse = [&](const std::string& why) {
    screen_.GetLog().Write("ads: video placement " + placementId + " " + why);
    // The callback is copied, since `options` is gone by the time this runs.
    if (callback) screen_.Later([callback] { callback(ShowResult::Failed); });
  };
  if (!IsReady(placementId)) return refuse("is not ready");
  // IsReady does not look at the screen, so a card already up needs its own check.
  if (screen_.FullScreenShown()) return refuse("not shown: another ad is on screen");
  screen_.ShowVideoCard(true, [callback](bool skipped) {
    if (callback) callback(skipped ? ShowResult::Skipped : ShowResult::Finished);
  });
}

}  // namespace vorandel
