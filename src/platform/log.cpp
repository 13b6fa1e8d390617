#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vorandel {

void Log::Write(std::string_view line) {
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (capture_) lines_.emplace_back(line);
}

void Log::Error(std::string_view line) {
  std::fprintf(stderr, "%s%.*s\n", errorPrefix_.c_str(), static_cast<int>(line.size()),
               line.data());
  if (capture_) lines_.emplace_back(line);
}

void Log::Refused(std::string_view reason, SourcePlace at) {
  const std::string file = std::filesystem::path(at.file).filename().string();
  Error(file + ":" + std::to_string(at.line) + ": " + std::string(reason));
}

bool Log::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int Log::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

std::string Quoted(std::string_view text, size_t maxBytes) {
  size_t end = text.size();
  if (end > maxBytes) {
    end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string out = "'";
  for (size_t i = 0; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      out += code;
    }
  }
  if (end < text.size()) out += "...";
  out += "'";
  return out;
}

std::string QuotedFile(const std::filesystem::path& file) {
  return Quoted(std::string_view(file.native()));
}

}  // namespace vorandel
