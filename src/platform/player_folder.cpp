#include "platform/player_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/sdl_owned.h"

namespace vorandel {

namespace fs = std::filesystem;

namespace {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
constexpr bool kLinuxDesktop = true;
#else
constexpr bool kLinuxDesktop = false;
#endif

fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}

// SDL's preference folder, which SDL creates when it is asked for.
fs::path SdlPreferenceFolder(const std::string& organisation, const std::string& application) {
  const SdlString pref(SDL_GetPrefPath(organisation.c_str(), application.c_str()));
  if (!pref) return {};
  std::string folder = pref.get();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// One of `files`, or a copy of one set aside: NAME, NAME.bad, NAME.bad-N.
bool IsPlayerFile(std::string_view name, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (!name.starts_with(file)) continue;
    const std::string_view rest = name.substr(file.size());
    if (rest.empty() || rest == ".bad") return true;
    if (rest.starts_with(".bad-") && rest.size() > 5 &&
        std::all_of(rest.begin() + 5, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return true;
  }
  return false;
}

// The player's files in `folder`, the first of `files` last.
std::vector<std::string> PlayerFilesIn(const fs::path& folder,
                                       const std::vector<std::string>& files) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name != files[0] && IsPlayerFile(name, files)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.push_back(files[0]);
  return names;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

std::string CannotMove(const fs::path& from, const fs::path& to, const std::string& problem) {
  return "the files in " + QuotedFile(from) + " cannot be moved to " + QuotedFile(to) + " (" +
         problem + "); they are used where they are";
}

// When `to` holds the settings already: a move cut short after its last rename is finished;
// files of two histories both stay.
void SettleEarlierMove(const fs::path& from, const fs::path& to, const std::string& leader,
                       Log& log) {
  const fs::path leaderFrom = from / leader, leaderTo = to / leader;
  if (SameContent(leaderFrom, leaderTo) && ::unlink(leaderFrom.c_str()) == 0) {
    ::rmdir(from.c_str());
  } else {
    log.Write("the files in " + QuotedFile(to) + " are used; the earlier ones in " +
              QuotedFile(from) + " are left as they are");
  }
}

// A move of the player's files under way: what is copied, and what stays behind and why.
struct FileMove {
  struct Step {
    std::string name;
    fs::path temp;  // empty: the same file is there already, only the old one goes
  };
  std::vector<Step> steps;
  std::vector<std::string> left, kept;  // not moved, each with why; in both folders, by name
  int moved = 0;
  bool renameFailed = false;

  void DropCopies() const {
    for (const Step& step : steps)
      if (!step.temp.empty()) ::unlink(step.temp.c_str());
  }
};

// Every file is copied first, so that a folder that cannot take them all takes none. The
// problem when one cannot be written (the copies made are dropped), else empty.
std::string CopyAll(const fs::path& from, const fs::path& to, const std::vector<std::string>& files,
                    FileMove& move) {
  for (const std::string& name : PlayerFilesIn(from, files)) {
    const fs::path source = from / name, target = to / name;
    RemoveStaleTemporaries(target);
    if (Exists(target)) {
      if (SameContent(source, target)) {
        move.steps.push_back({name, {}});
      } else {
        move.kept.push_back(name);
      }
      continue;
    }
    const fs::path temp = TemporaryFileFor(target);
    const FileCopy copy = CopyFileTo(source, temp);
    if (!copy.writeProblem.empty()) {
      move.DropCopies();
      return "cannot write " + QuotedFile(target) + ": " + copy.writeProblem;
    }
    if (!copy.readProblem.empty()) {
      move.left.push_back(QuotedFile(source) + ": " + copy.readProblem);
      continue;
    }
    move.steps.push_back({name, temp});
  }
  return {};
}

// Then each is renamed into place, the settings last, and the old one removed once the new
// one is known to be whole.
void RenameIntoPlace(const fs::path& from, const fs::path& to, FileMove& move) {
  for (const FileMove::Step& step : move.steps) {
    const fs::path source = from / step.name, target = to / step.name;
    if (!step.temp.empty()) {
      if (std::rename(step.temp.c_str(), target.c_str()) != 0) {
        move.left.push_back(QuotedFile(source) +
                            ": cannot rename its copy into place: " + std::strerror(errno));
        move.renameFailed = true;
        move.DropCopies();  // those renamed already are gone from their temporary names
        break;
      }
      SyncFolder(to);  // the new file is in place for good before the old one goes
    }
    if (!SameContent(source, target)) {
      move.left.push_back(QuotedFile(source) + ": it changed while it was moved");
      continue;
    }
    ::unlink(source.c_str());  // a link goes; the file it names stays
    ++move.moved;
  }
}

void ReportMove(const fs::path& from, const fs::path& to, const FileMove& move, Log& log) {
  if (!move.left.empty())
    log.Error("not moved to " + QuotedFile(to) + ", left where they are: " + Join(move.left));
  if (!move.kept.empty())
    log.Write("kept both: the files in " + QuotedFile(to) + " are used, the earlier ones in " +
              QuotedFile(from) + " are left as they are (" + Join(move.kept) + ")");
  if (move.moved > 0)
    log.Write("moved the player's files from " + QuotedFile(from) + " to " + QuotedFile(to));
}

}  // namespace

fs::path PlayerFolder(const std::string& organisation, const std::string& application) {
  if (kLinuxDesktop) {
    if (const fs::path config = FromEnvironment("XDG_CONFIG_HOME"); config.is_absolute())
      return config / application;
    if (const fs::path home = FromEnvironment("HOME"); !home.empty())
      return home / ".config" / application;
  }
  if (fs::path pref = SdlPreferenceFolder(organisation, application); !pref.empty()) return pref;
  if (const fs::path home = FromEnvironment("HOME"); !home.empty())
    return home / ".local" / "share" / application;
  return {};  // the working folder
}

fs::path PlayerStateFolder(const std::string& application) {
  if (!kLinuxDesktop) return {};
  if (const fs::path state = FromEnvironment("XDG_STATE_HOME"); state.is_absolute())
    return state / application;
  if (const fs::path home = FromEnvironment("HOME"); !home.empty())
    return home / ".local" / "state" / application;
  return {};
}

fs::path EarlierPlayerFolder(const std::string& organisation, const std::string& application) {
  if (!kLinuxDesktop) return {};
  // As SDL's preference path is made, which would create the folder if it were asked.
  fs::path data = FromEnvironment("XDG_DATA_HOME");
  if (data.empty()) {
    const fs::path home = FromEnvironment("HOME");
    if (home.empty()) return {};
    data = home / ".local" / "share";
  }
  return organisation.empty() ? data / application : data / organisation / application;
}

fs::path MovePlayerFiles(const fs::path& from, const fs::path& to,
                         const std::vector<std::string>& files, Log& log) {
  std::error_code ec;
  if (from.empty() || files.empty() || fs::equivalent(from, to, ec)) return to;
  const fs::path leaderFrom = from / files[0], leaderTo = to / files[0];
  if (!Exists(leaderFrom)) return to;
  if (Exists(leaderTo)) {
    SettleEarlierMove(from, to, files[0], log);
    return to;
  }

  if (const std::string problem = MakeFolders(to); !problem.empty()) {
    log.Error(CannotMove(from, to, problem));
    return from;
  }
  const FolderLock lock(to);
  if (Exists(leaderTo)) return to;  // another copy of the program moved them meanwhile

  FileMove move;
  if (const std::string problem = CopyAll(from, to, files, move); !problem.empty()) {
    log.Error(CannotMove(from, to, problem));
    return from;
  }
  RenameIntoPlace(from, to, move);
  ReportMove(from, to, move, log);
  ::rmdir(from.c_str());  // only when nothing is left in it
  // An old settings file that cannot be read stays, and this run keeps its settings anew.
  return move.renameFailed && !Exists(leaderTo) ? from : to;
}

}  // namespace vorandel
