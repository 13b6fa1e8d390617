#include "platform/log.h"

#include <SDL_log.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace vorandel {

namespace {

#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define VORANDEL_LOG_TO_TERMINAL 1
// On a desktop the lines reach the terminal as they always have, each on a line of its own on
// standard error, without the priority SDL would put before them.
void ToTerminal(void*, int, SDL_LogPriority, const char* message) {
  std::fprintf(stderr, "%s\n", message);
}
#endif

void Send(SDL_LogPriority priority, std::string_view prefix, std::string_view line) {
#ifdef VORANDEL_LOG_TO_TERMINAL
  static const bool toTerminal = (SDL_LogSetOutputFunction(ToTerminal, nullptr), true);
  (void)toTerminal;
#endif
  SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s%.*s",
                 static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace

void Log::Write(std::string_view line) {
  if (echo_) Send(SDL_LOG_PRIORITY_INFO, "", line);
  if (capture_) lines_.emplace_back(line);
}

void Log::Error(std::string_view line) {
  Send(SDL_LOG_PRIORITY_ERROR, errorPrefix_, line);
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
