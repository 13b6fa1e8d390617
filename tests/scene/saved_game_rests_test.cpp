// A saved game continued where it rested: the same table, the same wait, the same game on from
// there; a table that cannot be read set aside with its reason; a game kept by the version
// before continued from its screen's fields.
#include <functional>
#include <nlohmann/json.hpp>

#include "../platform/text_files.h"
#include "app/simulator.h"
#include "game_fixture.h"
#include "scene/saved_game.h"

namespace vorandel {
namespace {

using nlohmann::json;

class SavedGameRestsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    // The events as they are played, beside what the scene does with them (the saves).
    std::function<void(const Event&)> scene = Game().onRulesEvent;
    Game().onRulesEvent = [this, scene](const Event& e) {
      const json line = TraceLine(e);
      events_.push_back(line.is_null() ? std::string(EventName(e.kind)) : line.dump());
      if (scene) scene(e);
    };
    SavedGame::instance->KeepIn(SaveFile());
  }
  std::filesystem::path SaveFile() const {
    return engine->Settings().File().parent_path() / SavedGame::kFileName;
  }
  // Records the events played from now on.
  void EventsFromNow() { events_.clear(); }
  // The game closed, and continued from `text` in its file as the next start finds it.
  bool ContinueFrom(const std::string& text) {
    UiManager::instance->BackToMenu();
    WriteText(SaveFile(), text);
    SavedGame::instance->KeepIn(SaveFile());
    return SavedGame::instance->Continue();
  }
  // The person to move moves the first token offered by the first value offered, as long as
  // tokens are offered (the pop-up's first value, when it is open).
  void Choose() {
    for (int moves = 0; moves < 4; ++moves) {
      if (!Game().choiceDiceInMove->ActiveSelf()) {
        int offered = 0;
        while (offered < kTokensPerPlayer && !Token(Turn(), offered).isEligibleToRoted) ++offered;
        if (offered == kTokensPerPlayer) return;
        TapToken(Turn(), offered);
      }
      if (Game().choiceDiceInMove->ActiveSelf()) TapPopUp(0);
      Settle();
    }
  }
  // The choices waiting are made, then the person to move throws a and b and makes its moves;
  // then the computer seats play.
  void PlayOn(int a, int b) {
    Choose();
    Throw(a, b);
    Settle();
    Choose();
  }
  // Player 0 brings a token out and moves it on, the three others cannot move, then player 0
  // throws 3 and 4, which that token may use either way: it is offered.
  void ToTokenOffered() {
    for (const auto& [a, b] : {std::pair{5, 1}, {1, 2}, {1, 2}, {1, 2}, {3, 4}}) {
      Throw(a, b);
      Settle();
    }
  }

  std::vector<std::string> events_;
};

