/*
 * Reads, compares, copies and replaces files through POSIX calls, so that a reader finds either
 * the old content of a replaced file or the whole new one. A replacement first checks what stands
 * at the target, then writes and syncs a temporary file beside it, and last renames that over the
 * target and syncs the folder. That order matters: a rename before the sync could leave a broken
 * file after a crash. Temporaries carry the process id in their names, by which a later cleanup
 * recognises those whose writer is gone. Problems come back as text, and an empty text means
 * success.
 */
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
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/browser.h"
#include "platform/log.h"

namespace vorandel {

namespace fs = std::filesystem;

namespace {

// Stands between the target's name and the process id. The cleanup finds temporaries by this same
// mark, so files left under an older mark would stay if it changed.
constexpr std::string_view kTemporaryMark = ".tmp-";
// More links than this in a row is a loop.
constexpr int kMaxLinks = 40;
// A lock waits this long for another process to finish its writes, then goes on.
constexpr int kLockTries = 200;
// With 200 tries this makes a wait of about 2 s at most.
constexpr auto kLockPause = std::chrono::milliseconds(10);
constexpr size_t kCopyBlock = size_t{64} * 1024;

// The modification time is folded into one count of nanoseconds: 2 s and 5 ns give 2'000'000'005.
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

// Takes the error number as a value, so that a caller can keep errno from before a cleanup call
// that may change it.
std::string Failed(std::string_view what, const fs::path& file, int error) {
  return std::string(what) + " " + QuotedFile(file) + ": " + std::strerror(error);
}

// Writes until nothing is left, since write() may take only part of the data. On false, errno
// still tells the cause, which the callers put into their messages.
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

// The temporary lies in the target's own folder because rename() cannot move a file across file
// systems. For "save.txt" and process 4321 it is "save.txt.tmp-4321". Within one process the name
// is the same each time, so two writes of one target must not overlap.
fs::path TemporaryFileFor(const fs::path& target) {
  fs::path temp = target;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid());
  return temp;
}

// Takes an advisory lock: it holds back only processes that lock the same folder too. An empty
// path means the current folder. If the folder cannot be opened, or locking fails for another
// reason than a holder or an interruption, the constructor ends without setting busy_, so a file
// system without locks does not count as busy.
FolderLock::FolderLock(const fs::path& folder, bool wait)
    : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  for (int i = 0; fd_ >= 0 && i < (wait ? kLockTries : 1); ++i) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) return;
    if (wait) std::this_thread::sleep_for(kLockPause);
  }
  // Reached with an open folder only when the tries ran out: the descriptor stays open, but
  // without the lock.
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
  // mkdtemp() replaces the six X's in place, so afterwards the pattern holds the folder's real
  // name.
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    problem_ = Failed("cannot make a temporary folder in", base, errno);
    return;
  }
  path_ = pattern;
}

// An empty path_ means that no folder was made, so there is nothing to remove. The error code
// keeps a failed removal from throwing out of the destructor.
TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

// Follows links by hand, so that a link whose target does not exist yet still gives the path where
// the file belongs. After kMaxLinks steps it returns the path reached, which may still be a link.
fs::path LinkTarget(const fs::path& file) {
  fs::path p = file;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) return p;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return p;
    // A relative link counts from the folder that holds it: "/a/link" pointing to "../b/c" gives
    // "/a/../b/c".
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

// A missing file returns early with the result's initial status, apart from kFailed. The type is
// checked on the open descriptor, so that the check, the stamp and the text concern the same file
// even if its name is given to another meanwhile.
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
      // Only a file longer than the limit is cut. With a limit of 5000, a file of 6000 bytes is
      // read as 4096 and 1904, then cut to 5000; one of exactly 5000 is not marked truncated.
      if (r.text.size() > maxBytes) {
        r.text.resize(maxBytes);
        r.truncated = true;
        break;
      }
    }
  }
  ::close(fd);
  // A read that fails halfway must not pass on the part it got.
  if (r.status == FileRead::Status::kFailed) r.text.clear();
  return r;
}

std::string MakeFolders(const fs::path& folder) {
  struct stat s;
  if (folder.empty() || (::stat(folder.c_str(), &s) == 0 && S_ISDIR(s.st_mode))) return {};
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    // Folders already there give EEXIST and are passed over; new ones are open to their owner
    // only. EEXIST also comes when a file has the name, hence the check of the whole path after
    // the loop.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
      return Failed("cannot make the folder", made, errno);
  }
  if (::stat(folder.c_str(), &s) != 0) return Failed("cannot make the folder", folder, errno);
  if (!S_ISDIR(s.st_mode))
    return "cannot make the folder " + QuotedFile(folder) + ": something else is in its place";
  return {};
}

namespace {

// Refuses what may not be replaced at `target`, the file written for `file`, and makes the
// folder of a player's file. `mode` becomes the permissions of the file there, when that is a
// regular file of its own (not a link).
std::string MakeRoomFor(const fs::path& target, const fs::path& file, WriteTo to,
                        std::optional<mode_t>& mode) {
  struct stat s;
  if (::stat(target.c_str(), &s) == 0) {
    if (std::string kind = NotAFile(s.st_mode); !kind.empty())
      return "cannot write " + QuotedFile(file) + ": " + kind;
    // stat() above followed links, while lstat() looks at the name itself, so a link leaves `mode`
    // unset.
    if (::lstat(target.c_str(), &s) == 0 && S_ISREG(s.st_mode)) mode = s.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Failed("cannot write", file, errno);
  }
  return to == WriteTo::kPlayerFolder ? MakeFolders(target.parent_path()) : std::string();
}

// Renames the whole, synced `temp` over `target`, the file written for `file`, and makes the
// rename itself durable.
std::string PutInPlace(const fs::path& temp, const fs::path& target, const fs::path& file) {
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    // unlink() may overwrite errno, and the message needs the rename's.
    const int error = errno;
    ::unlink(temp.c_str());
    return Failed("cannot replace", file, error);
  }
  // Some file systems cannot sync a folder, which is fine.
  const fs::path folder = target.parent_path();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // In a browser the folder lives in memory until the page stores it away.
  browser::KeepWrittenFiles();
  return {};
}

}  // namespace

