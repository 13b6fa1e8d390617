#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vorandel {

// The folder named "assets" beside the program, where the build puts the files the game loads
// at run time (its sounds and fonts); plain "assets" where the system cannot say where the
// program is. On Android, an empty path: names relative to the package's own assets folder,
// which SDL's files reach.
std::filesystem::path DefaultAssetFolder();

// `chosen` when given, else the default folder.
std::filesystem::path AssetFolder(const std::filesystem::path& chosen);

// The whole of a file the game loads, through SDL's files (inside a phone's package too), or
// nothing (with the reason in `error`) when it cannot be read or holds more than `maxBytes`.
std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, std::string& error,
                                         size_t maxBytes = size_t{4} << 20);

}  // namespace vorandel