// At each rest, and in the middle of a walk, the game continued from its file holds the very
// table it held, waits where that table waits, and plays on from there as the game that was not
// closed: the same events, to the same table.
TEST_F(SavedGameRestsTest, EachRestContinuesToTheSameTableAndTheSameEvents) {
  struct Case {
    const char* what;
    PlayerModeSelection mode;
    std::function<void()> reach;  // the game to its rest; the file is written there
    bool midWalk;                 // saved at once, while the screen still plays events
  };
  const std::vector<Case> cases{
      {"a person's throw", PlayerModeSelection::local,
       [&] {
         Throw(5, 3);
         Settle();
       },
       false},
      {"a token offered", PlayerModeSelection::local, [&] { ToTokenOffered(); }, false},
      {"the two-value pop-up", PlayerModeSelection::local,
       [&] {
         ToTokenOffered();
         TapToken(0, 0);
         engine->Step();  // the pop-up is kept once the tap is done
       },
       false},
      {"in the middle of a walk", PlayerModeSelection::local,
       [&] {
         Script(5, 6);  // out, then six steps at once; the turn passes
         TapOn(Game().DiceObject(Turn()));
         engine->RunUntil([&] { return Token(0, 0).tokenLocalIndex >= 2; }, 10);
         EXPECT_NE(Game().TableAsShown(), Game().table) << "the screen is behind the table";
       },
       true},
      {"a computer about to choose", PlayerModeSelection::cpu,
       [&] {
         Place(1, 0, 10);
         Place(1, 1, 20);
         Throw(1, 2);  // the person's: no move
         Script(3, 4);
         engine->RunUntil([&] { return Turn() == 1 && WaitsFor(Game().table) == Awaiting::Choice; },
                          10);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.mode == PlayerModeSelection::cpu ? 2 : 4, c.mode);
    c.reach();
    if (c.midWalk) {
      ASSERT_TRUE(Game().Presenting());
      SavedGame::instance->SaveNow();
    }
    const std::string kept = ReadText(SaveFile()), table = ToText(Game().table);
    const bool popUp = Game().choiceDiceInMove->ActiveSelf();

    // The game played on as it was.
    Settle();
    const std::string rested = ToText(Game().table);
    EventsFromNow();
    PlayOn(6, 6);
    PlayOn(5, 2);
    const std::vector<std::string> played = events_;
    EXPECT_GE(played.size(), 4u);
    const std::string end = ToText(Game().table);

    ASSERT_TRUE(ContinueFrom(kept));
    EXPECT_EQ(ToText(Game().table), table);
    Settle();
    EXPECT_EQ(Game().choiceDiceInMove->ActiveSelf(), popUp);
    EXPECT_EQ(ToText(Game().table), rested);
    EXPECT_EQ(Turn(), Game().table.turn);
    ExpectInvariants();
    EventsFromNow();
    PlayOn(6, 6);
    PlayOn(5, 2);
    EXPECT_EQ(events_, played);
    EXPECT_EQ(ToText(Game().table), end);
    UiManager::instance->BackToMenu();
  }
}

// A file whose table does not read, or reads but cannot be played on here, is set aside, and
// the log says why.
TEST_F(SavedGameRestsTest, ATableThatCannotBePlayedIsSetAsideWithItsReason) {
  Start(4);
  Throw(5, 1);
  Settle();
  const json kept = SavedGame::instance->Capture();
  UiManager::instance->BackToMenu();
  const auto withLine = [&](const std::string& key, const std::string& line) {
    json changed = kept;
    json lines = json::array();
    for (const json& l : kept["table"])
      if (!l.get<std::string>().starts_with(key + " ") && l != key) {
        lines.push_back(l);
      } else if (!line.empty()) {
        lines.push_back(line);
      }
    changed["table"] = lines;
    return changed;
  };
  json otherWait = kept;
  otherWait["rest"] = "tokens";
  const struct {
    const char* what;
    json file;
    const char* why;
  } cases[] = {
      {"a word for a number", withLine("tokens0", "tokens0 1 x -1 -1"),
       "its table does not read: line 6: x is not a number"},
      {"a line missing", withLine("turn", ""), "its table does not read: turn is missing"},
      {"a newer table", withLine("vorandel-table", "vorandel-table 9"),
       "its table does not read: table text version 9 is not 1"},
      {"three tokens on a cell", withLine("tokens0", "tokens0 1 1 1 -1"),
       "its table does not read: player 0 has 3 on a cell"},
      {"other rules", withLine("rules", "rules 5 20 10 3 4 0"),
       "it is played by other rules than this game's"},
      {"a wait its table does not wait at", otherWait,
       "where it waited is not where its table waits"},
      {"a seat's colour the board does not give it", withLine("colours", "colours 1 0 2 3"),
       "its colours do not match its seats"},
  };
  engine->GetLog().SetCapture(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path()))
      if (entry.path().filename().string().starts_with(SavedGame::kFileName))
        std::filesystem::remove(entry.path());
    const std::string text = c.file.dump() + "\n";
    WriteText(SaveFile(), text);
    SavedGame::instance->KeepIn(SaveFile());
    if (SavedGame::instance->HasSave()) {
      EXPECT_FALSE(SavedGame::instance->Continue());
    }
    EXPECT_FALSE(SavedGame::instance->HasSave());
    EXPECT_FALSE(UiManager::instance->gamePlay->ActiveSelf()) << "no half-laid board";
    EXPECT_EQ(ReadText(SaveFile().string() + ".bad-1"), text);
    const std::vector<std::string>& lines = engine->GetLog().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(std::string("cannot be continued: ") + c.why + ";") != std::string::npos;
    })) << testing::PrintToString(lines);
  }
}

// The files a game of the version before kept (tests/data): the table is built from the fields
// its screen showed, the names, level and wait come as they were, and kept again the game is
// written in this version's form, which continues to the same table.
TEST_F(SavedGameRestsTest, AGameKeptByTheVersionBeforeContinuesFromItsFields) {
  const std::string rules = "vorandel-table 1\nrules 5 20 10 3 4 1\n";
  const struct {
    const char* file;
    std::string table;
    std::vector<std::string> names;
    ComputerLevel level;
    bool popUp;
  } cases[] = {
      {"game-v1.save",
       rules + "players 4\nseats 0 1 2 3\ncolours 0 1 2 3\ntokens0 11 0 -1 -1\ntokens1 15 12 0 0\n"
               "tokens2 16 15 40 16\ntokens3 71 32 12 13\nfinished 0 0 0 0\nwalls 17 50\nstore\n"
               "dice 2 3\nturn 0\ndoubles 0\nrepeat 0\nbroken-wall -1\nwinners\n",
       {"Player", "Computer 1", "Computer 2", "Computer 3"},
       ComputerLevel::Normal,
       false},
      {"game-v1-two-values.save",
       rules + "players 3\nseats 0 1 2\ncolours 0 1 2\ntokens0 1 -1 -1 -1\ntokens1 -1 -1 -1 -1\n"
               "tokens2 6 -1 -1 -1\nfinished 0 0 0\nwalls\nstore 3 4\ndice 3 4\nturn 0\n"
               "doubles 0\nrepeat 0\nbroken-wall -1\nwinners\n",
       {"Home", "Player 2", "Computer 2"},
       ComputerLevel::Easy,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(ContinueFrom(ReadText(std::filesystem::path(VORANDEL_TEST_DATA) / c.file)));
    Settle();
    EXPECT_EQ(ToText(Game().table), c.table);
    for (size_t p = 0; p < c.names.size(); ++p)
      EXPECT_EQ(Player(static_cast<int>(p)).playerName, c.names[p]);
    if (UiManager::instance->myMode == PlayerModeSelection::cpu) {
      EXPECT_EQ(ComputerMode::instince->level, c.level);
    }
    EXPECT_EQ(Game().choiceDiceInMove->ActiveSelf(), c.popUp);
    ExpectInvariants();
    const json kept = SavedGame::instance->Capture();
    EXPECT_EQ(kept["version"], 2);
    ASSERT_TRUE(ContinueFrom(kept.dump() + "\n"));
    Settle();
    EXPECT_EQ(ToText(Game().table), c.table);
    EXPECT_EQ(SavedGame::instance->Capture(), kept);
    UiManager::instance->BackToMenu();
  }
}

}  // namespace
}  // namespace vorandel
