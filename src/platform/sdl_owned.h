#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
typedef struct _TTF_Font TTF_Font;

namespace vorandel {

// What SDL and its libraries make, each let go of by its own function when its owner goes; an
// empty handle lets go of nothing. The order matters where one thing lives off another, and an
// owner of both lets them go in this order (members are destroyed last declared first):
// textures before the renderer that made them, a renderer before its window or target surface,
// fonts before SDL_ttf stops, chunks and music before the sound device closes, a window before
// the video subsystem quits. A function told to take an RWops (`freesrc` 1) is given it with
// release(): it closes it itself, even when it fails.
struct SdlRelease {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_RWops* rw) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Window* window) const;
  void operator()(Mix_Chunk* chunk) const;
  void operator()(Mix_Music* music) const;
  void operator()(TTF_Font* font) const;
};

using OwnedRenderer = std::unique_ptr<SDL_Renderer, SdlRelease>;
using OwnedRWops = std::unique_ptr<SDL_RWops, SdlRelease>;
using OwnedSurface = std::unique_ptr<SDL_Surface, SdlRelease>;
using OwnedTexture = std::unique_ptr<SDL_Texture, SdlRelease>;
using OwnedWindow = std::unique_ptr<SDL_Window, SdlRelease>;
using OwnedChunk = std::unique_ptr<Mix_Chunk, SdlRelease>;
using OwnedMusic = std::unique_ptr<Mix_Music, SdlRelease>;
using OwnedFont = std::unique_ptr<TTF_Font, SdlRelease>;

// Memory SDL allocated for its caller (a path, the clipboard's text, the preferred locales).
struct SdlFree {
  void operator()(void* memory) const;
};
template <class T>
using SdlMemory = std::unique_ptr<T, SdlFree>;
using SdlString = SdlMemory<char>;

}  // namespace vorandel
