/*
 * Gives each show result a fixed lowercase word; a value outside the enum reads as "failed".
 */
#include "services/video_ads.h"

namespace vorandel {

const char* ToString(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "failed";
}

}  // namespace vorandel
