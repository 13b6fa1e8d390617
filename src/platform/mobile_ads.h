#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorandel {

class GameObject;
class Log;
class Scene;
class SettingsStore;

// Handler ids are unique across all events, so that removing an id from the wrong ad's event
// can never take away somebody else's handler.
uint64_t NextAdHandlerId();

// An event of an ad: any number of handlers, called in the order they were added. A handler
// may add or remove handlers, itself included, while the event fires. Raised by the ad services.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  uint64_t Add(Handler handler) {
    const uint64_t id = NextAdHandlerId();
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(uint64_t id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  int Count() const { return static_cast<int>(handlers_.size()); }

  void Fire(const Args&... args) const {
    std::vector<uint64_t> ids;
    for (const auto& h : handlers_) ids.push_back(h.first);
    for (uint64_t id : ids) {
      for (const auto& h : handlers_) {
        if (h.first != id) continue;
        Handler call = h.second;  // a copy: the handler may remove itself
        if (call) call(args...);
        break;
      }
    }
  }

 private:
  std::vector<std::pair<uint64_t, Handler>> handlers_;
};

enum class Gender { Unknown, Male, Female };

struct AdDate {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const AdDate&, const AdDate&) = default;
};

// What an ad load asks the network for.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  std::optional<AdDate> birthday;
  std::optional<bool> childDirected;  // unset: not tagged either way
  std::vector<std::pair<std::string, std::string>> extras;
  friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

class AdRequestBuilder {
 public:
  // The id under which the SDK knows the desktop or an emulator as a test device.
  static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

  AdRequestBuilder& AddTestDevice(std::string deviceId);
  AdRequestBuilder& AddKeyword(std::string keyword);
  AdRequestBuilder& SetGender(Gender gender);
  AdRequestBuilder& SetBirthday(AdDate birthday);
  AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
  AdRequestBuilder& AddExtra(std::string key, std::string value);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

enum class AdPosition { Top, TopLeft, BottomLeft };

// A banner's size in density-independent units (the UI's canvas units on the desktop).
struct AdSize {
  static constexpr int kFullWidth = -1;
  int width = 320;
  int height = 50;   // 0 for an adaptive banner: the network picks it
  bool adaptive = false;

  static AdSize Banner() { return {320, 50, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  // An anchored adaptive banner for the current orientation, `width` wide (kFullWidth: the
  // whole screen).
  static AdSize CurrentOrientationAnchoredAdaptive(int width) { return {width, 0, true}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

struct Reward {
  std::string type;
  double amount = 0;
};

class MobileAds;

// What every ad has: its number within its service, its unit, and whether it is loaded or
// destroyed. Ads are shared: the service keeps one alive while it still has something to
// report, as a phone's SDK does for an ad the app has dropped.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;
  virtual ~Ad() = default;

  int Id() const { return id_; }
  const std::string& UnitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  virtual const char* Kind() const = 0;  // "banner", "interstitial", "rewarded"
  std::string Name() const;              // "interstitial#3", for logs and records

 protected:
  Ad(MobileAds& sdk, int id, std::string unitId) : sdk_(sdk), id_(id), unitId_(std::move(unitId)) {}
  void MarkDestroyed() { destroyed_ = true; }
  MobileAds& sdk_;

 private:
  friend class MobileAds;
  int id_;
  std::string unitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class BannerView : public Ad {
 public:
  BannerView(MobileAds& sdk, int id, std::string unitId, AdSize size, AdPosition position)
      : Ad(sdk, id, std::move(unitId)), size_(size), position_(position) {}
  const char* Kind() const override { return "banner"; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }

  // Once loaded the banner shows itself at its position until it is destroyed.
  void LoadAd(const AdRequest& request);
  void Destroy();

 private:
  AdSize size_;
  AdPosition position_;
};

class InterstitialAd : public Ad {
 public:
  InterstitialAd(MobileAds& sdk, int id, std::string unitId) : Ad(sdk, id, std::move(unitId)) {}
  const char* Kind() const override { return "interstitial"; }

  void LoadAd(const AdRequest& request);
  void Show();  // a loaded interstitial shows once; afterwards it is no longer loaded
  void Destroy();

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;  // the network's message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

class RewardedAd : public Ad {
 public:
  RewardedAd(MobileAds& sdk, int id, std::string unitId) : Ad(sdk, id, std::move(unitId)) {}
  const char* Kind() const override { return "rewarded"; }

  void LoadAd(const AdRequest& request);
  void Show();  // a loaded rewarded ad shows once

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<std::string> OnAdFailedToShow;
  AdEvent<Reward> OnUserEarnedReward;
  AdEvent<> OnAdClosed;
};

// The mobile advertising SDK: a one-time initialisation and the three kinds of ads.
class MobileAds {
 public:
  MobileAds() = default;
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;
  virtual ~MobileAds() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Asks the SDK to pause the app while an ad covers it; only iOS heeds it.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;

  std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId);
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string unitId);

 protected:
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedAd;

  // The ad calls these; Destroy marks it destroyed before it tells its service.
  virtual void Created(const std::shared_ptr<Ad>& ad) { (void)ad; }
  virtual void LoadBanner(BannerView& ad, const AdRequest& request) = 0;
  virtual void DestroyBanner(BannerView& ad) = 0;
  virtual void LoadInterstitial(InterstitialAd& ad, const AdRequest& request) = 0;
  virtual void ShowInterstitial(InterstitialAd& ad) = 0;
  virtual void DestroyInterstitial(InterstitialAd& ad) = 0;
  virtual void LoadRewarded(RewardedAd& ad, const AdRequest& request) = 0;
  virtual void ShowRewarded(RewardedAd& ad) = 0;

  static void SetLoaded(Ad& ad, bool loaded) { ad.loaded_ = loaded; }

 private:
  int nextId_ = 0;
};

// ---- The local ad service ----------------------------------------------------------------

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
  // The scene is going away: nothing may touch it any more.
  void Detach() { scene_ = nullptr; }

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
  // The interstitial card; its Close button hides it and then calls `onClose`.
  void ShowInterstitialCard(std::function<void()> onClose);
  // The countdown card; at its end, or at a tap on Skip (only when `skippable`), it hides
  // itself and calls `onEnd` with whether it was skipped.
  void ShowVideoCard(bool skippable, std::function<void(bool skipped)> onEnd);
  void ShowBanner(int adId, AdSize size, AdPosition position);
  void RemoveBanner(int adId);
  static const char* BannerName(AdPosition position);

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

// ---- The scriptable SDK for tests --------------------------------------------------------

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

std::string ToString(AdSize size);
std::string ToString(AdPosition position);

}  // namespace vorandel
