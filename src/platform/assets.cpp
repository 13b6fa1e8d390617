#include "platform/assets.h"

#include <cstdlib>

namespace vorandel {

std::filesystem::path AssetPath(std::string_view relative) {
  const char* override = std::getenv("VORANDEL_ASSETS");
  const std::filesystem::path base = override && *override ? override : VORANDEL_ASSETS_DIR;
  return base / relative;
}

}  // namespace vorandel
