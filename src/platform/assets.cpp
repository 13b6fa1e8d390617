#include "platform/assets.h"

#include <SDL.h>

namespace vorandel {

std::filesystem::path DefaultAssetFolder() {
#ifdef __ANDROID__
  return {};
#else
  char* base = SDL_GetBasePath();  // ends with the separator
  std::filesystem::path folder = base ? std::filesystem::path(base) / "assets" : "assets";
  SDL_free(base);
  return folder;
#endif
}

std::filesystem::path AssetFolder(const std::filesystem::path& chosen) {
  return chosen.empty() ? DefaultAssetFolder() : chosen;
}

std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, std::string& error,
                                         size_t maxBytes) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return std::nullopt;
  }
  std::string content;
  char chunk[16384];
  size_t got;
  while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) {
    content.append(chunk, got);
    if (content.size() > maxBytes) {
      SDL_RWclose(rw);
      error = "it is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
  }
  SDL_RWclose(rw);
  return content;
}

}  // namespace vorandel
