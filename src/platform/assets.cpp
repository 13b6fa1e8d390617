/*
 * Locates the asset folder and reads asset files whole into memory. A folder chosen by the caller
 * wins; otherwise FindAssetFolder searches from the program's folder, which SDL reports.
 * ReadAssetFile takes its path as given and adds no folder to it.
 */
#include "platform/assets.h"

#include <SDL.h>

#include <system_error>

#include "platform/files.h"
#include "platform/sdl_owned.h"

namespace vorandel {

std::filesystem::path FindAssetFolder(const std::filesystem::path& programFolder,
                                      std::string_view application) {
  std::filesystem::path beside = programFolder / "assets";
  if (application.empty()) return beside;
  // For programFolder /opt/game/bin and application x this is /opt/game/share/x/assets.
  std::filesystem::path installed = programFolder.parent_path() / "share" / application / "assets";
  std::error_code ec;
  // With the error code passed, a failed lookup counts as no folder instead of throwing.
  if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
    return installed;
  return beside;
}

std::filesystem::path DefaultAssetFolder(std::string_view application) {
#ifdef __ANDROID__
  (void)application;
  return {};
#else
  const SdlString base(SDL_GetBasePath());  // ends with the separator
  // Here parent_path only drops the trailing separator; left on, the parent_path in
  // FindAssetFolder would stop at bin and miss the share folder beside it.
  return base ? FindAssetFolder(std::filesystem::path(base.get()).parent_path(), application)
              : "assets";
#endif
}

std::filesystem::path AssetFolder(const std::filesystem::path& chosen,
                                  std::string_view application) {
  return chosen.empty() ? DefaultAssetFolder(application) : chosen;
}

std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, std::string& error,
                                         size_t maxBytes) {
  // A folder in the file's place would read as nothing at all, and a FIFO would never end.
  if (std::error_code ec; std::filesystem::exists(file, ec)) {
    if (std::string why = WhyNotAFile(file); !why.empty()) {
      error = why;
      return std::nullopt;
    }
  }
  const OwnedRWops rw(SDL_RWFromFile(file.string().c_str(), "rb"));
  if (!rw) {
    error = SDL_GetError();
    return std::nullopt;
  }
  std::string content;
  char chunk[16384];
  size_t got;
  while ((got = SDL_RWread(rw.get(), chunk, 1, sizeof chunk)) > 0) {
    content.append(chunk, got);
    // Checked after each chunk: exactly maxBytes passes, and a larger file is given up at most one
    // chunk past the limit.
    if (content.size() > maxBytes) {
      error = "it is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
  }
  return content;
}

}  // namespace vorandel
