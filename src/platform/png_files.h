#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace vorandel {

// Encodes an ARGB8888 surface as PNG in memory, so that a file can then be written whole or not
// at all; false with why not. libpng's fast setting (no row filters, light compression) takes a
// fifth of the time of the default for a file about a tenth larger; files that are downloaded
// (`small`) take the default.
bool EncodePng(SDL_Surface* surface, std::string& png, std::string& why, bool small = false);

// Draws an SVG document as a square PNG of `size` pixels (icons).
bool WriteSvgAsPng(const std::string& svg, int size, const std::filesystem::path& file,
                   std::string& error);

}  // namespace vorandel
