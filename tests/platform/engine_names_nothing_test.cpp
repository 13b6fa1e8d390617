// The engine is a library for any game of this kind: not a word of its sources may name this
// game, its modules or its texts. The modules and texts are read from the layers above it, so a
// new class or message up there is covered without touching this test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vorandel {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = VORANDEL_SOURCE_DIR;
const char* const kGameLayers[] = {"board", "rules", "services", "shell", "scene", "app"};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> SourcesOf(const std::string& layer) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSources / layer))
    if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp")
      files.push_back(entry.path());
  return files;
}

// The classes the game's layers define (not the ones they only declare), those with names of two
// words or more: a one-word name (Kind, Options) is no module of the game.
std::set<std::string> GameModules() {
  const std::regex definition(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{])");
  const std::regex twoWords(R"([A-Z][a-z0-9]+[A-Z_]\w*)");
  std::set<std::string> names;
  for (const char* layer : kGameLayers)
    for (const fs::path& file : SourcesOf(layer)) {
      const std::string text = Read(file);
      for (std::sregex_iterator m(text.begin(), text.end(), definition), end; m != end; ++m)
        if (std::regex_match((*m)[1].str(), twoWords)) names.insert((*m)[1]);
    }
  return names;
}

// The game's own texts: every string literal in its layers that reads as words for a player,
// a capital first and two words or more ("Leave this game?"), not markup or a format.
std::set<std::string> GameTexts() {
  const std::regex literal(R"re("([A-Z][\w,.!?' -]* [\w,.!?' -]+)")re");
  std::set<std::string> texts;
  for (const char* layer : kGameLayers)
    for (const fs::path& file : SourcesOf(layer)) {
      const std::string text = Read(file);
      for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
        texts.insert((*m)[1]);
    }
  return texts;
}

TEST(EngineTest, NamesNothingOfTheGame) {
  const std::set<std::string> modules = GameModules();
  const std::set<std::string> texts = GameTexts();
  ASSERT_GT(modules.size(), 30u) << "the game's classes were not found under " << kSources;
  ASSERT_GT(texts.size(), 30u) << "the game's texts were not found under " << kSources;
  // The game's name outside the namespace every layer shares, and the words of its board.
  const std::regex words(
      R"(\b(vorandel|parch[ií]s|ludo|tokens?|dice|seats?|nests?|board|walls?|winners?|coins?|ads?|admob|interstitial|rewarded)\b)",
      std::regex::icase);
  const std::regex shared(R"(namespace vorandel)");

  size_t files = 0;
  for (const fs::path& file : SourcesOf("platform")) {
    ++files;
    const std::string text = Read(file);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      const std::string where = file.filename().string() + ":" + std::to_string(number) + ": ";
      std::smatch m;
      const std::string unshared = std::regex_replace(line, shared, "");
      if (std::regex_search(unshared, m, words))
        ADD_FAILURE() << where << "names \"" << m[1] << "\"";
      for (const std::string& name : modules)
        if (std::regex_search(line, std::regex("\\b" + name + "\\b")))
          ADD_FAILURE() << where << "names the game's " << name;
    }
    for (const std::string& t : texts)
      if (text.find(t) != std::string::npos)
        ADD_FAILURE() << file.filename() << " holds the game's text \"" << t << "\"";
  }
  EXPECT_GT(files, 20u);
}

}  // namespace
}  // namespace vorandel
