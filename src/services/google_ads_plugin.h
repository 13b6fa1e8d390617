#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "services/mobile_ads.h"
#include "services/video_ads.h"

namespace vorandel {

class JavaCalls;

// The entry points for the ad controls of the scene: three banners, an interstitial, a rewarded
// ad that falls back to a video ad, and the privacy page. A finished reward adds 250 coins. The
// ad SDKs and the Java calls are the phone's, found in the scene.
class GoogleAdsPlugin : public Component {
 public:
  static constexpr int kRewardCoins = 250;
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  static GoogleAdsPlugin* Instance;  // the first one created

  bool GamePlay = false;  // while true, rewards add no coins
  std::shared_ptr<BannerView> bannerViewTopLeft;
  std::shared_ptr<BannerView> bannerViewBottomLeft;
  std::shared_ptr<BannerView> bannerViewTopAdpaptive;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardedAd;

  void RequestBannerTopLeft();
  void RequestBannerBottomLeftRectangle();
  void RequestBannerTopAdaptive();
  void RequestInterstitial();
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();
  void ShowAd(const std::string& zone);
  void OpenPrivacy();
  AdRequest CreateAdRequest();

  void AdCallbackhanler(ShowResult result);

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const Reward& reward);
  void HandleRewardedAdClosed();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The phone's services, or null (logged by the scene) when it has none.
  MobileAds* Ads() const;
  VideoAds* Videos() const;
  JavaCalls* Java() const;
  void ReplaceBanner(std::shared_ptr<BannerView>& banner, AdSize size, AdPosition position);
  void AddRewardCoins();
  // Handlers that go quiet once this component is gone: the ads may outlive it.
  template <class F>
  auto Guarded(F f);

  bool initialised_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vorandel
