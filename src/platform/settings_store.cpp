#include "platform/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/browser.h"
#include "platform/player_folder.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A settings file is a few hundred bytes; anything far bigger is not ours.
constexpr size_t kMaxFileBytes = 1 << 20;
// How stale a read may be when another copy of the game saves: a stat() this often is free.
constexpr auto kRecheckEvery = std::chrono::milliseconds(250);
constexpr size_t kProblemsShown = 3;
constexpr size_t kLineShown = 40;

// The time of a recheck. A coarse clock is plenty for a quarter of a second, and it is read far
// more cheaply: every read of a setting asks it.
std::chrono::steady_clock::time_point Now() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec ts{};
  if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0)
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
#endif
  return std::chrono::steady_clock::now();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A key that reads back as itself from its line.
bool IsValidKey(std::string_view key) {
  return !key.empty() && key == Trim(key) && key.front() != '#' &&
         key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos;
}

// A text that reads back as itself between its quotes.
bool IsValidText(std::string_view text) {
  return text.find_first_of(std::string_view("\"\n\r\0", 4)) == std::string_view::npos;
}

// A whole number as a person writes it: an optional sign, then decimal digits.
std::optional<int> ParseNumber(std::string_view text, std::string& why) {
  if (text.empty()) {
    why = "it has no value";
    return std::nullopt;
  }
  const bool plus = text.front() == '+';
  if (plus) text.remove_prefix(1);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool digitsFirst = !text.empty() && ((text.front() >= '0' && text.front() <= '9') ||
                                             (!plus && text.front() == '-'));
  if (ec == std::errc::result_out_of_range) {
    why = "its value is beyond -2147483648 to 2147483647";
    return std::nullopt;
  }
  if (!digitsFirst || ec != std::errc() || ptr != text.data() + text.size()) {
    why = "its value is not a whole number";
    return std::nullopt;
  }
  return value;
}

// A whole number, or a text in double quotes.
std::optional<SettingsStore::Value> ParseValue(std::string_view text, std::string& why) {
  if (text.empty() || text.front() != '"') return ParseNumber(text, why);
  text.remove_prefix(1);
  if (text.empty() || text.back() != '"' || !IsValidText(text.substr(0, text.size() - 1))) {
    why = "its text has no closing '\"', or one '\"' too many";
    return std::nullopt;
  }
  text.remove_suffix(1);
  return std::string(text);
}

std::string FormatValue(const SettingsStore::Value& value) {
  return value.isText ? '"' + value.text + '"' : std::to_string(value.number);
}

// What a value counts as: a text counts as nothing.
int CountOf(const SettingsStore::Value& value) { return value.isText ? 0 : value.number; }

int Clamped(int64_t value, int64_t lowest) {
  return static_cast<int>(std::clamp(value, lowest, int64_t{INT_MAX}));
}

// A count with `amount` added, as SettingsStore::AddInt counts.
int Counted(int count, int amount) {
  return Clamped(static_cast<int64_t>(std::max(count, 0)) + amount, 0);
}

}  // namespace

SettingsText ParseSettingsText(std::string_view text, std::string_view header) {
  SettingsText out;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  bool first = true;
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (std::exchange(first, false) && line == header) {
      out.header = true;
      continue;
    }

    std::string why;
    const size_t eq = line.find('=');
    const std::string_view key = Trim(line.substr(0, eq));
    if (eq == std::string_view::npos || !IsValidKey(key)) {
      why = "it is not key=value";
    } else if (const auto value = ParseValue(Trim(line.substr(eq + 1)), why)) {
      out.values[std::string(key)] = *value;  // a repeated key takes its last value
      continue;
    }
    out.problems.push_back("line " + std::to_string(lineNumber) + " (" + Quoted(line, kLineShown) +
                           "): " + why);
  }
  return out;
}

std::string FormatSettingsText(std::string_view header, const SettingsStore::Values& values) {
  std::string content(header);
  content += '\n';
  for (const auto& [key, value] : values) content += key + "=" + FormatValue(value) + "\n";
  return content;
}

std::string FormatSettingChanges(bool deleteAll, const SettingsStore::Values& set,
                                 const SettingsStore::Counts& counted) {
  std::string text = deleteAll ? "-\n" : "";
  for (const auto& [key, value] : set) text += "=" + key + "=" + FormatValue(value) + "\n";
  for (const auto& [key, amount] : counted) text += "+" + key + "=" + std::to_string(amount) + "\n";
  return text;
}

