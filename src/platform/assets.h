#pragma once

#include <filesystem>

namespace vorandel {

// The folder named "assets" beside the program, where the build puts the files the game loads
// at run time (its sounds and fonts); plain "assets" where the system cannot say where the
// program is. On Android, an empty path: names relative to the package's own assets folder,
// which SDL's files reach.
std::filesystem::path DefaultAssetFolder();

// `chosen` when given, else the default folder.
std::filesystem::path AssetFolder(const std::filesystem::path& chosen);

}  // namespace vorandel
