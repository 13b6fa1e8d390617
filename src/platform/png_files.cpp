/*
 * Makes PNG bytes out of pixels with libpng's simplified API, and PNG files out of SVG text drawn
 * through SDL_image. The SVG path converts its drawing to ARGB8888, the layout the encoder
 * describes to libpng, and writes the file only once encoding has succeeded.
 */
#include "platform/png_files.h"

#include <SDL.h>
#include <SDL_image.h>
#if __has_include(<png.h>)
#include <png.h>
#define VORANDEL_PNG_WRITER 1
#endif

#include "platform/files.h"
#include "platform/log.h"
#include "platform/sdl_owned.h"

namespace vorandel {

bool EncodePng(SDL_Surface* surface, std::string& png, std::string& why, bool small) {
#ifndef VORANDEL_PNG_WRITER
  // The browser build has no libpng and no file to write a picture to.
  (void)surface, (void)png, (void)small;
  why = "this build writes no pictures";
  return false;
#else
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->w);
  image.height = static_cast<png_uint_32>(surface->h);
  // ARGB8888 as it lies in memory.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  image.flags = small ? 0 : PNG_IMAGE_FLAG_FAST;
  // An upper bound worked out from the width, height and format set above, so one pass is enough,
  // with no measuring call first.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  png.resize(size);
  // The row stride counts components, which are bytes here.
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, surface->pixels, surface->pitch,
                                 nullptr)) {
    why = image.message;
    png_image_free(&image);
    // `png` keeps its oversized buffer here: callers must go by the result.
    return false;
  }
  // The call left the bytes really written in `size`.
  png.resize(size);
  return true;
#endif
}

bool WriteSvgAsPng(const std::string& svg, int size, const std::filesystem::path& file,
                   std::string& error) {
  OwnedSurface drawn;
  if (const OwnedRWops rw{SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))})
    drawn.reset(IMG_LoadSizedSVG_RW(rw.get(), size, size));
  const OwnedSurface argb(drawn ? SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                                : nullptr);
  // A failure in any step above ends as a null `argb`, explained by SDL's last error.
  std::string png, why = argb ? "" : SDL_GetError();
  const bool encoded = argb && EncodePng(argb.get(), png, why, true);
  error = encoded ? WriteFileAtomically(file, png, WriteTo::kNamedFile)
                  : "cannot make the picture for " + QuotedFile(file) + ": " + why;
  return error.empty();
}

}  // namespace vorandel
