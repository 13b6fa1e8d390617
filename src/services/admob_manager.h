#pragma once

#include <string>

#include "platform/component.h"

namespace vorandel {

// Where the game asks for a full-screen ad between games. Until an ad unit is set nothing is
// shown, so a game never waits on ads.
class AdmobManager : public Component {
 public:
  AdmobManager() { SkipsUpdates(); }
  static AdmobManager* instance;

  std::string adUnitIdInterstitial;  // empty: no ads
  int interstitialRequests = 0;      // how often the game asked, shown or not

  void ShowInterstitial();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace vorandel