std::string WriteFileAtomically(const fs::path& file, std::string_view content, WriteTo to) {
  // A file the user named is written through its links, which stay links. In the player's folder
  // the rename replaces a link itself.
  const fs::path target = to == WriteTo::kNamedFile ? LinkTarget(file) : file;
  std::optional<mode_t> kept;
  if (std::string problem = MakeRoomFor(target, file, to, kept); !problem.empty()) return problem;
  // The new file keeps the old one's permissions; a first one gets the usual ones.
  const mode_t mode = kept.value_or(0644);
  const fs::path temp = TemporaryFileFor(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return Failed("cannot write", file, errno);
  std::string problem;
  // open() subtracts the umask from its mode and ignores the mode for a temporary that already
  // exists, so fchmod() sets the kept permissions exactly. The first step that fails ends the
  // chain, and errno is that step's.
  if ((kept && ::fchmod(fd, mode) != 0) || !WriteAll(fd, content) || ::fsync(fd) != 0) {
    problem = Failed("cannot write", file, errno);
  }
  // close() can report a write error that came late; an earlier problem takes precedence.
  if (::close(fd) != 0 && problem.empty()) problem = Failed("cannot write", file, errno);
  if (!problem.empty()) {
    ::unlink(temp.c_str());
    return problem;
  }
  return PutInPlace(temp, target, file);
}

// CopyFileTo has already removed the temporary when it reports a problem, so the early returns
// leave nothing behind.
std::string CopyFileAtomically(const fs::path& from, const fs::path& to) {
  std::optional<mode_t> kept;
  if (std::string problem = MakeRoomFor(to, to, WriteTo::kPlayerFolder, kept); !problem.empty())
    return problem;
  const fs::path temp = TemporaryFileFor(to);
  const FileCopy copy = CopyFileTo(from, temp);
  if (!copy.readProblem.empty()) return "cannot read " + QuotedFile(from) + ": " + copy.readProblem;
  if (!copy.writeProblem.empty())
    return "cannot write " + QuotedFile(to) + ": " + copy.writeProblem;
  return PutInPlace(temp, to, to);
}

// False also when either file cannot be opened or read or is not a regular one; two empty files
// are the same.
bool SameContent(const fs::path& a, const fs::path& b) {
  const int fa = ::open(a.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  const int fb = ::open(b.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  bool same = fa >= 0 && fb >= 0;
  struct stat sa, sb;
  same = same && ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) &&
         S_ISREG(sb.st_mode) && sa.st_size == sb.st_size;
  std::vector<char> ba(kCopyBlock), bb(kCopyBlock);
  while (same) {
    const ssize_t na = ::read(fa, ba.data(), ba.size());
    if (na == 0) break;
    size_t got = 0;
    // A read may give fewer bytes than asked, so the second file is read until it matches the
    // first one's block. For 70000 bytes the blocks are 65536 and 4464, and the next read gives 0
    // and ends the comparison.
    while (na > 0 && got < static_cast<size_t>(na)) {
      const ssize_t nb = ::read(fb, bb.data() + got, static_cast<size_t>(na) - got);
      if (nb <= 0) break;
      got += static_cast<size_t>(nb);
    }
    same = na > 0 && got == static_cast<size_t>(na) &&
           std::equal(ba.begin(), ba.begin() + na, bb.begin());
  }
  if (fa >= 0) ::close(fa);
  if (fb >= 0) ::close(fb);
  return same;
}

// Keeps problems of the source apart from those of the copy, so that the caller can name the right
// file. The copy is synced here, ready to be renamed.
FileCopy CopyFileTo(const fs::path& from, const fs::path& temp) {
  FileCopy c;
  const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat s;
  if (in < 0 || ::fstat(in, &s) != 0) {
    c.readProblem = std::strerror(errno);
    if (in >= 0) ::close(in);
    return c;
  }
  if (!S_ISREG(s.st_mode)) {
    c.readProblem = NotAFile(s.st_mode);
    ::close(in);
    return c;
  }
  const int out =
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, s.st_mode & 0777);
  if (out < 0) {
    c.writeProblem = std::strerror(errno);
    ::close(in);
    return c;
  }
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) c.readProblem = std::strerror(errno);
    if (n <= 0) break;
    if (!WriteAll(out, std::string_view(block.data(), static_cast<size_t>(n)))) {
      c.writeProblem = std::strerror(errno);
      break;
    }
  }
  if (c.readProblem.empty() && c.writeProblem.empty() && ::fsync(out) != 0)
    c.writeProblem = std::strerror(errno);
  if (::close(out) != 0 && c.writeProblem.empty()) c.writeProblem = std::strerror(errno);
  ::close(in);
  if (!c.readProblem.empty() || !c.writeProblem.empty()) ::unlink(temp.c_str());
  return c;
}

void RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A name that ends with the mark has no process id, and std::stol would throw on the empty
    // text.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    // At most nine digits, so that 999999999, the largest number let through, still fits a 32-bit
    // pid_t.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 9) {
      continue;
    }
    // Signal 0 sends nothing and only asks whether the process exists. A refusal for lack of
    // permission means that it does, so only ESRCH lets the file go.
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    // A process that no longer exists can never finish its write.
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

}  // namespace vorandel
