// A saved game read at start-up: numbers the game could not have written are refused before any
// is taken as an int, where a cast would wrap it or, out of range, be undefined.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "../platform/text_files.h"
#include "game_fixture.h"
#include "scene/saved_game.h"

namespace vorandel {
namespace {

using nlohmann::json;

class SavedGameReadingTest : public GameFixture {};

TEST_F(SavedGameReadingTest, NumbersThatAreNoIntsAreRefused) {
  Start(4);
  const json kept = SavedGame::instance->Capture();
  ASSERT_FALSE(kept.is_null());
  UiManager::instance->BackToMenu();
  const json older =
      json::parse(ReadText(std::filesystem::path(VORANDEL_TEST_DATA) / "game-v1.save"));
  const std::filesystem::path file = engine->Settings().File().parent_path() / SavedGame::kFileName;

  const struct {
    const char* what;
    const json& good;
    const char* at;  // a JSON pointer; empty: the file as written
    json value;
    bool kept;
  } cases[] = {
      {"as written", kept, "", nullptr, true},
      {"a level that would wrap to 0", kept, "/players/0/level", 4294967296ULL, false},
      {"a last throw beyond an int", kept, "/players/1/last_throw/0", 11e9, false},
      {"a pop-up token below an int", kept, "/choice_token", -3000000000LL, false},
      {"a version with a fraction", kept, "/version", 1.5, false},
      {"an older game as written", older, "", nullptr, true},
      {"an older game's die beyond an int", older, "/dice/0", 11e9, false},
      {"an older game's seat that would wrap to 0", older, "/players/0/seat", 4294967296ULL, false},
      {"an older game's turn with a fraction", older, "/turn", 0.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json written = c.good;
    if (*c.at) written[json::json_pointer(c.at)] = c.value;
    std::ofstream(file) << written.dump() << '\n';
    SavedGame::instance->KeepIn(file);
    EXPECT_EQ(SavedGame::instance->HasSave(), c.kept);
    if (c.kept) {
      EXPECT_TRUE(SavedGame::instance->Continue());
      UiManager::instance->BackToMenu();
    }
  }
}

// A name in the file is held to what the set-up panel's field takes typed: control characters
// (a NUL, a BEL, a line break) are left out and a name is cut to 14 characters, each a whole
// cluster; a name with nothing left takes the panel's name for an empty field. The game plays.
TEST_F(SavedGameReadingTest, NamesAreHeldToWhatTypingTakes) {
  const std::string accent = "e\xcc\x81";  // e and a combining acute: one character
  std::string accents;
  for (int i = 0; i < 20; ++i) accents += accent;
  const struct {
    std::string written, shown;
  } cases[] = {
      {"Zo\xc3\xab", "Zo\xc3\xab"},
      {std::string("A\0B\aC\nD", 7), "ABCD"},
      {std::string(58000, 'x'), std::string(14, 'x')},
      {accents, accents.substr(0, 14 * accent.size())},
      {"\x7f\xc2\x85\t", "Player 2"},
  };
  Start(4);
  json kept = SavedGame::instance->Capture();
  UiManager::instance->BackToMenu();
  const std::filesystem::path file = engine->Settings().File().parent_path() / SavedGame::kFileName;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    kept["players"][1]["name"] = c.written;
    WriteText(file, kept.dump() + "\n");
    SavedGame::instance->KeepIn(file);
    ASSERT_TRUE(SavedGame::instance->Continue());
    EXPECT_EQ(Player(1).playerName, c.shown);
    EXPECT_EQ(SavedGame::instance->Capture()["players"][1]["name"], c.shown);
    EXPECT_EQ(Player(0).playerName, "Player 1") << "the others as they were";
    UiManager::instance->BackToMenu();
  }
}

// A file that cannot be continued, met at start after start, is set aside each time: the three
// newest copies stay, the older ones go, and nothing else in the folder is touched.
TEST_F(SavedGameReadingTest, OnlyTheNewestCopiesSetAsideAreKept) {
  const std::filesystem::path folder = engine->Settings().File().parent_path();
  const std::filesystem::path file = folder / SavedGame::kFileName;
  const std::set<std::string> others{"game.save.bad-x", "game.save.bad-2.txt",
                                     "game.save.bad-1234567890", "game.save.bad"};
  for (const std::string& name : others) WriteText(folder / name, "mine");
  for (int start = 1; start <= 6; ++start) {
    WriteText(file, "not a game, start " + std::to_string(start));
    SavedGame::instance->KeepIn(file);
    ASSERT_FALSE(std::filesystem::exists(file));
  }
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(SavedGame::kFileName))
      names.insert(entry.path().filename().string());
  std::set<std::string> expected = others;
  expected.insert({"game.save.bad-4", "game.save.bad-5", "game.save.bad-6"});
  EXPECT_EQ(names, expected);
  EXPECT_EQ(ReadText(folder / "game.save.bad-6"), "not a game, start 6");
  EXPECT_EQ(ReadText(folder / "game.save.bad-4"), "not a game, start 4");
}

}  // namespace
}  // namespace vorandel
