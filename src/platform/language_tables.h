#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/translations.h"

namespace vorandel {

// A language the game offers: the code its table's file is named after ("es" for es.txt), the
// name the table gives it, and its texts (none for the language the game is written in).
struct LanguageTable {
  std::string code;
  std::string name;
  Translations texts;
};

// The language of the game's own texts: its code, and the name it is offered under when its
// table (which names it and holds no texts) is missing, so that it can always be chosen.
struct OwnLanguage {
  std::string code;
  std::string name;
};

// The file that names the tables of a folder, one file name a line, written when the game is
// built: packaged assets (a phone's) cannot be listed. A folder without it is listed.
inline constexpr std::string_view kLanguageIndex = "index.list";

// The languages whose tables lie in `folder`, each CODE.txt read whole: the game's own language
// first, the others by code. A table that cannot be read, gives no name, is not in the file's
// language or does not read whole is not offered, and the log says which file and why (with the
// line); the others are offered all the same.
std::vector<LanguageTable> FindLanguageTables(const std::filesystem::path& folder,
                                              const OwnLanguage& own, Log& log);

}  // namespace vorandel
