// Writes the game's icon, the board, as icon.svg and icon-SIZE.png for each size given:
//   vorandel_icons FOLDER SIZE...
// The browser page's manifest and the desktop's icon themes take them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/renderer.h"
#include "scene/game_pictures.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vorandel_icons FOLDER SIZE...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string svg = vorandel::pictures::Board();
  std::string error = vorandel::WriteFileAtomically(folder / "icon.svg", svg);
  for (int i = 2; i < argc && error.empty(); ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 4096) {
      error = std::string("not an icon size: ") + argv[i];
      break;
    }
    vorandel::WriteSvgAsPng(svg, size, folder / ("icon-" + std::to_string(size) + ".png"), error);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "vorandel_icons: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
