#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"

namespace vorandel {

// Persistent integers and short texts by key, kept in a small plain-text file the player can read
// and edit, after a header line that the game names; a text is written in double quotes:
//
//   example-settings 1
//   Volume=80
//   level=3
//   Voice="en"
//
// Nothing in it is lost to a flaw: blanks, blank lines, '#' comments, a byte-order mark or a
// missing last line break cost nothing, a repeated key takes its last value, and a line that does
// not read is skipped and reported while every other key is kept. A damaged file is copied aside
// whole, once, into the same folder (settings.txt.bad) and rewritten only when a setting changes.
//
// A symbolic link in the file's place is written through only when the file it names reads as
// settings (the header first, or a line with a value): anything else there is left untouched, and
// the settings are written in the folder, in the link's place.
//
// Every change is written through at once, atomically, under a lock on the folder, after reading
// the file again: only the keys this run changed are written over what is on disk, and a count
// gets what this run added on top of what the file holds then, so two copies of the game running
// side by side keep each other's values and lose no count. While another copy holds the folder
// longer than a write takes, nothing is written over the file it is about to replace: this run's
// changes wait, and are written as soon as it lets go (at the latest when this store closes).
class SettingsStore {
 public:
  // A value: a whole number, or a text; either one converts to it. (Not a variant, whose visits
  // may throw: the store saves from its destructor.)
  struct Value {
    Value(int n = 0) : number(n) {}
    Value(std::string t) : text(std::move(t)), isText(true) {}
    bool operator==(const Value&) const = default;
    int number = 0;
    std::string text;
    bool isText = false;
  };
  // Values by key; std::less<> looks a key up from a string_view.
  using Values = std::map<std::string, Value, std::less<>>;
  using Counts = std::map<std::string, int, std::less<>>;

  // `header` is the file's first line, which the game names.
  SettingsStore(std::filesystem::path file, Log& log, std::string header);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads see what another running copy of the game saved, within a fraction of a second. A key
  // written as a literal is looked up as it is, with no string built for it.
  // A key that holds a text reads as `defaultValue` here, and one that holds a number in GetText.
  int GetInt(std::string_view key, int defaultValue);
  std::string GetText(std::string_view key, const std::string& defaultValue);
  bool HasKey(std::string_view key);
  // Keys are chosen by code; one that could not be read back the same (empty, with '=', a line
  // break or NUL, blanks at its ends, a leading '#') is logged and ignored.
  void SetInt(const std::string& key, int value);
  // A text that could not be read back the same (with '"', a line break or NUL) is logged and
  // ignored.
  void SetText(const std::string& key, const std::string& text);
  // Adds `amount` to the count under `key`, merged into what the file holds when it is written.
  // A count the file lacks (whatever its default), or one below 0 (only a hand edit makes one),
  // counts from 0; a count never goes below 0 nor past the largest int.
  void AddInt(const std::string& key, int amount);
  // The value for this run when the file holds none. A default is not a change: it never
  // rewrites the file, so the file keeps only what the player chose.
  void SetDefaultInt(const std::string& key, int value);
  void DeleteAll();

  // Listeners hear the key of each value that changed: set or defaulted by this run, deleted, or
  // saved by another copy of the game and seen since. They are called once the change is made,
  // and may read and set values themselves. Listen gives the number that StopListening takes.
  using Listener = std::function<void(std::string_view key)>;
  int Listen(Listener listener);
  void StopListening(int id);

  const std::filesystem::path& File() const { return file_; }
  // False while values in memory are not on disk because the last write failed or was refused,
  // or waits for another copy of the game.
  bool Persistent() const { return unsaved_.empty() && unsavedCounts_.empty() && persistent_; }

  static constexpr const char* kFileName = "settings.txt";

  // The per-user settings file, in the player's folder (PlayerFolder).
  static std::filesystem::path DefaultFile(const std::string& organisation,
                                           const std::string& application);

 private:
  // Looks at the file again when another process may have changed it since.
  void Refresh();
  // Looks at the file again now, and tells the listeners what changed.
  void LookAgain();
  // Reads the file into `disk_`; reports damage it has not reported yet. False when it could
  // not be read, so that nothing may replace it.
  bool ReadDisk();
  // How a save takes the lock on the folder: waiting a few seconds at most, only when it is free
  // now, or waiting and then writing even while another copy holds it.
  enum class Locking { kWait, kIfFree, kAnyway };
  // Writes this run's changes; `merge`: over what the file holds now, else over nothing.
  void Save(bool merge, Locking locking);
  // Whether a key is valid, saying so in the log when it is not.
  bool KeyIsValid(const std::string& key);
  void Set(const std::string& key, Value value);
  // Copies the damaged file aside, whole also when only its first part was read (`cut`).
  void ReportDamage(const std::string& text, bool cut, const std::string& problems);
  void ReportForeignLink();
  // The value a read gives, without looking at the file again.
  std::optional<Value> Find(std::string_view key) const;
  // Notes the keys whose values the file changed, unless this run's own changes hide them.
  void NoteDiskChanges(const Values& before);
  void NoteIfChanged(const std::string& key, const std::optional<Value>& before);
  // Tells the listeners of the changes noted.
  void Notify() {
    if (!changed_.empty()) Deliver();
  }
  void Deliver();

  std::filesystem::path file_;
  Log& log_;
  std::string header_;
  Values disk_;     // what the file held when last read or written
  Values unsaved_;  // values this run set that the file does not hold yet
  // What this run added to counts since the file last had them, for keys not in `unsaved_`.
  Counts unsavedCounts_;
  Values defaults_;  // values for keys the file lacks
  FileStamp stamp_;
  std::chrono::steady_clock::time_point lastLook_;
  std::string reportedDamage_;  // the damaged text already reported and copied aside
  std::string reportedReadProblem_;
  std::filesystem::path reportedLink_;  // a link to no settings file, already reported
  // The file is a link to a settings file, and saves go to that file.
  bool throughLink_ = false;
  bool persistent_ = true;
  bool saveFailureLogged_ = false;
  bool waitingForLock_ = false;  // changes wait while another copy holds the folder

  struct Listening {
    int id;
    Listener call;  // null once stopped
  };
  std::vector<Listening> listeners_;
  int lastListenerId_ = 0;
  std::vector<std::string> changed_;  // keys not yet told
  bool delivering_ = false;
};

// The reading and writing of the file's text, apart from the file: the values of the lines that
// read, and a problem for each that does not ("line 3 (\"x\"): it is not key=value"). The header
// is skipped where it is the first line that is not blank or a comment.
struct SettingsText {
  SettingsStore::Values values;
  std::vector<std::string> problems;
  bool header = false;  // the header was there
};
SettingsText ParseSettingsText(std::string_view text, std::string_view header);
// The text that reads back as `values`, after the header line.
std::string FormatSettingsText(std::string_view header, const SettingsStore::Values& values);

// Changes of one copy of the settings, written out to be merged into the text another place
// holds (the browser's lasting storage, which every tab of the page shares), one a line: "-" all
// deleted, "=KEY=VALUE" a value set, "+KEY=AMOUNT" an amount added to a count.
std::string FormatSettingChanges(bool deleteAll, const SettingsStore::Values& set,
                                 const SettingsStore::Counts& counted);
// The settings text `stored` with `changes` made to it, in their order. A change line that does
// not read is skipped, and so is a line of `stored` that does not.
std::string MergeSettingChanges(std::string_view header, std::string_view stored,
                                std::string_view changes);

}  // namespace vorandel
