#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorandel {

// Where in the source a call was made: a default argument of Here() names the caller's line.
// (std::source_location would do, but clang 14 with libstdc++ 12 does not have it.)
struct SourcePlace {
  const char* file;
  int line;
  static constexpr SourcePlace Here(const char* file = __builtin_FILE(),
                                    int line = __builtin_LINE()) {
    return {file, line};
  }
};

// The diagnostic log: lines go out through SDL's log (the terminal on a desktop, logcat on
// Android, a browser's console) and, when capturing, into a list for tests.
class Log {
 public:
  void Write(std::string_view line);
  // Problems a user should see even when the console echo is off.
  void Error(std::string_view line);
  // A call refused because its caller broke a precondition, which only a bug does: an error
  // naming the file and line of the check and the reason.
  void Refused(std::string_view reason, SourcePlace at = SourcePlace::Here());

  // Keeps every line, diagnostic or error, in `file` too, from now to the end of the run: the
  // log a player can send with a report. The previous run's log is kept as FILE.old, and a run
  // keeps at most kFileLimit bytes. False, with the reason, when the file cannot be made.
  bool KeepInFile(const std::filesystem::path& file, std::string& error);
  static constexpr size_t kFileLimit = 4 << 20;

  // Whether diagnostic lines go out too; errors always do.
  void SetEcho(bool echo) { echo_ = echo; }
  // What the console shows before each error, so that a user sees which program speaks.
  void SetErrorPrefix(std::string prefix) { errorPrefix_ = std::move(prefix); }
  void SetCapture(bool capture) { capture_ = capture; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view line) const;  // lines equal to `line`
  void Clear() { lines_.clear(); }

 private:
  bool echo_ = true;
  bool capture_ = false;
  std::string errorPrefix_;
  std::vector<std::string> lines_;
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  size_t fileBytes_ = 0;
  void ToFile(std::string_view prefix, std::string_view line);
};

// A user's text or a file name as a message shows it: in single quotes, with control characters
// escaped (\n, \t, \r, \xHH) so that no value can split a message's line, and cut to about
// `maxBytes` on a character boundary ("...") when longer.
std::string Quoted(std::string_view text, size_t maxBytes = std::string_view::npos);
std::string QuotedFile(const std::filesystem::path& file);

}  // namespace vorandel
