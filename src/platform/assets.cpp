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

}  // namespace vorandel
