#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorandel {

// Where the files the game loads at run time (its sounds and fonts) lie for a program in the
// folder `programFolder`: the first of these that exists, else the first.
//   programFolder/assets                            the build tree
//   programFolder/../share/<application>/assets     installed (bin/ and share/ side by side)
// Without an `application` only the first is looked for.
std::filesystem::path FindAssetFolder(const std::filesystem::path& programFolder,
                                      std::string_view application);

// The asset folder found from the program's own folder; plain "assets" where the system cannot
// say where the program is. On Android, an empty path: names relative to the package's own
// assets folder, which SDL's files reach.
std::filesystem::path DefaultAssetFolder(std::string_view application = {});

// `chosen` when given, else the default folder.
std::filesystem::path AssetFolder(const std::filesystem::path& chosen,
                                  std::string_view application = {});

// The whole of a file the game loads, through SDL's files (inside a phone's package too), or
// nothing (with the reason in `error`) when it cannot be read or holds more than `maxBytes`.
std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, std::string& error,
                                         size_t maxBytes = size_t{4} << 20);

}  // namespace vorandel
