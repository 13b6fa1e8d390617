#include "platform/assets.h"

namespace vorandel {

std::filesystem::path BuildAssetFolder() { return VORANDEL_ASSETS_DIR; }

}  // namespace vorandel
