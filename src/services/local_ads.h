#pragma once

#include <functional>
#include <string>

#include "services/mobile_ads.h"
#include "services/video_ads.h"

namespace vorandel {

class LocalAdScreen;

// Serves every ad for real in the scene, from our own cards.
class LocalMobileAds : public MobileAds {
 public:
  explicit LocalMobileAds(LocalAdScreen& screen) : screen_(screen) {}

  void Initialize(std::function<void()> onComplete) override;
  void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }

 protected:
  void LoadBanner(BannerView& ad, const AdRequest& request) override;
  void DestroyBanner(BannerView& ad) override;
  void LoadInterstitial(InterstitialAd& ad, const AdRequest& request) override;
  void ShowInterstitial(InterstitialAd& ad) override;
  void DestroyInterstitial(InterstitialAd& ad) override;
  void LoadRewarded(RewardedAd& ad, const AdRequest& request) override;
  void ShowRewarded(RewardedAd& ad) override;

 private:
  // Completes a load in a later step, or never when ads are off.
  template <class T>
  void LoadLater(T& ad);

  LocalAdScreen& screen_;
  bool pauseOnBackground_ = false;
};

// Plays our own countdown card, with a Skip button, for every placement once initialised.
class LocalVideoAds : public VideoAds {
 public:
  explicit LocalVideoAds(LocalAdScreen& screen) : screen_(screen) {}
  using VideoAds::IsReady;
  using VideoAds::Show;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, ShowOptions options) override;

 private:
  LocalAdScreen& screen_;
  bool initialised_ = false;
};

}  // namespace vorandel
