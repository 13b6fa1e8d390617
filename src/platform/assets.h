#pragma once

#include <filesystem>

namespace vorandel {

// The source tree's assets/ folder that the build was made from: where the files the game loads
// at run time lie unless the engine is given another folder.
std::filesystem::path BuildAssetFolder();

}  // namespace vorandel
