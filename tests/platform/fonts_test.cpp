// Which font files the game draws with, found in its asset folder and nowhere else, and that the
// fonts the build ships draw what players write.
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/log.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

class FontFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vorandel-fonts-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Finding only asks whether a file reads, so any bytes stand for a font here.
  fs::path Put(const fs::path& file, const std::string& bytes = "font") {
    fs::create_directories((dir_ / file).parent_path());
    std::ofstream(dir_ / file) << bytes;
    return dir_ / file;
  }

  fs::path dir_;
};

TEST_F(FontFilesTest, AreFoundInTheAssetFolderAndNowhereElse) {
  const fs::path fonts = dir_ / "assets" / "fonts";
  struct Case {
    const char* what;
    std::vector<const char*> files;  // under assets/fonts/
    fs::path preferred;
    fs::path regular, bold;
    std::vector<fs::path> fallbacks;
  };
  const Case cases[] = {
      {"everything shipped",
       {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Symbola_hint.ttf", "DroidSansFallbackFull.ttf"},
       {},
       fonts / "DejaVuSans.ttf",
       fonts / "DejaVuSans-Bold.ttf",
       {fonts / "DroidSansFallbackFull.ttf", fonts / "Symbola_hint.ttf"}},
      {"the full Symbola before its subset",
       {"DejaVuSans.ttf", "Symbola-Symbols.ttf", "Symbola_hint.ttf"},
       {},
       fonts / "DejaVuSans.ttf",
       fonts / "DejaVuSans.ttf",
       {fonts / "Symbola_hint.ttf"}},
      {"the Symbola subset alone, as a browser build ships it",
       {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Symbola-Symbols.ttf"},
       {},
       fonts / "DejaVuSans.ttf",
       fonts / "DejaVuSans-Bold.ttf",
       {fonts / "Symbola-Symbols.ttf"}},
      // Debian's fonts are on this machine, but the game does not look there.
      {"an empty folder", {}, {}, {}, {}, {}},
      {"the given font, its bold beside it",
       {"DejaVuSans.ttf", "DroidSansFallbackFull.ttf"},
       dir_ / "mine" / "Mine.ttf",
       dir_ / "mine" / "Mine.ttf",
       dir_ / "mine" / "Mine-Bold.ttf",
       {fonts / "DroidSansFallbackFull.ttf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    for (const char* name : c.files) Put(fonts / name);
    if (!c.preferred.empty()) {
      Put(c.preferred);
      Put(dir_ / "mine" / "Mine-Bold.ttf");
    }
    const FontFiles found = FontFiles::Find(c.preferred, dir_ / "assets");
    EXPECT_EQ(found.regular, c.regular);
    EXPECT_EQ(found.bold, c.bold);
    EXPECT_EQ(found.fallbacks, c.fallbacks);
  }
}

TEST_F(FontFilesTest, AFileThatDoesNotReadIsNotFound) {
  const fs::path fonts = dir_ / "assets" / "fonts";
  fs::create_directories(fonts / "DejaVuSans.ttf");  // a folder
  Put(fonts / "DroidSansFallbackFull.ttf", "");      // empty
  Put(fonts / "DejaVuSans-Bold.ttf");
  const FontFiles found = FontFiles::Find({}, dir_ / "assets");
  EXPECT_EQ(found.regular, fs::path());
  EXPECT_TRUE(found.fallbacks.empty());
  // A given font that is missing leaves the default to draw.
  fs::remove(fonts / "DejaVuSans.ttf");
  Put(fonts / "DejaVuSans.ttf");
  EXPECT_EQ(FontFiles::Find(dir_ / "missing.ttf", dir_ / "assets").regular,
            fonts / "DejaVuSans.ttf");
}

// The build cuts DejaVu Sans down to what players write; each range kept draws with it, not
// with a fallback nor as a box.
TEST(ShippedFontTest, DrawsLatinGreekCyrillicAndTheGamesSymbols) {
  FontFiles files = FontFiles::Find({}, DefaultAssetFolder());
  ASSERT_EQ(files.regular, DefaultAssetFolder() / "fonts" / "DejaVuSans.ttf");
  ASSERT_EQ(files.bold, DefaultAssetFolder() / "fonts" / "DejaVuSans-Bold.ttf");
  files.fallbacks.clear();
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  Fonts fonts(files, log);
  const char* const samples[] = {
      // Latin-1, Extended-A and -B
      "Ana Zoë Jürgen Çağrı Łucja Ærøskøbing Dvořák Đorđe Ștefan",
      // Extended Additional; combining diacritics
      "Nguyễn Thị Ḥasan ẞ a\u0301 n\u0303",
      // Greek, Cyrillic
      "Ελένη Ωμέγα Иван Жанна Ґанна Ҷамшед",
      // punctuation, currency, letterlike symbols, arrows, mathematical signs
      "… – — “” ‘’ • € £ ¥ ₹ ₽ ™ № ← → ↑ ↓ − ≤ ≥",
  };
  for (const char* sample : samples) {
    EXPECT_GT(fonts.LineWidth(sample, 16, false), 0) << sample;
    EXPECT_GT(fonts.LineWidth(sample, 16, true), 0) << sample;
  }
  EXPECT_FALSE(log.Contains("no font draws")) << log.Lines().front();
  EXPECT_FALSE(log.Contains("cannot open"));
}

}  // namespace
}  // namespace vorandel
