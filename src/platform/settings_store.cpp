#include "platform/settings_store.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace vorandel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "vorandel-settings 1";
// A settings file is a few hundred bytes; anything far bigger is not ours.
constexpr size_t kMaxFileBytes = 1 << 20;

bool IsValidKey(std::string_view key) {
  return !key.empty() && key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos;
}

// Fills `out` from the file text; on a problem returns what is wrong and leaves `out` partial.
std::string Parse(std::string_view text, std::map<std::string, int>& out) {
  if (text.empty()) return "it is empty";
  if (text.find('\0') != std::string_view::npos) return "it contains NUL bytes";
  if (text.back() != '\n') return "it is truncated";
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on Windows
    if (lineNumber == 1) {
      if (line != kHeader) return "it does not start with \"" + std::string(kHeader) + "\"";
      continue;
    }
    const std::string where = "line " + std::to_string(lineNumber);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || !IsValidKey(line.substr(0, eq))) {
      return where + " is not key=value";
    }
    const std::string_view valueText = line.substr(eq + 1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
    if (ec == std::errc::result_out_of_range) return where + " has a value out of range";
    if (ec != std::errc() || ptr != valueText.data() + valueText.size()) {
      return where + " has a value that is not a whole number";
    }
    if (!out.emplace(line.substr(0, eq), value).second) return where + " repeats a key";
  }
  return {};
}

enum class ReadResult { kMissing, kRead, kFailed };

// Reads the whole file; on kFailed `problem` says why.
ReadResult ReadFile(const fs::path& file, std::string& text, std::string& problem) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::kMissing;
    problem = std::strerror(errno);
    return ReadResult::kFailed;
  }
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= kMaxFileBytes) {
    text.append(buffer, n);
  }
  const bool failed = std::ferror(f);
  const int error = errno;
  std::fclose(f);
  if (failed) {
    problem = std::strerror(error);
    return ReadResult::kFailed;
  }
  if (text.size() > kMaxFileBytes) {
    problem = "it is too large";
    return ReadResult::kFailed;
  }
  return ReadResult::kRead;
}

std::string ErrnoText(std::string_view what, const fs::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes a temporary file next to the target, syncs it and renames it over the target, so that
// at every moment the target is either the old file or the new one. Returns what failed.
std::string WriteAtomically(const fs::path& file, std::string_view content) {
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
  }
  fs::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoText("cannot create", temp, errno);

  std::string problem;
  if (!WriteAll(fd, content)) {
    problem = ErrnoText("cannot write", temp, errno);
  } else if (::fsync(fd) != 0) {
    problem = ErrnoText("cannot sync", temp, errno);
  }
  if (::close(fd) != 0 && problem.empty()) problem = ErrnoText("cannot write", temp, errno);
  if (problem.empty() && std::rename(temp.c_str(), file.c_str()) != 0) {
    problem = ErrnoText("cannot replace", file, errno);
  }
  if (!problem.empty()) {
    ::unlink(temp.c_str());
    return problem;
  }

  // Makes the rename itself durable; some file systems cannot sync a folder, which is fine.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
  Load();
}

void SettingsStore::Load() {
  std::string text, problem;
  switch (ReadFile(file_, text, problem)) {
    case ReadResult::kMissing: return;
    case ReadResult::kRead: problem = Parse(text, values_); break;
    case ReadResult::kFailed: break;
  }
  if (problem.empty()) return;
  values_.clear();
  log_.Error("settings file " + file_.string() + " cannot be used (" + problem +
             "); using the defaults, and the file will be replaced at the next change");
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::SetInt(const std::string& key, int value) {
  if (!IsValidKey(key)) {
    std::string shown = key;
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    log_.Write("settings: ignored the key \"" + shown + "\" (empty, or with '=', a line break or NUL)");
    return;
  }
  const auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    // An unchanged value needs no write, unless the last write failed and this one may succeed.
    if (it->second == value && persistent_) return;
    it->second = value;
  }
  Save();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  Save();
}

void SettingsStore::Save() {
  std::string content(kHeader);
  content += '\n';
  for (const auto& [key, value] : values_) content += key + "=" + std::to_string(value) + "\n";

  const std::string problem = WriteAtomically(file_, content);
  persistent_ = problem.empty();
  if (persistent_) {
    saveFailureLogged_ = false;
  } else if (!saveFailureLogged_) {
    // Once is enough: a read-only folder would otherwise log on every slider move.
    saveFailureLogged_ = true;
    log_.Error("cannot save settings to " + file_.string() + " (" + problem +
               "); changes are kept only until the game closes");
  }
}

std::filesystem::path SettingsStore::DefaultFile() {
  if (char* pref = SDL_GetPrefPath("Vorandel", "vorandel")) {
    fs::path file = fs::path(pref) / "settings.txt";
    SDL_free(pref);
    return file;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "vorandel" / "settings.txt";
  }
  return "settings.txt";
}

}  // namespace vorandel
