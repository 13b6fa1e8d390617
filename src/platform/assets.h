#pragma once

#include <filesystem>
#include <string_view>

namespace vorandel {

// Where a file the game loads at run time lies: under $VORANDEL_ASSETS when set, otherwise
// under the source tree's assets/ folder that the build was made from.
std::filesystem::path AssetPath(std::string_view relative);

}  // namespace vorandel
