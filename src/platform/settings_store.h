#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/log.h"

namespace vorandel {

// Persistent integers by key, kept in a small plain-text file the player can read:
//
//   vorandel-settings 1
//   Music=1
//   coins=250
//
// Every change is written through at once, atomically, so a crash never leaves a half-written
// file. A bad file is never fatal: the store starts empty and replaces it at the next change.
class SettingsStore {
 public:
  SettingsStore(std::filesystem::path file, Log& log);

  int GetInt(const std::string& key, int defaultValue) const;
  bool HasKey(const std::string& key) const;
  // Keys are chosen by code; an empty key or one with '=', a line break or NUL is logged and
  // ignored so that no key can break the file format.
  void SetInt(const std::string& key, int value);
  void DeleteAll();

  const std::filesystem::path& File() const { return file_; }
  // False while the values in memory are not on disk because the last write failed.
  bool Persistent() const { return persistent_; }

  // The per-user settings file: SDL's preference folder, else ~/.local/share/vorandel, else
  // the working folder.
  static std::filesystem::path DefaultFile();

 private:
  void Load();
  void Save();

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, int> values_;
  bool persistent_ = true;
  bool saveFailureLogged_ = false;
};

}  // namespace vorandel
