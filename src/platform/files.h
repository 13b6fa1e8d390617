#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorandel {

// Whole small files the game keeps (settings, pictures), read without ever waiting on a FIFO
// or a device, and written so that a crash, a kill or a full disk never leaves half a file.

// Tells whether a file changed since it was last read: same file, same size, same time.
struct FileStamp {
  bool exists = false;
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of what `file` names now (symbolic links followed).
FileStamp StampOf(const std::filesystem::path& file);

struct FileRead {
  enum class Status { kMissing, kRead, kFailed } status = Status::kMissing;
  std::string text;        // kRead: at most the limit asked for
  bool truncated = false;  // kRead: the file is longer than the limit
  std::string problem;     // kFailed: why, e.g. "it is a FIFO, not a file"
  FileStamp stamp;
};

// Reads a regular file of up to `maxBytes`. A folder, FIFO, device or socket in its place is
// refused at once, never opened for reading, so nothing can block the caller.
FileRead ReadSmallFile(const std::filesystem::path& file, size_t maxBytes);

// Writes `content` to a temporary file beside `file`, syncs it and renames it over `file`, so
// that at every moment `file` holds either all of the old content or all of the new. A symbolic
// link stays a link: the file it names is replaced. Anything but a regular file in the way is
// refused, and so is a folder that does not exist. Returns what failed, naming the file, or an
// empty string.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that writes of `file` left behind when their process was killed.
// Writes of processes still running are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// Empty when `file` names a regular file (links followed), else why not, for a message:
// "there is no such file", "it is a FIFO, not a file"...
std::string WhyNotAFile(const std::filesystem::path& file);

// The file that `file` names once symbolic links are followed (`file` itself when it is none).
std::filesystem::path LinkTarget(const std::filesystem::path& file);

// The temporary file beside `target` that this process writes before renaming it into place;
// RemoveStaleTemporaries(target) removes it once this process is gone.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target);

// Holds an exclusive lock on a folder while it lives, so that two processes writing its files
// take turns. It waits a few seconds at most for the other one (or not at all when `wait` is
// false), then goes on without: writes that are each atomic may then only race, never break a
// file. Where the folder cannot be locked at all it goes on at once.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder, bool wait = true);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // True when another process held the lock all the while this one waited.
  bool Busy() const { return busy_; }

 private:
  int fd_;
  bool busy_ = false;
};

// A new empty folder under $TMPDIR (when that is unset or not absolute, /dev/shm where it exists,
// else /tmp), named PREFIX and six random characters; removed with everything in it when this
// goes.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when no folder could be made; Problem() then says why.
  const std::filesystem::path& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::filesystem::path path_;
  std::string problem_;
};

}  // namespace vorandel
