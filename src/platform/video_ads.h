#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vorandel {

class LocalAdScreen;

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;  // may be empty
};

// The video-ads SDK: initialised once with the game's id, then placements that may be ready
// to show a video.
class VideoAds {
 public:
  // The placement that Show() and IsReady() without a name use.
  static constexpr const char* kDefaultPlacement = "video";

  VideoAds() = default;
  VideoAds(const VideoAds&) = delete;
  VideoAds& operator=(const VideoAds&) = delete;
  virtual ~VideoAds() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  bool IsReady() const { return IsReady(kDefaultPlacement); }
  virtual bool IsReady(const std::string& placementId) const = 0;
  void Show() { Show(kDefaultPlacement, {}); }
  // A placement that is not ready reports Failed.
  virtual void Show(const std::string& placementId, ShowOptions options) = 0;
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

// Records every call; a test says which placements are ready and delivers the results.
class ScriptedVideoAds : public VideoAds {
 public:
  // One line per call, in order: "initialize 1234567 test-mode off", "show video",
  // "show rewardedVideo".
  std::vector<std::string> calls;
  int initializations = 0;
  std::string gameId;
  bool testMode = false;

  using VideoAds::IsReady;
  using VideoAds::Show;
  void Initialize(const std::string& id, bool test) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, ShowOptions options) override;

  void SetReady(const std::string& placementId, bool ready) { ready_[placementId] = ready; }
  int Count(std::string_view call) const;
  // Shows that wait for their result, oldest first.
  int PendingResults() const { return static_cast<int>(pending_.size()); }
  // Gives `result` to the oldest show that waits for one; false when none waits.
  bool DeliverResult(ShowResult result);

 private:
  std::map<std::string, bool> ready_;
  std::deque<ShowOptions> pending_;
};

const char* ToString(ShowResult result);

}  // namespace vorandel
