#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"

namespace vorandel {

// Where a player's own files live (the settings, a kept game), by system:
//   a Linux desktop   $XDG_CONFIG_HOME/APPLICATION, or ~/.config/APPLICATION when that is
//                     unset, empty or not an absolute path;
//   elsewhere         SDL's preference folder for ORGANISATION and APPLICATION (the browser
//                     keeps it in its store, Android in the app's files).
// Nothing is created here.
std::filesystem::path PlayerFolder(const std::string& organisation, const std::string& application);

// Where a Linux desktop keeps what a program leaves for its player to look at, such as its log:
// $XDG_STATE_HOME/APPLICATION, or ~/.local/state/APPLICATION. Empty elsewhere, where the system
// keeps the log (logcat, a browser's console). Nothing is created here.
std::filesystem::path PlayerStateFolder(const std::string& application);

// Where a Linux desktop kept them before: SDL's preference folder
// ($XDG_DATA_HOME/ORGANISATION/APPLICATION, else ~/.local/share/ORGANISATION/APPLICATION), found
// without creating it. Empty where the files never moved.
std::filesystem::path EarlierPlayerFolder(const std::string& organisation,
                                          const std::string& application);

// Moves a player's files from `from` into `to`, once: when `to` holds no `files[0]` (the
// settings file, which goes last) and `from` does. Each of `files`, and its copies set aside
// beside it (NAME.bad, NAME.bad-N), is copied whole into `to`, synced and renamed into place,
// compared with the old one, and only then is the old one removed; so a move cut short at any
// moment leaves every file whole in one folder or the other, and the next call finishes it.
//
// Nothing is ever lost: a file already in `to` wins and the old one stays; an old file that
// cannot be read (a FIFO, a folder, no permission) stays where it is; a symbolic link has its
// content copied and the file it names left alone. Returns the folder to use for this run:
// `to`, or `from` while `to` cannot be written. Each problem is one line in `log`.
std::filesystem::path MovePlayerFiles(const std::filesystem::path& from,
                                      const std::filesystem::path& to,
                                      const std::vector<std::string>& files, Log& log);

}  // namespace vorandel
