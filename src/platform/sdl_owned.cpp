/*
 * Overload resolution on the pointer type picks the library call that frees each handle; with the
 * bodies here, the header needs only forward declarations.
 */
#include "platform/sdl_owned.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace vorandel {

void SdlRelease::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlRelease::operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
void SdlRelease::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlRelease::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlRelease::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlRelease::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
// Music still playing is stopped first, and a fade-out under way is waited for.
void SdlRelease::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
void SdlRelease::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

// Goes back through SDL's own allocator, which need not be the C runtime's.
void SdlFree::operator()(void* memory) const { SDL_free(memory); }

}  // namespace vorandel
