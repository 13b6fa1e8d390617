#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorandel {

// Hands out the ids of an SDK's event handlers: unique across all its events, so that removing
// an id from the wrong ad's event can never take away somebody else's handler.
class AdHandlerIds {
 public:
  uint64_t Next() { return ++last_; }

 private:
  uint64_t last_ = 0;
};

// An event of an ad: any number of handlers, called in the order they were added. A handler
// may add or remove handlers, itself included, while the event fires. Raised by the ad services.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  explicit AdEvent(AdHandlerIds& ids) : ids_(&ids) {}

  uint64_t Add(Handler handler) {
    const uint64_t id = ids_->Next();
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
  AdHandlerIds* ids_;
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
  int height = 50;  // 0 for an adaptive banner: the network picks it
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
  InterstitialAd(MobileAds& sdk, int id, std::string unitId);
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
  RewardedAd(MobileAds& sdk, int id, std::string unitId);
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

  std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                               AdPosition position);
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
  AdHandlerIds handlerIds_;  // for the events of every ad this SDK makes
};

std::string ToString(AdSize size);
std::string ToString(AdPosition position);

}  // namespace vorandel
