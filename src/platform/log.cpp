#include "platform/log.h"

#include <SDL_log.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"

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
  // A static initialiser runs once, so the output function is installed at the first line sent and
  // not again.
  static const bool toTerminal = (SDL_LogSetOutputFunction(ToTerminal, nullptr), true);
  (void)toTerminal;
#endif
  // The views need not end in a null byte, so their lengths are passed along. As arguments, not as
  // the format, they may contain percent signs.
  SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s%.*s",
                 static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace

bool Log::KeepInFile(const std::filesystem::path& file, std::string& error) {
  MakeFolders(file.parent_path());  // a folder that cannot be made is said by the open below
  std::error_code ec;
  std::filesystem::path old = file;
  old += ".old";
  std::filesystem::rename(file, old, ec);  // nothing to keep on a first run
  file_.reset(std::fopen(file.c_str(), "w"));
  if (!file_) {
    error = "cannot write " + QuotedFile(file) + ": " + std::strerror(errno);
    return false;
  }
  fileBytes_ = 0;
  return true;
}

// Each line is flushed as it is written, so that the log of a run that crashed ends where it did.
void Log::ToFile(std::string_view prefix, std::string_view line) {
  if (!file_ || fileBytes_ > kFileLimit) return;
  // The count includes the newline. The line that would cross the limit is replaced by the notice,
  // and as the count stays above the limit, the check at the top drops everything after it.
  fileBytes_ += prefix.size() + line.size() + 1;
  if (fileBytes_ > kFileLimit) {
    std::fputs("(the log is full: later lines are not kept)\n", file_.get());
  } else {
    std::fwrite(prefix.data(), 1, prefix.size(), file_.get());
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fputc('\n', file_.get());
  }
  std::fflush(file_.get());
}

void Log::Write(std::string_view line) {
  if (echo_) Send(SDL_LOG_PRIORITY_INFO, "", line);
  ToFile("", line);
  if (capture_) lines_.emplace_back(line);
}

void Log::Error(std::string_view line) {
  Send(SDL_LOG_PRIORITY_ERROR, errorPrefix_, line);
  ToFile("error: ", line);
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
    // The limit counts bytes before escaping. If the cut falls on a UTF-8 continuation byte it
    // moves back to the start of that character: "aé" is three bytes, and with a limit of 2 it
    // becomes 'a...'.
    end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string out = "'";
  for (size_t i = 0; i < end; ++i) {
    // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged instead of comparing as
    // negative and being escaped.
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
      // Room for a backslash, an x, two hex digits and the closing null.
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
