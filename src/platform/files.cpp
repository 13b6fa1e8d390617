#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/browser.h"
#include "platform/log.h"

namespace vorandel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// More links than this in a row is a loop.
constexpr int kMaxLinks = 40;
// A lock waits this long for another process to finish its writes, then goes on.
constexpr int kLockTries = 200;
constexpr auto kLockPause = std::chrono::milliseconds(10);

FileStamp StampFrom(const struct stat& s) {
  return {true, static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino),
          static_cast<uint64_t>(s.st_size),
          static_cast<int64_t>(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec};
}

// What stands in the place of a regular file, for a message; empty for a regular file.
std::string NotAFile(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

std::string Failed(std::string_view what, const fs::path& file, int error) {
  return std::string(what) + " " + QuotedFile(file) + ": " + std::strerror(error);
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

}  // namespace

fs::path TemporaryFileFor(const fs::path& target) {
  fs::path temp = target;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid());
  return temp;
}

FolderLock::FolderLock(const fs::path& folder, bool wait)
    : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  for (int i = 0; fd_ >= 0 && i < (wait ? kLockTries : 1); ++i) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) return;
    if (wait) std::this_thread::sleep_for(kLockPause);
  }
  busy_ = fd_ >= 0;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  // In memory where the system offers it, unless the user chose a place: the game syncs each
  // save to the disk, which on a disk would take most of a long headless run's time.
  const char* tmp = std::getenv("TMPDIR");
  std::error_code ec;
  const fs::path base = tmp && fs::path(tmp).is_absolute() ? fs::path(tmp)
                        : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                           : fs::path("/tmp");
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    problem_ = Failed("cannot make a temporary folder in", base, errno);
    return;
  }
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

fs::path LinkTarget(const fs::path& file) {
  fs::path p = file;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) return p;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return p;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

std::string WhyNotAFile(const fs::path& file) {
  struct stat s;
  if (::stat(file.c_str(), &s) != 0)
    return errno == ENOENT ? "there is no such file" : std::strerror(errno);
  return NotAFile(s.st_mode);
}

FileStamp StampOf(const fs::path& file) {
  struct stat s;
  return ::stat(file.c_str(), &s) == 0 ? StampFrom(s) : FileStamp{};
}

FileRead ReadSmallFile(const fs::path& file, size_t maxBytes) {
  FileRead r;
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer forever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.status = FileRead::Status::kFailed;
    r.problem = std::strerror(errno);
    return r;
  }
  struct stat s;
  if (::fstat(fd, &s) != 0) {
    r.status = FileRead::Status::kFailed;
    r.problem = std::strerror(errno);
  } else if (r.stamp = StampFrom(s); !S_ISREG(s.st_mode)) {
    r.status = FileRead::Status::kFailed;
    r.problem = NotAFile(s.st_mode);
  } else {
    r.status = FileRead::Status::kRead;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.status = FileRead::Status::kFailed;
        r.problem = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      r.text.append(buffer, static_cast<size_t>(n));
      if (r.text.size() > maxBytes) {
        r.text.resize(maxBytes);
        r.truncated = true;
        break;
      }
    }
  }
  ::close(fd);
  if (r.status == FileRead::Status::kFailed) r.text.clear();
  return r;
}

std::string WriteFileAtomically(const fs::path& file, std::string_view content) {
  const fs::path target = LinkTarget(file);
  mode_t mode = 0644;
  bool replacing = false;
  struct stat s;
  if (::stat(target.c_str(), &s) == 0) {
    if (std::string kind = NotAFile(s.st_mode); !kind.empty())
      return "cannot write " + QuotedFile(file) + ": " + kind;
    mode = s.st_mode & 07777;
    replacing = true;
  } else if (errno != ENOENT) {
    return Failed("cannot write", file, errno);
  }
  const fs::path folder = target.parent_path();
  const fs::path temp = TemporaryFileFor(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return Failed("cannot write", file, errno);
  std::string problem;
  // The new file keeps the old one's permissions; a first one gets the usual ones.
  if ((replacing && ::fchmod(fd, mode) != 0) || !WriteAll(fd, content) || ::fsync(fd) != 0) {
    problem = Failed("cannot write", file, errno);
  }
  if (::close(fd) != 0 && problem.empty()) problem = Failed("cannot write", file, errno);
  if (problem.empty() && std::rename(temp.c_str(), target.c_str()) != 0)
    problem = Failed("cannot replace", file, errno);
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
  // In a browser the folder lives in memory until the page stores it away.
  browser::KeepWrittenFiles();
  return {};
}

void RemoveStaleTemporaries(const fs::path& file) {
  const fs::path target = LinkTarget(file);
  const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 9) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    // A process that no longer exists can never finish its write.
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

}  // namespace vorandel
