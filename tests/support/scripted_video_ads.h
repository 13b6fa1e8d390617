#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/video_ads.h"

namespace vorandel {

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

}  // namespace vorandel
