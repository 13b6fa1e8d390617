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

// Makes `folder` and each missing folder above it, as a player's own folder is made: only its
// owner may look in (0700). A folder that exists keeps its permissions. Returns what failed,
// naming the folder, or an empty string.
std::string MakeFolders(const std::filesystem::path& folder);

// Where a write goes, and what it makes on the way.
enum class WriteTo {
  // One of the player's own files: its folder is made when missing (MakeFolders), and the write
  // never leaves that folder: a symbolic link in the file's place is replaced by the file, and
  // what it names is left alone. A caller that means to write through a link names the file it
  // leads to.
  kPlayerFolder,
  // A file a person named (a screenshot): its folder must exist, and a link there is written
  // through, the file it names replaced.
  kNamedFile,
};

// Writes `content` to a temporary file beside `file`, syncs it and renames it over `file`, so
// that at every moment `file` holds either all of the old content or all of the new. A folder,
// FIFO, device or socket in the way (a link to one too) is refused. A file replaced keeps its
// permissions. Returns what failed, naming the file, or an empty string.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                WriteTo to = WriteTo::kPlayerFolder);

// The same for a player's file, with the whole of the regular file `from` (links followed),
// copied in blocks however long it is, and with its permissions.
std::string CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies the regular file `from` (links followed) into the new file `temp`, synced, with its
// permissions; what failed on either side, to tell a file that cannot be read from a folder that
// cannot take it. `temp` is gone again when anything failed.
struct FileCopy {
  std::string readProblem;   // `from` cannot be read
  std::string writeProblem;  // `temp` cannot be written
};
FileCopy CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& temp);

// Whether `a` and `b` (links followed) are regular files that hold the same bytes; false when
// either cannot be read.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);

// Removes the temporary files that writes of `file` left behind in its folder when their process
// was killed. Writes of processes still running are left alone.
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
