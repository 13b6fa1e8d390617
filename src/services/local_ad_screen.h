#pragma once

#include <functional>
#include <map>
#include <string>

#include "services/mobile_ads.h"

namespace vorandel {

class GameObject;
class Log;
class Scene;
class SettingsStore;

// The "ads" setting: what the local ad service does.
enum class AdServing { Off = 0, Serve = 1, Fail = 2 };

// What the local ad services show in the scene, under the root object "Ads": the full-screen
// "Interstitial" and "Video" cards and one strip per banner position. Both local services share
// it, so that only one full-screen ad is ever up.
class LocalAdScreen {
 public:
  static constexpr const char* kFailMessage = "No fill";
  static constexpr double kVideoSeconds = 3;
  // A card's buttons take no taps this long after it opens: the finger that opened it may
  // still be tapping.
  static constexpr double kTapGuardSeconds = 0.5;

  LocalAdScreen(SettingsStore& settings, Log& log) : settings_(settings), log_(log) {}
  LocalAdScreen(const LocalAdScreen&) = delete;
  LocalAdScreen& operator=(const LocalAdScreen&) = delete;

  // Also takes the back key while a full-screen card is up (see TakeBackKey).
  void Attach(Scene& scene);
  // The scene is going away, or this screen is: nothing may touch the scene any more.
  void Detach();

  // Read at every use, so that a change to the setting takes effect at the next load.
  AdServing Serving();
  Log& GetLog() { return log_; }

  // Runs `call` after `seconds` of scene time; 0 means in a later step of the frame loop, never
  // inside the caller, so that handlers attached right after a load still hear its result.
  void Later(std::function<void()> call, double seconds = 0);

  bool FullScreenShown() const;
  // The back key over a card: it closes an interstitial and skips a skippable video; an
  // unskippable one keeps it. False when no card is up.
  bool TakeBackKey();
  // The interstitial card; its Close button hides it and then calls `onClose`. It says what
  // closing it leads to, as `afterClose` tells it when it opens.
  void ShowInterstitialCard(std::function<void()> onClose);
  // The countdown card; at its end, or at a tap on Skip (only when `skippable`), it hides
  // itself and calls `onEnd` with whether it was skipped.
  void ShowVideoCard(bool skippable, std::function<void(bool skipped)> onEnd);
  void ShowBanner(int adId, AdSize size, AdPosition position);
  void RemoveBanner(int adId);
  static const char* BannerName(AdPosition position);

  // What closing the interstitial leads to, in the game's words ("The game goes on when you
  // close this."), asked each time the card opens; the game's scene sets it. Without it, or
  // empty, the card says nothing of it.
  std::function<std::string()> afterClose;

 private:
  GameObject* AdsRoot();  // made on first use
  GameObject& FullScreenCard(const char* name);
  void Open(GameObject& card);

  SettingsStore& settings_;
  Log& log_;
  Scene* scene_ = nullptr;
  std::map<AdPosition, int> bannerAt_;  // which ad's strip stands at each position
  int loggedBadSetting_ = 1;            // the last odd value of "ads" that was reported
};

}  // namespace vorandel
