/*
 * Collects the languages the game can offer from a folder of CODE.txt tables. File names come from
 * the index or a folder listing; each table is then parsed and checked, and a faulty one is logged
 * and left out without stopping the others. The game's own language is added if no table supplied
 * it, so the result is never empty.
 */
#include "platform/language_tables.h"

#include <algorithm>
#include <system_error>

#include "platform/assets.h"

namespace vorandel {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTableEnding = ".txt";

// The tables' file names: those the index names, else those the folder holds.
std::vector<std::string> TableFiles(const fs::path& folder, Log& log) {
  std::vector<std::string> files;
  std::string error;
  // A readable index settles the list, even an empty one; the folder is listed only when it cannot
  // be read.
  if (const auto index = ReadAssetFile(folder / kLanguageIndex, error)) {
    std::string_view text = *index;
    while (!text.empty()) {
      // Clamping to the size lets the last line lack its newline: for "fr.txt" alone, `end` is 6
      // and all 6 characters are removed, which ends the loop.
      const size_t end = std::min(text.find('\n'), text.size());
      std::string_view line = text.substr(0, end);
      text.remove_prefix(std::min(end + 1, text.size()));
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.empty()) files.emplace_back(line);
    }
    return files;
  }
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == kTableEnding) files.push_back(it->path().filename().string());
  // Only the game's own language is offered then, which needs no table: no error to show.
  if (ec)
    log.Write("no language tables in " + QuotedFile(folder) + ": it has no " +
              std::string(kLanguageIndex) + " and cannot be listed (" + ec.message() + ")");
  return files;
}

// What is wrong with the table of `code`, or nothing.
std::string Check(const fs::path& file, const std::string& code, const OwnLanguage& own,
                  Translations& texts) {
  // Fills `texts` as it checks, so the caller must drop the table when a reason comes back.
  std::string why;
  const auto table = ReadAssetFile(file, why);
  if (!table) return why;
  if (why = texts.Parse(*table); !why.empty()) return why;
  if (texts.Name().empty()) return "it gives no 'name: ' line, the language's own name";
  // Tested before the check for missing texts, because the own language's table has to be empty
  // apart from its name.
  if (code == own.code)
    return texts.Empty() ? "" : "the table of the game's own language holds only its name";
  if (texts.Empty()) return "it holds no texts";
  if (texts.TextLanguage() != own.code)
    return "its texts are in '" + texts.TextLanguage() + ":' where '" + own.code +
           ":', the game's own, was due";
  if (texts.Language() != code)
    return "its translations are in '" + texts.Language() + ":', not in '" + code +
           ":' as its file's name says";
  return {};
}

}  // namespace

std::vector<LanguageTable> FindLanguageTables(const fs::path& folder, const OwnLanguage& own,
                                              Log& log) {
  std::vector<LanguageTable> found;
  for (const std::string& name : TableFiles(folder, log)) {
    const fs::path file = folder / name;
    // The second test refuses a file named just ".txt", whose code would be empty.
    if (!name.ends_with(kTableEnding) || name.size() == kTableEnding.size()) {
      log.Error("language table " + QuotedFile(file) + " is not offered: not a CODE.txt file");
      continue;
    }
    LanguageTable table{name.substr(0, name.size() - kTableEnding.size()), {}, {}};
    // Only accepted tables are compared, so a refused one named twice is checked and logged twice.
    if (std::any_of(found.begin(), found.end(),
                    [&](const LanguageTable& t) { return t.code == table.code; }))
      continue;  // named twice in the index
    if (const std::string why = Check(file, table.code, own, table.texts); !why.empty()) {
      log.Error("language table " + QuotedFile(file) + " is not offered: " + why);
      continue;
    }
    table.name = table.texts.Name();
    found.push_back(std::move(table));
  }
  // Also covers an own-language table that was refused above; the name then comes from `own`.
  if (std::none_of(found.begin(), found.end(),
                   [&](const LanguageTable& t) { return t.code == own.code; }))
    found.push_back({own.code, own.name, {}});
  // The own language goes first, the rest by code: with own "en", the order is en, de, fr. This
  // also makes the result independent of the order in which the folder was listed.
  std::sort(found.begin(), found.end(), [&own](const LanguageTable& a, const LanguageTable& b) {
    return (a.code == own.code) != (b.code == own.code) ? a.code == own.code : a.code < b.code;
  });
  return found;
}

}  // namespace vorandel