std::string MergeSettingChanges(std::string_view header, std::string_view stored,
                                std::string_view changes) {
  SettingsStore::Values values = ParseSettingsText(stored, header).values;
  while (!changes.empty()) {
    const size_t end = changes.find('\n');
    const std::string_view line = changes.substr(0, end);
    changes.remove_prefix(end == std::string_view::npos ? changes.size() : end + 1);
    if (line == "-") {
      values.clear();
      continue;
    }
    const size_t eq = line.find('=', 1);
    if (line.empty() || eq == std::string_view::npos) continue;
    const std::string key(line.substr(1, eq - 1));
    std::string why;
    const std::optional<SettingsStore::Value> value = ParseValue(line.substr(eq + 1), why);
    if (!value || !IsValidKey(key)) continue;
    if (line.front() == '=') values[key] = *value;
    if (line.front() == '+') values[key] = Counted(CountOf(values[key]), CountOf(*value));
  }
  return FormatSettingsText(header, values);
}

namespace {

std::string Join(const std::vector<std::string>& problems) {
  std::string text;
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
    text += (i ? "; " : "") + problems[i];
  if (problems.size() > kProblemsShown)
    text += "; and " + std::to_string(problems.size() - kProblemsShown) + " more";
  return text;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log, std::string header)
    : file_(std::move(file)), log_(log), header_(std::move(header)) {
  // In a browser the page merges the changes into what the other tabs stored, from the start.
  browser::ShareSettings(file_.string(), header_, [this] { LookAgain(); });
  ReadDisk();
  {
    const FolderLock lock(LinkTarget(file_).parent_path());
    RemoveStaleTemporaries(file_);
    if (throughLink_) RemoveStaleTemporaries(LinkTarget(file_));
  }
  changed_.clear();  // nobody listens yet
  lastLook_ = Now();
}

SettingsStore::~SettingsStore() {
  // What waited for another copy to let go of the folder is not lost when the game closes.
  if (waitingForLock_) Save(true, Locking::kAnyway);
  browser::ShareSettings(file_.string(), header_, nullptr);
}

void SettingsStore::LookAgain() {
  lastLook_ = {};
  Refresh();
  Notify();
}

bool SettingsStore::ReadDisk() {
  FileRead r = ReadSmallFile(file_, kMaxFileBytes);
  stamp_ = r.stamp;
  if (r.status == FileRead::Status::kFailed) {
    if (r.problem != reportedReadProblem_) {
      reportedReadProblem_ = r.problem;
      log_.Error("settings file " + QuotedFile(file_) + " cannot be read (" + r.problem +
                 "); it is left as it is, and changes are kept only until the game closes");
    }
    return false;
  }
  reportedReadProblem_.clear();
  std::string_view text = r.text;
  std::vector<std::string> problems;
  if (r.truncated) {
    problems.push_back("all past its first MiB, as it is far too long");
    text = text.substr(0, text.rfind('\n') + 1);  // the last line is cut short
  }
  SettingsText parsed = ParseSettingsText(text, header_);
  std::error_code ec;
  const bool link = fs::is_symlink(file_, ec);
  throughLink_ = link && (parsed.header || !parsed.values.empty());
  problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
  const Values before = std::exchange(disk_, std::move(parsed.values));
  NoteDiskChanges(before);
  if (link && !throughLink_) {
    ReportForeignLink();  // not ours: nothing of it is damage to report nor to copy aside
  } else if (!problems.empty()) {
    ReportDamage(r.text, r.truncated, Join(problems));
  }
  return true;
}

void SettingsStore::ReportForeignLink() {
  const fs::path target = LinkTarget(file_);
  if (target == reportedLink_) return;
  reportedLink_ = target;
  log_.Error("settings file " + QuotedFile(file_) + " is a link to " + QuotedFile(target) +
             ", which is no settings file: that is left as it is, and a change of a setting goes " +
             "to " + QuotedFile(file_) + " itself, in the link's place");
}

void SettingsStore::ReportDamage(const std::string& text, bool cut, const std::string& problems) {
  if (text == reportedDamage_) return;
  reportedDamage_ = text;
  // The file as it was, for the player to look at, in the same folder (never beside a file that a
  // link names): nothing in it is lost, even what cannot be read or lies past the part read.
  fs::path aside = file_;
  aside += ".bad";
  std::string problem;
  const bool copied =
      cut ? SameContent(file_, aside) || (problem = CopyFileAtomically(file_, aside)).empty()
          : ReadSmallFile(aside, kMaxFileBytes).text == text ||
                (problem = WriteFileAtomically(aside, text)).empty();
  const std::string kept = copied ? "a copy of the file as it is stays in " + QuotedFile(aside)
                                  : "no copy of the file could be kept (" + problem + ")";
  log_.Error("settings file " + QuotedFile(file_) + ": skipped " + problems +
             ". The other settings are kept; " + kept +
             "; it is rewritten at the next change of a setting");
}

void SettingsStore::Refresh() {
  const auto now = Now();
  if (now - lastLook_ < kRecheckEvery) return;
  lastLook_ = now;
  if (waitingForLock_) Save(true, Locking::kIfFree);
  if (StampOf(file_) != stamp_) ReadDisk();
}

std::optional<SettingsStore::Value> SettingsStore::Find(std::string_view key) const {
  if (const auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  if (const auto added = unsavedCounts_.find(key); added != unsavedCounts_.end()) {
    const auto onDisk = disk_.find(key);
    return Counted(onDisk != disk_.end() ? CountOf(onDisk->second) : 0, added->second);
  }
  for (const auto* values : {&disk_, &defaults_}) {
    if (const auto it = values->find(key); it != values->end()) return it->second;
  }
  return std::nullopt;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  Refresh();
  Notify();
  const std::optional<Value> value = Find(key);
  return value && !value->isText ? value->number : defaultValue;
}

std::string SettingsStore::GetText(std::string_view key, const std::string& defaultValue) {
  Refresh();
  Notify();
  const std::optional<Value> value = Find(key);
  return value && value->isText ? value->text : defaultValue;
}

bool SettingsStore::HasKey(std::string_view key) {
  Refresh();
  Notify();
  return Find(key).has_value();
}

bool SettingsStore::KeyIsValid(const std::string& key) {
  if (IsValidKey(key)) return true;
  log_.Write("settings: ignored the key " + Quoted(key) +
             " (empty, or with '=', a line break, NUL, blanks at its ends or a leading '#')");
  return false;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  if (KeyIsValid(key)) Set(key, value);
}

void SettingsStore::SetText(const std::string& key, const std::string& text) {
  if (!KeyIsValid(key)) return;
  if (!IsValidText(text)) {
    log_.Write("settings: ignored the text " + Quoted(text) + " for " + Quoted(key) +
               " (with '\"', a line break or NUL)");
    return;
  }
  Set(key, text);
}

void SettingsStore::Set(const std::string& key, Value value) {
  Refresh();
  // The file holding this value already needs no write; a change that failed to save retries.
  const auto onDisk = disk_.find(key);
  if (!unsaved_.count(key) && !unsavedCounts_.count(key) && onDisk != disk_.end() &&
      onDisk->second == value) {
    Notify();  // of what the file changed
    return;
  }
  const std::optional<Value> before = Find(key);
  unsaved_[key] = std::move(value);
  unsavedCounts_.erase(key);
  Save(true, waitingForLock_ ? Locking::kIfFree : Locking::kWait);
  NoteIfChanged(key, before);
  Notify();
}

void SettingsStore::AddInt(const std::string& key, int amount) {
  if (!KeyIsValid(key)) return;
  Refresh();
  const std::optional<Value> before = Find(key);
  // A value this run set and has not saved yet counts on; else the amount is added to what the
  // file holds when it is written.
  if (const auto set = unsaved_.find(key); set != unsaved_.end())
    set->second = Counted(CountOf(set->second), amount);
  else
    unsavedCounts_[key] = Clamped(static_cast<int64_t>(unsavedCounts_[key]) + amount, INT_MIN);
  Save(true, waitingForLock_ ? Locking::kIfFree : Locking::kWait);
  NoteIfChanged(key, before);
  Notify();
}

void SettingsStore::SetDefaultInt(const std::string& key, int value) {
  if (!IsValidKey(key)) return;
  const std::optional<Value> before = Find(key);
  defaults_[key] = value;
  NoteIfChanged(key, before);
  Notify();
}

void SettingsStore::DeleteAll() {
  std::set<std::string, std::less<>> had;
  for (const auto* values : {&unsaved_, &disk_, &defaults_})
    for (const auto& entry : *values) had.insert(entry.first);
  changed_.insert(changed_.end(), had.begin(), had.end());
  disk_.clear();
  unsaved_.clear();
  unsavedCounts_.clear();
  defaults_.clear();
  Save(false, Locking::kWait);
  Notify();
}

// ---- Listeners ---------------------------------------------------------------------------

int SettingsStore::Listen(Listener listener) {
  listeners_.push_back({++lastListenerId_, std::move(listener)});
  return lastListenerId_;
}

void SettingsStore::StopListening(int id) {
  for (Listening& l : listeners_)
    if (l.id == id) l.call = nullptr;
  if (!delivering_) std::erase_if(listeners_, [](const Listening& l) { return !l.call; });
}

void SettingsStore::NoteIfChanged(const std::string& key, const std::optional<Value>& before) {
  if (Find(key) != before) changed_.push_back(key);
}

void SettingsStore::NoteDiskChanges(const Values& before) {
  auto note = [&](const std::string& key) {
    if (!unsaved_.contains(key)) changed_.push_back(key);
  };
  for (const auto& [key, value] : disk_) {
    const auto old = before.find(key);
    if (old == before.end() || old->second != value) note(key);
  }
  for (const auto& entry : before)
    if (!disk_.contains(entry.first)) note(entry.first);
}

void SettingsStore::Deliver() {
  // What listeners change while they are told joins the end of the list.
  if (delivering_) return;
  delivering_ = true;
  for (size_t k = 0; k < changed_.size(); ++k) {
    const std::string key = changed_[k];
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (Listener call = listeners_[i].call) call(key);
  }
  changed_.clear();
  std::erase_if(listeners_, [](const Listening& l) { return !l.call; });
  delivering_ = false;
}

void SettingsStore::Save(bool merge, Locking locking) {
  const fs::path folder = LinkTarget(file_).parent_path();
  // A new player's folder is made first, so that even the first save holds the lock.
  MakeFolders(folder);
  const FolderLock lock(folder, locking != Locking::kIfFree);
  // Another copy holds the folder: it may be about to replace the file with what it read before
  // this write, which would lose this run's changes, so they wait for it.
  if (merge && lock.Busy() && locking != Locking::kAnyway) {
    if (!waitingForLock_)
      log_.Write("settings: another copy of the game is saving in " + QuotedFile(folder) +
                 "; this run's changes are saved when it is done");
    waitingForLock_ = true;
    return;
  }
  waitingForLock_ = false;
  std::string problem;
  // What another copy of the game saved since this one last looked stays; so does a file that
  // cannot be read, which nothing may replace unseen.
  if (merge && !ReadDisk())
    problem = "cannot read " + QuotedFile(file_) + " (" + reportedReadProblem_ + ")";
  Values merged = merge ? disk_ : Values{};
  for (const auto& [key, value] : unsaved_) merged[key] = value;
  for (const auto& [key, amount] : unsavedCounts_)
    merged[key] = Counted(CountOf(merged[key]), amount);
  if (problem.empty())
    problem = WriteFileAtomically(throughLink_ ? LinkTarget(file_) : file_,
                                  FormatSettingsText(header_, merged));

  persistent_ = problem.empty();
  if (persistent_) {
    // The page merges the same changes into what the browser keeps for every tab.
    if (browser::InBrowser())
      browser::KeepSettingChanges(file_.string(),
                                  FormatSettingChanges(!merge, unsaved_, unsavedCounts_));
    disk_ = std::move(merged);
    unsaved_.clear();
    unsavedCounts_.clear();
    stamp_ = StampOf(file_);
    reportedDamage_.clear();
    saveFailureLogged_ = false;
  } else if (!saveFailureLogged_) {
    // Once is enough: a read-only folder would otherwise log at every change.
    saveFailureLogged_ = true;
    log_.Error("settings not saved: " + problem + "; changes are kept only until the game closes");
  }
}

std::filesystem::path SettingsStore::DefaultFile(const std::string& organisation,
                                                 const std::string& application) {
  return PlayerFolder(organisation, application) / kFileName;
}

}  // namespace vorandel
