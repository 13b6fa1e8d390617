/*
 * Two forms of the video-ads service: one plays a card on the local ad screen, the other only
 * records what it is asked. Both take the caller's callback in Show(). The local one hands it on
 * to the screen, while the scripted one queues it until DeliverResult() is called.
 */
#include "platform/video_ads.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/mobile_ads.h"

namespace vorandel {

const char* ToString(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "failed";
}

// ---- The local service ------------------------------------------------------------------------

void LocalVideoAds::Initialize(const std::string& gameId, bool testMode) {
  initialised_ = true;
  screen_.GetLog().Write("ads: video ads initialised for game " + gameId + (testMode ? " in test mode" : ""));
}

// The placement's name is ignored: readiness hangs on Initialize() having run and on what the
// screen is serving now.
bool LocalVideoAds::IsReady(const std::string&) const {
  return initialised_ && screen_.Serving() == AdServing::Serve;
}

void LocalVideoAds::Show(const std::string& placementId, ShowOptions options) {
  // A reference into the by-value `options`, which ends with this call; the lambdas below capture
  // a copy of the function, so it outlives the call.
  auto& callback = options.resultCallback;
  // A refusal still arrives later, as the SDK's does, never inside this call.
  auto refuse = [&](const std::string& why) {
    screen_.GetLog().Write("ads: video placement " + placementId + " " + why);
    if (callback) screen_.Later([callback] { callback(ShowResult::Failed); });
  };
  if (!IsReady(placementId)) return refuse("is not ready");
  if (screen_.FullScreenShown()) return refuse("not shown: another ad is on screen");
  screen_.ShowVideoCard(true, [callback](bool skipped) {
    if (callback) callback(skipped ? ShowResult::Skipped : ShowResult::Finished);
  });
}

// ---- The scriptable service -------------------------------------------------------------------

void ScriptedVideoAds::Initialize(const std::string& id, bool test) {
  ++initializations;
  gameId = id;
  testMode = test;
  calls.push_back("initialize " + id + " test-mode " + (test ? "on" : "off"));
}

bool ScriptedVideoAds::IsReady(const std::string& placementId) const {
  // Looked up with find, so that asking about an unknown placement answers false without adding it
  // to the map.
  auto it = ready_.find(placementId);
  return it != ready_.end() && it->second;
}

void ScriptedVideoAds::Show(const std::string& placementId, ShowOptions options) {
  calls.push_back("show " + placementId);
  // A show without a callback is recorded in `calls` but not queued, so DeliverResult() can call
  // whatever it takes from the queue.
  if (options.resultCallback) pending_.push_back(std::move(options));
}

int ScriptedVideoAds::Count(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool ScriptedVideoAds::DeliverResult(ShowResult result) {
  if (pending_.empty()) return false;
  // Taken off the queue before the callback runs, since the callback may call Show() again and add
  // to the same queue.
  ShowOptions options = std::move(pending_.front());
  pending_.pop_front();
  options.resultCallback(result);
  return true;
}

}  // namespace vorandel
