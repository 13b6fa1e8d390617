#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/component.h"
#include "services/mobile_ads.h"

namespace vorandel {

// The interstitial that the game asks for between games. Its unit comes from outside through
// SetAdID; until then every request to show does nothing, so a game never waits on ads.
class AdmobManager : public Component {
 public:
  static AdmobManager* instance;  // the last one created

  std::shared_ptr<InterstitialAd> interstitial;  // empty until SetAdID
  AdRequest adRequest;
  std::string adUnitIdInterstitial;

  // `admobBanner` is taken for symmetry with the fullscreen unit and not used.
  void SetAdID(const std::string& admobFullscreen, const std::string& admobBanner);
  void RequestInterstitial();
  void ShowInterstitial();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ReleaseInterstitial();

  // The ids of the five handlers that SetAdID attached.
  std::array<uint64_t, 5> handlers_{};
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vorandel
