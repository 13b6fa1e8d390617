#pragma once

// Real faults for tests, each in a process of its own so that the test process keeps its limits,
// its user and its file systems: a file-size limit (a full disk as a writer meets it), a small
// file system filled to the brim, a user who may not write where root may, and a process that
// hangs (a watchdog ends it).
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vorandel {
namespace {

struct Faults {
  rlim_t fileSizeLimit = RLIM_INFINITY;  // bytes the child may write into one file
  bool asOtherUser = false;              // the child runs as "nobody" when the test runs as root
  // A small empty file system mounted here, for the child only.
  std::filesystem::path smallFileSystem;
  unsigned watchdogSeconds = 60;  // a child that hangs is killed, and that is a failure
};

constexpr const char* kSkipped = "skipped: ";

// Runs `body` in a child process with `faults` in place. Returns what the body returns (empty when
// all went well, else what went wrong), "skipped: ..." when a fault cannot be made on this machine,
// or how the child died.
inline std::string InChild(const Faults& faults, const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("fork: ") + std::strerror(errno);
  if (pid == 0) {
    ::close(channel[0]);
    auto finish = [&](const std::string& result) {
      [[maybe_unused]] const ssize_t n = ::write(channel[1], result.data(), result.size());
      ::_exit(0);
    };
    ::alarm(faults.watchdogSeconds);
    if (!faults.smallFileSystem.empty()) {
      if (::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("tmpfs", faults.smallFileSystem.c_str(), "tmpfs", 0, "size=64k") != 0) {
        finish(std::string(kSkipped) + "cannot mount a small file system here (" +
               std::strerror(errno) + ")");
      }
    }
    if (faults.fileSizeLimit != RLIM_INFINITY) {
      ::signal(SIGXFSZ,
               SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
      const rlimit limit{faults.fileSizeLimit, faults.fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        finish(std::string("setrlimit: ") + std::strerror(errno));
    }
    if (faults.asOtherUser && ::geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        finish(std::string(kSkipped) + "cannot become another user (" + std::strerror(errno) + ")");
      }
    }
    finish(body());
  }
  ::close(channel[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.append(buffer, static_cast<size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    return "the child process died of signal " + std::to_string(WTERMSIG(status)) +
           (WTERMSIG(status) == SIGALRM ? " (it hung)" : "");
  }
  return result;
}

// Fills the file system that holds `folder` until nothing more fits.
inline void FillUp(const std::filesystem::path& folder) {
  const int fd =
      ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const std::vector<char> block(4096, 'x');
  while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
  }
  for (size_t size = 512; fd >= 0 && size > 0; size /= 2) {
    while (::write(fd, block.data(), size) > 0) {
    }
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace
}  // namespace vorandel
