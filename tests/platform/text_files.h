#pragma once

// Whole files as text, byte for byte, for tests that look at what the game wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorandel {

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace vorandel
