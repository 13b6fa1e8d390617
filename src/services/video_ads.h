#pragma once

#include <functional>
#include <string>

namespace vorandel {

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

const char* ToString(ShowResult result);

}  // namespace vorandel
