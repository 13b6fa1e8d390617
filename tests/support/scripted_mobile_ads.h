#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/mobile_ads.h"

namespace vorandel {

// Records every call and does nothing by itself: the test completes loads and fires events.
class ScriptedMobileAds : public MobileAds {
 public:
  // One line per call, in order: "initialize", "pause-on-background true",
  // "create banner#1", "load banner#1", "destroy banner#1", "show interstitial#2", ...
  std::vector<std::string> calls;
  std::vector<AdRequest> requests;  // the request of every load, in order
  std::vector<std::shared_ptr<BannerView>> banners;
  std::vector<std::shared_ptr<InterstitialAd>> interstitials;
  std::vector<std::shared_ptr<RewardedAd>> rewardedAds;
  int initializations = 0;
  std::optional<bool> pauseOnBackground;

  void Initialize(std::function<void()> onComplete) override;
  void SetiOSAppPauseOnBackground(bool pause) override;

  int Count(std::string_view call) const;  // lines of `calls` equal to `call`
  bool LoadPending(const Ad& ad) const;

  // Calls the completion callbacks that wait.
  void CompleteInitialization();
  // Both give false and change nothing when no load of `ad` is pending.
  bool CompleteLoad(Ad& ad);
  bool FailLoad(Ad& ad, const std::string& message);
  void EarnReward(RewardedAd& ad, std::string type, double amount);

 protected:
  void Created(const std::shared_ptr<Ad>& ad) override;
  void LoadBanner(BannerView& ad, const AdRequest& request) override;
  void DestroyBanner(BannerView& ad) override;
  void LoadInterstitial(InterstitialAd& ad, const AdRequest& request) override;
  void ShowInterstitial(InterstitialAd& ad) override;
  void DestroyInterstitial(InterstitialAd& ad) override;
  void LoadRewarded(RewardedAd& ad, const AdRequest& request) override;
  void ShowRewarded(RewardedAd& ad) override;

 private:
  void Load(Ad& ad, const AdRequest& request);
  std::vector<std::function<void()>> initCallbacks_;
  std::map<int, int> pendingLoads_;  // ad id -> loads not yet completed or failed
};

}  // namespace vorandel
