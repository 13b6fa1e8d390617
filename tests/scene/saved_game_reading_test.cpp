// A saved game read at start-up: numbers the game could not have written are refused before any
// is taken as an int, where a cast would wrap it or, out of range, be undefined.
#include <fstream>
#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "scene/saved_game.h"

namespace vorandel {
namespace {

using nlohmann::json;

class SavedGameReadingTest : public GameFixture {};

TEST_F(SavedGameReadingTest, NumbersThatAreNoIntsAreRefused) {
  Start(4);
  const json good = SavedGame::instance->Capture();
  ASSERT_FALSE(good.is_null());
  UiManager::instance->BackToMenu();
  const std::filesystem::path file = engine->Settings().File().parent_path() / SavedGame::kFileName;

  const struct {
    const char* what;
    const char* at;  // a JSON pointer; empty: the file as written
    json value;
    bool kept;
  } cases[] = {
      {"as written", "", nullptr, true},
      {"a die beyond an int", "/dice/0", 11e9, false},
      {"a die below an int", "/dice/1", -3000000000LL, false},
      {"a seat that would wrap to 0", "/players/0/seat", 4294967296ULL, false},
      {"a turn with a fraction", "/turn", 0.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json kept = good;
    if (*c.at) kept[json::json_pointer(c.at)] = c.value;
    std::ofstream(file) << kept.dump() << '\n';
    SavedGame::instance->KeepIn(file);
    EXPECT_EQ(SavedGame::instance->HasSave(), c.kept);
    if (c.kept) {
      EXPECT_TRUE(SavedGame::instance->Continue());
      UiManager::instance->BackToMenu();
    }
  }
}

}  // namespace
}  // namespace vorandel
