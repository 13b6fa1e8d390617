/*
 * Logs shows and holds their options in a queue until the test delivers a result, one show per
 * call.
 */
#include "support/scripted_video_ads.h"

#include <algorithm>
#include <utility>

namespace vorandel {

void ScriptedVideoAds::Initialize(const std::string& id, bool test) {
  ++initializations;
  gameId = id;
  testMode = test;
  calls.push_back("initialize " + id + " test-mode " + (test ? "on" : "off"));
}

bool ScriptedVideoAds::IsReady(const std::string& placementId) const {
  // A placement the test never set counts as not ready.
  auto it = ready_.find(placementId);
  return it != ready_.end() && it->second;
}

void ScriptedVideoAds::Show(const std::string& placementId, ShowOptions options) {
  calls.push_back("show " + placementId);
  // Shows without a callback are logged but not queued, so they take no result.
  if (options.resultCallback) pending_.push_back(std::move(options));
}

int ScriptedVideoAds::Count(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool ScriptedVideoAds::DeliverResult(ShowResult result) {
  if (pending_.empty()) return false;
  ShowOptions options = std::move(pending_.front());
  // Removed before the callback runs, so a show made from inside it queues behind the others.
  pending_.pop_front();
  options.resultCallback(result);
  return true;
}

}  // namespace vorandel
