// Whole sessions as a player has them: scripts of taps, typing, back keys and waits run by the
// real program, checked on the state it dumps at the end.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../app/program_runner.h"

namespace vorandel {
namespace {

using nlohmann::json;

// Each test builds a script as one string, one command a line, hands it to Run and checks the JSON
// that comes back. Run starts a new process, so nothing carries over between two runs in memory;
// what a later run remembers comes from the settings file that runs of the same test share. Tests
// that need a state from the middle of a script put a dump-state line there and read it from
// last_.out, since Run returns the final dump. The fixtures differ in the settings they start
// from: NoAdsSessionTest writes ads=0, SessionTest leaves them to the test.
constexpr const char* kMenu = "Canvas/Main_Menu/";
// Both prefixes are plain C strings and two of those cannot be added, which is why scripts wrap
// one operand in std::string before joining.
constexpr const char* kGameCanvas = "Game_Play/Game_Play_Canvas/";
// Compared as part of the whole clipboard text in the share test, so it has to match the game's
// own link character for character.
const std::string kStoreUrl =
    "https://play.google.com/store/apps/details?id=games.vorandel.parchis";

// Holds the run helper and the readers of the dumped state. The readers index the JSON directly,
// so a test checks is_null() before it uses them.
class SessionTest : public ProgramRunner {
 protected:
  // Runs `script` headless and gives the state dumped after it (null when the run failed).
  json Run(const std::string& script, const std::string& extra = "") {
    // The fixed seed makes the unscripted dice repeat from run to run. The script goes to a file
    // whose path is put in single quotes for the shell, and `extra` is added unquoted, so it can
    // hold several options.
    last_ = Vorandel("--headless --seed 5 --dump-state --script '" +
                     Write("script.txt", script).string() + "' " + extra);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method must return
    // one. The null result tells the caller to stop.
    EXPECT_EQ(last_.code, 0) << last_.err << "\nscript:\n" << script;
    if (last_.code != 0) return nullptr;
    // The dump at the end is the last line; a script's own dump-state lines come before it.
    const size_t end = last_.out.find_last_not_of('\n');
    // Searches back from the last character that is not a line break, so the final one is not
    // taken for a separator. For "A\nB\n", end is 2 and start is 1, and "B\n" is parsed. With a
    // single line rfind finds nothing and parsing begins at 0. Empty output makes json::parse
    // throw.
    const size_t start = last_.out.rfind('\n', end);
    return json::parse(last_.out.substr(start == std::string::npos ? 0 : start + 1));
  }
  // Matches whole panel names, so "Game_Play" is not found through a longer name. The state must
  // have "panels": operator[] on a const json does not add a missing key.
  static bool Shows(const json& state, const std::string& panel) {
    for (const auto& p : state["panels"])
      if (p == panel) return true;
    return false;
  }
  // Keeps the order of the dump, so comparing with a list checks the order of the players as well
  // as their names.
  static std::vector<std::string> Names(const json& state) {
    std::vector<std::string> names;
    for (const auto& p : state["players"]) names.push_back(p["name"]);
    return names;
  }
  // Reads one integer property per player, in the same order as Names, so entry k of both belongs
  // to the same player.
  static std::vector<int> Field(const json& state, const char* key) {
    std::vector<int> values;
    for (const auto& p : state["players"]) values.push_back(p[key]);
    return values;
  }
  // Outcome of the latest Run, replaced by the next one. Tests read its err for warnings and its
  // out for dumps made during the script.
  Outcome last_;
};

// Most sessions are about the menus, not about ads.
class NoAdsSessionTest : public SessionTest {
 protected:
  // With ads on, starting a game raises the interstitial card, and the first back key would close
  // that card instead of reaching the game. The back key counts in these tests rely on ads=0.
  void SetUp() override {
    SessionTest::SetUp();
    WriteSettings("ads=0\n");
  }
};

// Rows ONE to FOUR belong to seats 0 to 3. Two players sit opposite each other on seats 0 and 2,
// so their rows are ONE and THREE. Placeholders are numbered by player and not by seat: the one on
// seat 2 is "Player 2".
TEST_F(NoAdsSessionTest, LocalGamesTakeTheTypedNamesOrThePlaceholders) {
  struct Case {
    const char* count;  // the count button, or null for none
    std::vector<std::string> rows;
    std::vector<std::string> typed;
    std::vector<std::string> names;
    std::vector<int> seats;
  } cases[] = {
      {nullptr, {"ONE", "THREE"}, {"Ana", "Bo"}, {"Ana", "Bo"}, {0, 2}},
      {"Three", {"ONE", "TWO", "THREE"}, {"Ana", "Bo", "Cy"}, {"Ana", "Bo", "Cy"}, {0, 1, 2}},
      {"Four",
       {"ONE", "TWO", "THREE", "FOUR"},
       {"Ana", "Bo", "Cy", "Dee"},
       {"Ana", "Bo", "Cy", "Dee"},
       {0, 1, 2, 3}},
      {"Four", {}, {}, {"Player 1", "Player 2", "Player 3", "Player 4"}, {0, 1, 2, 3}},
      {"Two", {}, {}, {"Player 1", "Player 2"}, {0, 2}},
  };
  // A new process per case, so names typed in one case cannot show up in the next.
  for (const Case& c : cases) {
    std::string script = std::string("tap ") + kMenu + "Local\n";
    // Without a count tap the set-up screen's default applies, which the first case expects to be
    // two players.
    if (c.count) script += std::string("tap Canvas/Local_Mode/") + c.count + "\n";
    // rows and typed run in parallel and must have equal length. The tap selects the field that
    // the following type line fills.
    for (size_t k = 0; k < c.rows.size(); ++k)
      script +=
          "tap Canvas/Local_Mode/InPutFild/" + c.rows[k] + "/InputField\ntype " + c.typed[k] + "\n";
    script += "tap Canvas/Local_Mode/Start\n";
    const json state = Run(script);
    ASSERT_FALSE(state.is_null());
    EXPECT_EQ(state["mode"], "local");
    EXPECT_EQ(Names(state), c.names) << script;
    EXPECT_EQ(Field(state, "seat"), c.seats) << script;
    EXPECT_TRUE(Shows(state, "Game_Play"));
    EXPECT_FALSE(Shows(state, "Local_Mode"));
    EXPECT_EQ(state["turn_index"], 0);
  }
}

// The 20 characters of "Maximiliana Rosalind" are cut to 14: eleven letters, the space and "Ro".
// "Bo" goes into row TWO while three players are chosen; after the change to two, the second
// player reads row THREE, which is empty, and gets the placeholder.
TEST_F(NoAdsSessionTest, NamesAreCutToTheFieldsLimitAndRowTwoIsUnusedInATwoPlayerGame) {
  const json state =
      Run(std::string("tap ") + kMenu + "Local\n" +
          "tap Canvas/Local_Mode/Three\n"
          "tap Canvas/Local_Mode/InPutFild/TWO/InputField\ntype Bo\n"
          "tap Canvas/Local_Mode/InPutFild/ONE/InputField\ntype Maximiliana Rosalind\n"
          "tap Canvas/Local_Mode/Two\n"
          "tap Canvas/Local_Mode/Start\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_EQ(Names(state), (std::vector<std::string>{"Maximiliana Ro", "Player 2"}));
}

// The person sits on seat 0 and the other colours follow by seat: colour = (chosen + seat) mod 4,
// counting Color_1 as 0. Color_2 with two players gives 1 and (1 + 2) = 3; Color_3 with four gives
// 2, 3, 0, 1. The board turns by -90 degrees per step, so Color_3 gives -180. A lone computer has
// no number in its name.
TEST_F(NoAdsSessionTest, ComputerGamesSeatThePersonInTheChosenColour) {
  struct Case {
    const char* seats;
    const char* colourButton;
    std::vector<std::string> names;
    std::vector<int> seatList, colours;
    float rotation;
  } cases[] = {
      {"Two", "Color_2", {"Player", "Computer"}, {0, 2}, {1, 3}, -90},
      {"Four",
       "Color_3",
       {"Player", "Computer 1", "Computer 2", "Computer 3"},
       {0, 1, 2, 3},
       {2, 3, 0, 1},
       -180},
      {"Four",
       "Color_1",
       {"Player", "Computer 1", "Computer 2", "Computer 3"},
       {0, 1, 2, 3},
       {0, 1, 2, 3},
       0},
  };
  for (const Case& c : cases) {
    const std::string script =
        std::string("tap ") + kMenu + "Computer\n" + "tap Canvas/Computer_Mode/" + c.colourButton +
        "\ntap Canvas/Computer_Mode/" + c.seats + "\ntap Canvas/Computer_Mode/Start\n";
    const json state = Run(script);
    ASSERT_FALSE(state.is_null());
    EXPECT_EQ(state["mode"], "cpu");
    EXPECT_EQ(Names(state), c.names) << script;
    EXPECT_EQ(Field(state, "seat"), c.seatList) << script;
    EXPECT_EQ(Field(state, "colour"), c.colours) << script;
    EXPECT_FLOAT_EQ(state["board_rotation"].get<float>(), c.rotation) << script;
  }
}

// The person never leaves the nest (1 and 2 every throw), so three computers race to the end;
// each round waits long enough for all their turns.
TEST_F(NoAdsSessionTest, AGamePlayedToTheWinnerListAndLeftWithHome) {
  // The rounds tap by coordinates because a tap by path is refused once the winner list covers the
  // dice, and the rounds left over after the game's end would then fail.
  std::string script = std::string("tap ") + kMenu + "Computer\ntap Canvas/Computer_Mode/Four\n" +
                       "tap Canvas/Computer_Mode/Start\n";
  // Seat 0's dice, on the 720 x 1280 screen; a tap there after the game lands on the list.
  for (int round = 0; round < 400; ++round) script += "dice 1 2\ntap-at 181 1158\nwait 120\n";
  // Records the winner list before Home clears the game; the dump Run returns is taken after that.
  script += "dump-state\n";
  script += std::string("tap ") + kGameCanvas + "Winner_Panel/Home\n";
  const json after = Run(script);
  ASSERT_FALSE(after.is_null());
  // The script's own dump is the first line of the output.
  const json over = json::parse(last_.out.substr(0, last_.out.find('\n')));
  // The three computers fill the list and the game ends with the person still unfinished, hence
  // is_win false for player 0.
  EXPECT_EQ(over["winners"].size(), 3u);
  EXPECT_TRUE(Shows(over, "Winner_Panel"));
  EXPECT_EQ(over["players"][0]["is_win"], false);

  EXPECT_TRUE(Shows(after, "Main_Menu"));
  EXPECT_FALSE(Shows(after, "Game_Play"));
  EXPECT_FALSE(Shows(after, "Winner_Panel"));
  EXPECT_TRUE(after["players"].empty());
  EXPECT_FLOAT_EQ(after["board_rotation"].get<float>(), 0);
}

// The script leaves at 1.5 s, before the computer's throw is due, then waits 10 s so that the due
// time passes on the menu. A throw that outlived the game would show up as stored dice or a
// changed turn; -1 is the turn index with no game.
TEST_F(NoAdsSessionTest, LeavingWithTheBackKeyWhileAComputerThrowIsPending) {
  const json state = Run(
      std::string("tap ") + kMenu + "Computer\ntap Canvas/Computer_Mode/Start\n" +
      "dice 1 2\ntap Game_Play/Player_0/Dices\nwait 1.5\n"  // the computer's throw is due at 2.2 s
      "back\ntap Canvas/Ask_For_Confirmation/Card/Yes\nwait 10\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_TRUE(Shows(state, "Main_Menu"));
  EXPECT_FALSE(Shows(state, "Game_Play"));
  EXPECT_FALSE(Shows(state, "Ask_For_Confirmation"));
  EXPECT_TRUE(state["players"].empty());
  EXPECT_TRUE(state["dice_store"].empty());
  EXPECT_EQ(state["turn_index"], -1);
}

// Most rows need one press to do one thing. The settings pop-out in a game is different: the same
// press closes it and opens the leave confirmation. On the main menu the quit panel toggles, so
// two presses leave it closed and three leave it open.
TEST_F(NoAdsSessionTest, EveryRowOfTheBackKey) {
  const std::string local = std::string("tap ") + kMenu + "Local\ntap Canvas/Local_Mode/Start\n";
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {"game with its leave confirmation",
       local + "back\nback\n",
       {"Game_Play"},
       {"Ask_For_Confirmation"}},
      {"game", local + "back\n", {"Game_Play", "Ask_For_Confirmation"}, {"Main_Menu"}},
      {"game with the settings pop-out",
       local + "tap " + kGameCanvas + "SettingButton\nwait 1\nback\n",
       {"Game_Play", "Ask_For_Confirmation"},
       {"Setting_Pop_Out"}},
      {"main menu with settings",
       std::string("tap ") + kMenu + "Setting\nwait 1\nback\n",
       {"Main_Menu"},
       {"Setting_Panel"}},
      {"main menu with the quit panel", "back\nback\n", {"Main_Menu"}, {"Quit_Panel"}},
      {"main menu with the question panel",
       std::string("tap ") + kMenu + "Question\nback\n",
       {"Main_Menu"},
       {"Question_Panel", "Quit_Panel"}},
      {"main menu", "back\n", {"Main_Menu", "Quit_Panel"}, {}},
      {"main menu, three times", "back\nback\nback\n", {"Main_Menu", "Quit_Panel"}, {}},
      {"local set-up",
       std::string("tap ") + kMenu + "Local\nback\n",
       {"Main_Menu"},
       {"Local_Mode"}},
      {"computer set-up",
       std::string("tap ") + kMenu + "Computer\nback\n",
       {"Main_Menu"},
       {"Computer_Mode"}},
      {"winner list", "", {}, {}},  // covered below with the game it needs
  };
  for (const Case& c : cases) {
    // The winner list row has no script; BackKeyOnTheWinnerListAsksBeforeLeaving plays the long
    // game it needs.
    if (c.script.empty()) continue;
    const json state = Run(c.script);
    ASSERT_FALSE(state.is_null()) << c.what;
    // EXPECT lets the remaining panels and rows be checked after a failure, and c.what tells which
    // row it was.
    for (const std::string& p : c.shown)
      EXPECT_TRUE(Shows(state, p)) << c.what << ": " << p << " in " << state["panels"];
    for (const std::string& p : c.hidden)
      EXPECT_FALSE(Shows(state, p)) << c.what << ": " << p << " in " << state["panels"];
  }
  // The game goes on under its confirmation, and is not reset by it.
  const json game = Run(local + "back\nback\n");
  // The table looks at panels alone; this checks that the default two players and the first turn
  // are still there after the confirmation was opened and closed.
  EXPECT_EQ(game["players"].size(), 2u);
  EXPECT_EQ(game["turn_index"], 0);
}

// The list must stay up beneath the confirmation, and Yes must still clear the game.
TEST_F(NoAdsSessionTest, BackKeyOnTheWinnerListAsksBeforeLeaving) {
  std::string script = std::string("tap ") + kMenu + "Computer\ntap Canvas/Computer_Mode/Four\n" +
                       "tap Canvas/Computer_Mode/Start\n";
  // 400 waits of 120 s make 48,000 s of script time, enough for the computers to finish; fewer
  // rounds could end before the list appears.
  for (int round = 0; round < 400; ++round) script += "dice 1 2\ntap-at 181 1158\nwait 120\n";
  // The dump comes between the back key and Yes, the one moment when both panels are up.
  script += "back\ndump-state\ntap Canvas/Ask_For_Confirmation/Card/Yes\n";
  const json after = Run(script);
  ASSERT_FALSE(after.is_null());
  const json asked = json::parse(last_.out.substr(0, last_.out.find('\n')));
  EXPECT_TRUE(Shows(asked, "Winner_Panel"));
  EXPECT_TRUE(Shows(asked, "Ask_For_Confirmation"));
  EXPECT_TRUE(Shows(after, "Main_Menu"));
  EXPECT_TRUE(after["players"].empty());
}

// Vibration is off by default, so the file starts it at 1; otherwise the final 0 would prove
// nothing about the tap. Music needs no such line, being on by default.
TEST_F(SessionTest, SoundAndVibrationSwitchedOffInTheGameStayOffAfterARestart) {
  WriteSettings("ads=0\nVibrate=1\n");
  const std::string popOut = std::string(kGameCanvas) + "Setting_Pop_Out/";
  // The wait gives the pop-out time to open before its buttons are tapped.
  const json first = Run(std::string("tap ") + kMenu + "Local\ntap Canvas/Local_Mode/Start\n" +
                         "tap " + kGameCanvas + "SettingButton\nwait 1\n" + "tap " + popOut +
                         "Music\ntap " + popOut + "Vibration\n" + "tap " + popOut + "Cencel\n");
  ASSERT_FALSE(first.is_null());
  EXPECT_EQ(first["settings"]["Music"], 0);
  EXPECT_EQ(first["settings"]["Vibrate"], 0);
  EXPECT_EQ(first["volume"], 0);
  EXPECT_FALSE(Shows(first, "Setting_Pop_Out"));

  // This script touches no setting, so zeros here can only have been read from what the first run
  // saved.
  const json again = Run("wait 1\n");
  ASSERT_FALSE(again.is_null());
  EXPECT_EQ(again["settings"]["Music"], 0);
  EXPECT_EQ(again["settings"]["Vibrate"], 0);
  EXPECT_EQ(again["volume"], 0);
}

// Runs with no settings file at all, so these are the built-in defaults, and reading them must not
// create the file.
TEST_F(SessionTest, TheFirstRunHasVibrationOffAndSoundOn) {
  const json state = Run("wait 1\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_EQ(state["settings"]["Vibrate"], 0);
  EXPECT_EQ(state["settings"]["Music"], 1);
  EXPECT_EQ(state["volume"], 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "settings.txt"))
      << "nothing was changed, so nothing was written";
}

TEST_F(SessionTest, AStartKeepsEverySettingThatReadsAndChangesNothingOnDisk) {
  const std::string flawed = "vorandel-settings 1\nMusic=0\ncoins=750";  // no final line break
  // Written whole, header included, because the test compares the file byte for byte afterwards.
  Write("settings.txt", flawed);
  json state = Run("wait 1\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_EQ(state["settings"]["Music"], 0);
  EXPECT_EQ(state["settings"]["coins"], 750);
  EXPECT_EQ(state["volume"], 0);
  EXPECT_EQ(Slurp(dir_ / "settings.txt"), flawed);
  // A missing final line break is accepted silently: coins is read as 750 and no warning mentions
  // the settings.
  EXPECT_EQ(last_.err.find("settings"), std::string::npos) << last_.err;

  const std::string damaged = "vorandel-settings 1\nMusic=0\ncoins=1.5\nads=0\n";
  Write("settings.txt", damaged);
  state = Run("wait 1\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_EQ(state["settings"]["Music"], 0);
  EXPECT_EQ(state["settings"]["coins"], 0);
  EXPECT_NE(last_.err.find("line 3 ('coins=1.5')"), std::string::npos) << last_.err;
  EXPECT_EQ(Slurp(dir_ / "settings.txt"), damaged);
  // The unreadable file is also copied to settings.txt.bad, and the original stays as it was.
  EXPECT_EQ(Slurp(dir_ / "settings.txt.bad"), damaged);
}

TEST_F(SessionTest, ShareputsTheTextOnTheClipboard) {
  const json state = Run(std::string("tap ") + kMenu + "Share\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_EQ(state["clipboard"], "Vorandel \n Download From " + kStoreUrl);
  EXPECT_TRUE(Shows(state, "Notice"));
}

// The reward comes when the video ends: after 1 s it is still playing and coins stay 40, after 10
// s they are 40 + 250 = 290. The second run starts a new video, it does not resume the first.
TEST_F(SessionTest, AWatchedVideoAdds250Coins) {
  WriteSettings("coins=40\n");
  json state = Run(std::string("tap ") + kMenu + "Watch_Video\nwait 1\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_TRUE(Shows(state, "Video"));
  EXPECT_EQ(state["settings"]["coins"], 40);
  state = Run(std::string("tap ") + kMenu + "Watch_Video\nwait 10\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_FALSE(Shows(state, "Video"));
  EXPECT_EQ(state["settings"]["coins"], 290);
}

TEST_F(SessionTest, ASecondTapWhereTheVideoButtonWasKeepsTheReward) {
  // The second tap of a double tap lands where the menu's button was, now under the card; so
  // does a tap a second later, once the card's own buttons take taps.
  const std::string tap = std::string("tap ") + kMenu + "Watch_Video\n";
  // The second tap goes where the button was: a script's tap of a covered button is refused.
  const json menu = Run("");
  ASSERT_FALSE(menu.is_null());
  // The rectangle is x, y, width, height, so the centre is x + width / 2 and y + height / 2, in
  // whole pixels.
  const json rect = menu["screen"]["buttons"][std::string(kMenu) + "Watch_Video"];
  const std::string tapAgain = "tap-at " +
                               std::to_string(rect[0].get<int>() + rect[2].get<int>() / 2) + " " +
                               std::to_string(rect[1].get<int>() + rect[3].get<int>() / 2) + "\n";
  for (const char* pause : {"0.2", "1"}) {
    SCOPED_TRACE(pause);
    // Needed in every pass, as the one before left 290 coins in the file.
    WriteSettings("coins=40\n");
    json state = Run(tap + "wait " + pause + "\n" + tapAgain + "wait 0.5\n");
    ASSERT_FALSE(state.is_null());
    EXPECT_TRUE(Shows(state, "Video")) << "the video plays on";
    // A fresh run from 40, since the shorter one stopped before the reward. Exactly 290 also shows
    // that the second tap did not earn a second reward.
    state = Run(tap + "wait " + pause + "\n" + tapAgain + "wait 10\n");
    ASSERT_FALSE(state.is_null());
    EXPECT_EQ(state["settings"]["coins"], 290);
  }
}

// Only a proper "on" value allows videos: 2 is treated like 0, with the same notice and no coins
// added.
TEST_F(SessionTest, NoVideoWhenAdsAreOff) {
  for (const char* setting : {"ads=0\n", "ads=2\n"}) {
    WriteSettings(std::string(setting) + "coins=40\n");
    const json state = Run(std::string("tap ") + kMenu + "Watch_Video\nwait 1\n");
    ASSERT_FALSE(state.is_null());
    EXPECT_EQ(state["notice"], "No video avalible") << setting;
    EXPECT_EQ(state["settings"]["coins"], 40);
  }
}

// No settings are written, so ads are at their default. The card comes up when a game starts and
// again on the way back to the menu.
TEST_F(SessionTest, TheInterstitialCardShowsBetweenGamesByDefault) {
  const std::string start = std::string("tap ") + kMenu + "Local\ntap Canvas/Local_Mode/Start\n";
  json state = Run(start);
  ASSERT_FALSE(state.is_null());
  EXPECT_TRUE(Shows(state, "Interstitial"));
  // The wait lets the card accept the tap on Close. With the card gone, the back key reaches the
  // game and opens the confirmation.
  state =
      Run(start +
          "wait 1\ntap Ads/Interstitial/Close\nback\ntap Canvas/Ask_For_Confirmation/Card/Yes\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_TRUE(Shows(state, "Main_Menu"));
  EXPECT_TRUE(Shows(state, "Interstitial"));
  // The back key closes the card, as a phone's ad screen does, and goes no further.
  state = Run(start + "back\n");
  ASSERT_FALSE(state.is_null());
  EXPECT_FALSE(Shows(state, "Interstitial"));
  EXPECT_TRUE(Shows(state, "Game_Play"));
  // One press closes one thing: had it gone on to the game, the confirmation would be showing.
  EXPECT_FALSE(Shows(state, "Ask_For_Confirmation"));
}

}  // namespace
}  // namespace vorandel
