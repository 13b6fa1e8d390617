#pragma once

#include <filesystem>

namespace vorandel {

// The folder named "assets" beside the program, where the build puts the files the game loads
// at run time (its sounds and fonts). Where the system cannot say where the program is (as on
// Android, whose files inside the package SDL reaches by relative names), plain "assets".
std::filesystem::path DefaultAssetFolder();

// `chosen` when given, else the default folder.
std::filesystem::path AssetFolder(const std::filesystem::path& chosen);

}  // namespace vorandel
