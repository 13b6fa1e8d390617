#include "platform/language_tables.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "text_files.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

const OwnLanguage kOwn{"en", "English"};

class LanguageTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorandel-strings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    log_.SetEcho(false);
    log_.SetCapture(true);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The codes and names offered.
  std::vector<std::string> Offered() {
    std::vector<std::string> offered;
    for (const LanguageTable& t : FindLanguageTables(folder_, kOwn, log_))
      offered.push_back(t.code + " " + t.name);
    return offered;
  }

  fs::path folder_;
  Log log_;
};

const char* const kFrench = "name: Français\nen: Play\nfr: Jouer\n";
const char* const kSpanish = "name: Español\nen: Play\nes: Jugar\n";

// The game's own language comes first, offered even without a table; the others by code.
TEST_F(LanguageTablesTest, TheGamesOwnLanguageFirstThenTheOthersByCode) {
  EXPECT_EQ(Offered(), std::vector<std::string>{"en English"}) << "an empty folder";
  WriteText(folder_ / "fr.txt", kFrench);
  WriteText(folder_ / "es.txt", kSpanish);
  EXPECT_EQ(Offered(), (std::vector<std::string>{"en English", "es Español", "fr Français"}));
  WriteText(folder_ / "en.txt", "name: English (UK)\n");
  EXPECT_EQ(Offered(), (std::vector<std::string>{"en English (UK)", "es Español", "fr Français"}));
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];

  // A table of the game's own language that holds texts is refused; the language is still offered.
  WriteText(folder_ / "en.txt", "name: English\nen: Play\nes: Jugar\n");
  EXPECT_EQ(Offered(), (std::vector<std::string>{"en English", "es Español", "fr Français"}));
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_NE(log_.Lines()[0].find("en.txt' is not offered: the table of the game's own language "
                                 "holds only its name"),
            std::string::npos)
      << log_.Lines()[0];
}

// Where the folder has an index (as the build writes it, for a phone's packaged assets that cannot
// be listed), the tables it names are the ones offered, each read as a listed one would be.
TEST_F(LanguageTablesTest, TheIndexNamesTheTables) {
  WriteText(folder_ / "es.txt", kSpanish);
  WriteText(folder_ / "fr.txt", kFrench);
  WriteText(folder_ / "de.txt", "name: Deutsch\nen: Play\nde: Spielen\n");
  WriteText(folder_ / std::string(kLanguageIndex), "fr.txt\r\nes.txt\n\nfr.txt\ngone.txt\nnotes\n");
  EXPECT_EQ(Offered(), (std::vector<std::string>{"en English", "es Español", "fr Français"}));
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_NE(log_.Lines()[0].find("gone.txt' is not offered: "), std::string::npos)
      << log_.Lines()[0];
  EXPECT_NE(log_.Lines()[1].find("notes' is not offered: not a CODE.txt file"), std::string::npos)
      << log_.Lines()[1];
}

// The index the build writes names every table of the game's assets, and only those.
TEST_F(LanguageTablesTest, TheBuildsIndexNamesEveryShippedTable) {
  std::vector<std::string> shipped;
  for (const auto& entry :
       fs::directory_iterator(fs::path(VORANDEL_SOURCE_DIR) / "../assets/strings"))
    if (entry.path().extension() == ".txt") shipped.push_back(entry.path().filename().string());
  std::sort(shipped.begin(), shipped.end());
  std::string index;
  for (const std::string& name : shipped) index += name + "\n";
  const fs::path built =
      fs::path(VORANDEL_BINARY).parent_path() / "assets/strings" / std::string(kLanguageIndex);
  EXPECT_EQ(ReadText(built), index);
}

}  // namespace
}  // namespace vorandel
