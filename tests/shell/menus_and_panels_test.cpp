// The screens around the board, driven through their real buttons and the back key.
#include <string>
#include <vector>

#include "../scene/game_fixture.h"
#include "platform/audio_source.h"
#include "platform/settings_store.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/sounds_manager.h"
#include "shell/stack_manager.h"

namespace vorandel {
namespace {

class MenusTest : public GameFixture {
 protected:
  UiManager& Ui() { return *UiManager::instance; }
  // Looked up through the singleton at each use, so the helpers work only once the game scene has
  // been built.
  GameObject& Menu() { return *Ui().main_Menu; }
  GameObject& LocalPanel() { return *LocalMode::instince->localSelection; }
  GameObject& ComputerPanel() { return *ComputerMode::instince->compureSelection; }
  GameObject& At(const std::string& path) {
    GameObject* o = GetScene().Root().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  void Tap(const std::string& path) { TapOn(At(path)); }
  // Queuing alone does nothing visible; the step is the frame in which the game reads the key.
  void Back() {
    GetScene().GetInput().QueueBack();
    engine->Step();
  }
  bool Shown(const std::string& path) { return At(path).ActiveSelf(); }
  SettingsStore& Settings() { return engine->Settings(); }
  std::string Placeholder(const char* row) {
    return LocalPanel()
        .Find(std::string("InPutFild/") + row + "/InputField/Placeholder")
        ->GetComponent<Text>()
        ->GetText();
  }
  // Names come in seat order and stop at the seated count, so a two-player game gives two entries.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int p = 0; p < Game().SeatedCount(); ++p) names.push_back(Player(p).playerName);
    return names;
  }
};

TEST_F(MenusTest, TheProgramOpensOnTheMainMenuWithTheServicesCreatedOnce) {
  EXPECT_TRUE(Menu().ActiveInHierarchy());
  EXPECT_FALSE(Ui().gamePlay->ActiveSelf());
  for (const char* tag : {"sound", "admob", "firebase", "stack"}) {
    int count = 0;
    // Counted by hand over the root's children because a lookup by tag gives back a single object
    // and could not reveal a duplicate.
    for (const auto& child : GetScene().Root().Children()) count += child->Tag() == tag;
    EXPECT_EQ(count, 1) << tag;
  }
  EXPECT_TRUE(GetScene().FindWithTag("sound")->KeptOnReload());
  EXPECT_TRUE(GetScene().FindWithTag("stack")->KeptOnReload());
  // The main menu is showing, yet the stack is empty: the opening screen is not itself an entry.
  EXPECT_TRUE(StackManager::instance->stack.empty());
  EXPECT_TRUE(Device().screenKeptOn);
}

TEST_F(MenusTest, TheLocalPanelLaysOutTwoThreeOrFourRows) {
  Tap("Canvas/Main_Menu/Local");
  ASSERT_TRUE(LocalPanel().ActiveSelf());
  struct Case {
    const char* button;
    std::vector<bool> rows, markers;
    // Two players use rows ONE and THREE, not ONE and TWO, and THREE then sits at 116 instead of
    // 16. Two comes last in the table so that it has to undo what Four opened: hide TWO and FOUR
    // again and move THREE back.
    float threeY;
  } cases[] = {
      {"Three", {true, true, true, false}, {false, true, false}, 16},
      {"Four", {true, true, true, true}, {false, false, true}, 16},
      {"Two", {true, false, true, false}, {true, false, false}, 116},
  };
  const char* rows[] = {"ONE", "TWO", "THREE", "FOUR"};
  for (const Case& c : cases) {
    TapOn(*LocalPanel().Find(c.button));
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(LocalPanel().Find(std::string("InPutFild/") + rows[k])->ActiveSelf(), c.rows[k])
          << c.button << k;
    // Markers count from the smallest game: HighLighter_1 stands for two players, HighLighter_3
    // for four.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(LocalPanel().Find("HighLighter_" + std::to_string(k + 1))->ActiveSelf(),
                c.markers[k])
          << c.button;
    EXPECT_EQ(LocalPanel().Find("InPutFild/THREE")->LocalPosition().y, c.threeY) << c.button;
  }
  EXPECT_EQ(Placeholder("ONE"), "Player 1");
  // With two players chosen last, row THREE belongs to the second player, so its hint is numbered
  // by player and not by row.
  EXPECT_EQ(Placeholder("THREE"), "Player 2");
}

TEST_F(MenusTest, ThreeThenTwoPlayersStartsATwoSeatGame) {
  Tap("Canvas/Main_Menu/Local");
  Tap("Canvas/Local_Mode/Three");
  Tap("Canvas/Local_Mode/Two");
  Tap("Canvas/Local_Mode/Start");
  // The last choice wins: no third seat is left over from the first tap.
  EXPECT_EQ(Game().SeatedCount(), 2);
  EXPECT_TRUE(Ui().gamePlay->ActiveSelf());
  EXPECT_FALSE(LocalPanel().ActiveSelf());
}

TEST_F(MenusTest, EmptyNamesAfterAComputerGameAreStillPlayerOneToFour) {
  // The computer game comes first because it fills the seats with its own names. Leaving every
  // field empty afterwards must give the defaults again, not a leftover "Computer 1".
  Start(4, PlayerModeSelection::cpu);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Player", "Computer 1", "Computer 2", "Computer 3"}));
  LeaveToMenu();
  Start(4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "Player 2", "Player 3", "Player 4"}));
}

TEST_F(MenusTest, TheComputerPanelsBackButtonResetsTheColourAndClicksTwice) {
  Tap("Canvas/Main_Menu/Computer");
  Tap("Canvas/Computer_Mode/Color_3");
  // Buttons and highlighters are numbered from 1 but the stored colour from 0, so Color_3 gives 2.
  EXPECT_EQ(BoardSetUP::instance->playerTokenColorValue, 2);
  EXPECT_TRUE(ComputerPanel().Find("Color_HighLighter_3")->ActiveSelf());
  // Taken after the taps that opened the panel and chose the colour, so that only the clicks of
  // the Back button count.
  const int clicks = Played("click");
  Tap("Canvas/Computer_Mode/Back");
  EXPECT_EQ(Played("click"), clicks + 2);  // the button, and the reset of the colour
  EXPECT_EQ(BoardSetUP::instance->playerTokenColorValue, 0);
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(ComputerPanel().Find("Color_HighLighter_" + std::to_string(k))->ActiveSelf(), k == 1)
        << k;
  EXPECT_TRUE(Menu().ActiveSelf());
  EXPECT_FALSE(ComputerPanel().ActiveSelf());
}

TEST_F(MenusTest, TheBackKeyKeepsTheComputersColourForTheNextLocalGame) {
  Tap("Canvas/Main_Menu/Computer");
  Tap("Canvas/Computer_Mode/Color_3");
  // The back key closes the panel as its Back button does but leaves the colour alone. The value 2
  // therefore carries over into the local game, whose board starts turned by -180 instead of 0.
  Back();
  EXPECT_TRUE(Menu().ActiveSelf());
  EXPECT_FALSE(ComputerPanel().ActiveSelf());
  Tap("Canvas/Main_Menu/Local");
  Tap("Canvas/Local_Mode/Start");
  EXPECT_EQ(BoardSetUP::instance->Board->LocalRotation(), -180.f);
}

TEST_F(MenusTest, TheBackKeyOnTheLocalPanelKeepsTheNamesUntilItOpensAgain) {
  Tap("Canvas/Main_Menu/Local");
  Tap("Canvas/Local_Mode/InPutFild/ONE/InputField");
  GetScene().GetInput().QueueText("Ana");
  engine->Step();
  // The reference stays good through closing and reopening because the panel is hidden, not
  // destroyed. The names are cleared on opening, which is why the text survives the back key and
  // goes with the next tap on Local.
  auto& field = *LocalPanel().Find("InPutFild/ONE/InputField")->GetComponent<InputField>();
  EXPECT_EQ(field.GetText(), "Ana");
  Back();
  EXPECT_TRUE(Menu().ActiveSelf());
  EXPECT_EQ(field.GetText(), "Ana");
  Tap("Canvas/Main_Menu/Local");
  EXPECT_EQ(field.GetText(), "");
}

TEST_F(MenusTest, NameFieldsRefuseControlCharactersAndStopAtTheirLimit) {
  Tap("Canvas/Main_Menu/Local");
  Tap("Canvas/Local_Mode/InPutFild/ONE/InputField");
  // Tab, line break and escape are dropped one by one while the letters around them are kept,
  // which leaves A, n and a.
  GetScene().GetInput().QueueText("A\tn\na\x1b");
  engine->Step();
  auto& field = *LocalPanel().Find("InPutFild/ONE/InputField")->GetComponent<InputField>();
  EXPECT_EQ(field.GetText(), "Ana");
  // Three letters are already in the field and 25 more arrive, 28 in all, well over a limit of at
  // most 16. The surplus is cut off; the text is not refused as a whole.
  GetScene().GetInput().QueueText("bcdefghijklmnopqrstuvwxyz");
  engine->Step();
  EXPECT_EQ(field.GetText().size(), static_cast<size_t>(field.characterLimit));
  EXPECT_LE(field.characterLimit, 16);
}

TEST_F(MenusTest, AnUpdateNoteIsNotOnTheStack) {
  Ui().GameUpdatePanel("Version 2 has new boards.");
  EXPECT_TRUE(Shown("Canvas/Main_Menu/UpDate_Panel"));
  EXPECT_EQ(At("Canvas/Main_Menu/UpDate_Panel/Text").GetComponent<Text>()->GetText(),
            "Version 2 has new boards.");
  // An ordinary note has two buttons, so the update button stands 70 to the left to make room for
  // Cancel.
  EXPECT_EQ(At("Canvas/Main_Menu/UpDate_Panel/UpDate_Button").LocalPosition().x, -70.f);
  // The key looks for something to close, finds the stack empty and logs it once, while the note
  // stays up.
  Back();  // nothing was ever opened
  EXPECT_EQ(GetLog().Count("Pool is empty!"), 1);
  EXPECT_TRUE(Shown("Canvas/Main_Menu/UpDate_Panel"));

  Tap("Canvas/Main_Menu/UpDate_Panel/UpDate_Button");
  EXPECT_EQ(Device().openedUrls,
            (std::vector<std::string>{
                "https://play.google.com/store/apps/details?id=games.vorandel.board"}));
  Tap("Canvas/Main_Menu/UpDate_Panel/Cancel");
  EXPECT_FALSE(Shown("Canvas/Main_Menu/UpDate_Panel"));

  // An ordinary note goes first so that the forced one has to change its layout: Cancel is hidden
  // and the update button moves from -70 to the middle.
  Ui().GameUpdatePanel("A");
  Ui().ForceGameUpDateNote("You need the new version.");
  EXPECT_FALSE(Shown("Canvas/Main_Menu/UpDate_Panel/Cancel"));
  EXPECT_EQ(At("Canvas/Main_Menu/UpDate_Panel/UpDate_Button").LocalPosition().x, 0.f);
}

TEST_F(MenusTest, TheBackKeyWithNoScreenShownClosesTheTopPopUp) {
  Tap("Canvas/Main_Menu/Question");
  // With the menu hidden the back key has no screen to go by and falls back on the top of the
  // stack. It closes the question panel and must not bring the menu back.
  Menu().SetActive(false);  // no screen the table names
  Back();
  EXPECT_FALSE(Ui().qustion_Panel->ActiveSelf());
  EXPECT_FALSE(Menu().ActiveSelf());
}

TEST_F(MenusTest, TheQuestionPanelScrollsAndStartsAtTheTopAgain) {
  Tap("Canvas/Main_Menu/Question");
  GameObject& content = *Ui().qustion_Panel->Find("Scroll View/Viewport/Content");
  Ui().qustion_Panel->Find("Scroll View")->GetComponent<ScrollView>()->ScrollBy(200);
  EXPECT_GT(content.LocalPosition().y, 0.f);
  Tap("Canvas/Question_Panel/Card/Cancel");
  EXPECT_FALSE(Ui().qustion_Panel->ActiveSelf());
  // The content is already back at the top while the panel is closed, so the reset belongs to
  // closing and not to the next opening.
  EXPECT_EQ(content.LocalPosition().y, 0.f);
}

TEST_F(MenusTest, TheSettingsPanelSlidesOpenAndClosesWhenItsSlideEnds) {
  Tap("Canvas/Main_Menu/Setting");
  GameObject& panel = *Ui().setting_panel;
  EXPECT_TRUE(panel.ActiveSelf());
  // The three menu buttons are hidden while the panel is open and return once it has closed.
  for (const char* b : {"RatUs", "Share", "Setting"})
    EXPECT_FALSE(Menu().Find(b)->ActiveSelf()) << b;
  // Long enough for the slide to end; the switches come to rest at 120 on either side of the
  // middle.
  engine->Advance(0.3);
  EXPECT_EQ(panel.Find("Music")->LocalPosition().x, 120.f);
  EXPECT_EQ(panel.Find("Vibration")->LocalPosition().x, -120.f);
  // First run: vibration off, sound on.
  EXPECT_TRUE(panel.Find("Music/Button/On")->ActiveSelf());
  EXPECT_FALSE(panel.Find("Vibration/Button/On")->ActiveSelf());
  EXPECT_TRUE(panel.Find("Vibration/Button/Off")->ActiveSelf());

  Tap("Canvas/Setting_Panel/BG");
  // Halfway through the closing wait the panel must still be active, since hiding it at once would
  // cut off its slide. By 0.2 seconds it is gone.
  engine->Advance(0.1);
  EXPECT_TRUE(panel.ActiveSelf());
  engine->Advance(0.1);
  EXPECT_FALSE(panel.ActiveSelf());
  for (const char* b : {"RatUs", "Share", "Setting"})
    EXPECT_TRUE(Menu().Find(b)->ActiveSelf()) << b;
}

TEST_F(MenusTest, SoundSwitchedOffInTheGameShowsOffInTheMenuAndSilencesEverything) {
  Start(2);
  Tap("Game_Play/Game_Play_Canvas/SettingButton");
  engine->Advance(0.3);
  GameObject& popOut = *Ui().setting_game_play;
  // On this shape the switches fold out in a column below the button, clear of the seats.
  EXPECT_EQ(popOut.Find("Music")->LocalPosition(), (Vector3{-40, -85, 0}));
  EXPECT_EQ(popOut.Find("Vibration")->LocalPosition(), (Vector3{-40, -135, 0}));
  Tap("Game_Play/Game_Play_Canvas/Setting_Pop_Out/Music");
  EXPECT_EQ(GetLog().Count("Music if"), 1);
  // The fallback is the opposite of the expected value, so a setting that was not written would
  // fail the check. The menu part below does the same with 0 and 1 swapped.
  EXPECT_EQ(Settings().GetInt("Music", 1), 0);
  EXPECT_EQ(SoundsManager::instance->audioSource->Volume(), 0.f);
  EXPECT_TRUE(Ui().setting_panel->Find("Music/Button/Off")->ActiveSelf());
  const int clicks = Played("click");
  Tap("Game_Play/Game_Play_Canvas/Setting_Pop_Out/Cencel");
  // The click is still played and counted with the sound off; the silence comes from the source's
  // volume of 0, not from skipping sounds.
  EXPECT_EQ(Played("click"), clicks + 1);
  // Unlike the menu's panel, this one is inactive straight after the tap. Its switches still have
  // to reach their folded place, or the next opening would start from the wrong spot.
  EXPECT_FALSE(popOut.ActiveSelf());
  engine->Advance(0.3);
  EXPECT_EQ(popOut.Find("Music")->LocalPosition(), (Vector3{-40, -35, 0}));

  // Back to the menu: its panel shows the sound off; switching it there turns it on again.
  LeaveToMenu();
  Tap("Canvas/Main_Menu/Setting");
  EXPECT_TRUE(Ui().setting_panel->Find("Music/Button/Off")->ActiveSelf());
  EXPECT_FALSE(Ui().setting_panel->Find("Music/Button/On")->ActiveSelf());
  // The switches are moving until the slide ends, so the tap waits for them to settle.
  engine->Advance(0.3);
  Tap("Canvas/Setting_Panel/Music");
  EXPECT_EQ(GetLog().Count("Music else"), 1);
  EXPECT_EQ(Settings().GetInt("Music", 0), 1);
  EXPECT_EQ(SoundsManager::instance->audioSource->Volume(), 1.f);
}

TEST_F(MenusTest, VibrationFollowsItsSwitch) {
  // Vibration is off on a first run, so it is turned on before the game starts; otherwise the tap
  // on the switch would turn it on instead of off.
  Settings().SetInt("Vibrate", 1);
  Start(2);
  // Compared with a count taken before the two turns, so any vibration from starting the game does
  // not matter.
  const int before = Device().vibrations;
  Tap("Game_Play/Game_Play_Canvas/SettingButton");
  engine->Advance(0.3);
  Tap("Game_Play/Game_Play_Canvas/Setting_Pop_Out/Vibration");
  EXPECT_EQ(Settings().GetInt("Vibrate", 1), 0);
  Tap("Game_Play/Game_Play_Canvas/Setting_Pop_Out/Cencel");
  Pass();
  Pass();
  EXPECT_EQ(Device().vibrations, before);
}

TEST_F(MenusTest, LeavingAFourPlayerGameLeavesNoRowsForTheNextList) {
  Start(4);
  // Seats count from 0 and three of the four have finished. The one left out, seat 3, fills the
  // last row, which is why that row reads "Player 4".
  Ui().SetWinnerPlayer({2, 0, 1});
  for (int r = 0; r < 4; ++r)
    EXPECT_TRUE(Ui().winnerPanel->Find(std::to_string(r))->ActiveSelf()) << r;
  EXPECT_EQ(Ui().winnerPanel->Find("3/Eclips/Text")->GetComponent<Text>()->GetText(), "Player 4");
  Back();
  Tap("Canvas/Ask_For_Confirmation/Card/Yes");
  EXPECT_TRUE(Menu().ActiveSelf());
  Start(2);
  // One finisher plus the seat left over makes two rows. Rows 2 and 3 were active in the game
  // before and would still show old names if leaving did not clear them.
  Ui().SetWinnerPlayer({1});
  EXPECT_TRUE(Ui().winnerPanel->Find("0")->ActiveSelf());
  EXPECT_TRUE(Ui().winnerPanel->Find("1")->ActiveSelf());
  EXPECT_FALSE(Ui().winnerPanel->Find("2")->ActiveSelf());
  EXPECT_FALSE(Ui().winnerPanel->Find("3")->ActiveSelf());
  // The list hides the game's buttons; Home brings back only the back button.
  EXPECT_FALSE(Shown("Game_Play/Game_Play_Canvas/SettingButton"));
  Tap("Game_Play/Game_Play_Canvas/Winner_Panel/Home");
  EXPECT_TRUE(Shown("Game_Play/Game_Play_Canvas/Back_Button"));
  EXPECT_FALSE(Shown("Game_Play/Game_Play_Canvas/SettingButton"));
  EXPECT_EQ(BoardSetUP::instance->Board->LocalRotation(), 0.f);
  // The settings button comes back with the next game, not with the return to the menu.
  Start(2);
  EXPECT_TRUE(Shown("Game_Play/Game_Play_Canvas/SettingButton"));
}

// The two-value pop-up is the topmost thing on the board: the back key takes it away as its x
// does, the token still offered, before it asks about leaving. The in-game settings keep their
// own way: open, they fold and the question comes at once, over the pop-up.
TEST_F(MenusTest, TheBackKeyClosesTheTwoValuePopUpBeforeAskingToLeave) {
  Start(4);
  Place(0, 0, 10);
  Throw(1, 2);  // token 0 alone may move, by either value
  GameObject& popUp = *Game().choiceDiceInMove;
  GameObject& leave = *Ui().askForConfirmation;
  TapToken(0, 0);
  ASSERT_TRUE(popUp.ActiveSelf());
  const int clicks = Played("click");
  Back();
  EXPECT_FALSE(popUp.ActiveSelf());
  EXPECT_FALSE(leave.ActiveSelf());
  EXPECT_EQ(Played("click"), clicks + 1);
  EXPECT_TRUE(Token(0, 0).isEligibleToRoted) << "the token is offered still";
  EXPECT_EQ(Store(), (std::vector<int>{1, 2}));

  TapToken(0, 0);
  ASSERT_TRUE(popUp.ActiveSelf());
  Tap("Game_Play/Game_Play_Canvas/SettingButton");
  Back();
  EXPECT_FALSE(Ui().setting_game_play->ActiveSelf());
  EXPECT_TRUE(leave.ActiveSelf());
  EXPECT_TRUE(popUp.ActiveSelf());
  Back();  // the question goes, the pop-up under it waits
  EXPECT_FALSE(leave.ActiveSelf());
  EXPECT_TRUE(popUp.ActiveSelf());
  Back();
  EXPECT_FALSE(popUp.ActiveSelf());
  EXPECT_FALSE(leave.ActiveSelf());
  Back();
  EXPECT_TRUE(leave.ActiveSelf());
  EXPECT_EQ(Store(), (std::vector<int>{1, 2}));
  ExpectInvariants();
}

TEST_F(MenusTest, QuitAsksFirst) {
  Back();
  EXPECT_TRUE(Ui().QuitPanelObject->ActiveSelf());
  Tap("Canvas/Quit_Panel/Card/No");
  EXPECT_FALSE(Ui().QuitPanelObject->ActiveSelf());
  // Quitting is a request noted on the device record, so the test can go on after it and try the
  // other answer.
  EXPECT_FALSE(Device().QuitRequested());
  Back();
  Tap("Canvas/Quit_Panel/Card/Yes");
  EXPECT_TRUE(Device().QuitRequested());
}

TEST_F(MenusTest, RateOpensTheStorePage) {
  Tap("Canvas/Main_Menu/RatUs");
  EXPECT_EQ(Device().openedUrls,
            (std::vector<std::string>{
                "https://play.google.com/store/apps/details?id=games.vorandel.board"}));
}

// The board frame shrinks on screens narrower than 480 x 854, and never grows.
TEST(ScreenFittingTest, ShrinksOnlyOnNarrowScreens) {
  // The scale is the screen's width over height, divided by 480 over 854, and capped at 1. For
  // 1080 x 2340 that is 0.4615 / 0.5621 = 0.8212. The 1536 x 2048 screen would give about 1.33, so
  // it is the case that shows the cap at work; the other two come within a thousandth of 1 anyway.
  struct Case {
    Size screen;
    float scale;
  } cases[] = {{{1080, 2340}, 0.8212f}, {{1080, 1920}, 1}, {{1536, 2048}, 1}, {{720, 1280}, 1}};
  for (const Case& c : cases) {
    // The process id keeps test programs running side by side out of each other's settings. The
    // cases of one run share the name, so each removes the folder before the next begins.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vorandel-fit-" + std::to_string(getpid()));
    std::string error;
    std::unique_ptr<PhoneServices> phone;  // outlives the engine, as in the program
    auto engine = Engine::Create(EngineConfig::Quiet(dir / "settings.txt"), error);
    ASSERT_TRUE(engine) << error;
    phone = PhoneServices::Local(engine->GetScene());
    engine->GetLog().SetCapture(true);
    // The size has to be in place before the scene is built and stepped, because the frame is
    // fitted to the screen during those two calls.
    engine->DeviceRecord()->SetScreenSize(c.screen);
    engine->Build([](Scene& s) { BuildGameScene(s); });
    engine->Step();
    const Vector3 scale = engine->GetScene().Find("Game_Play/Board_Frame")->LocalScale();
    EXPECT_NEAR(scale.x, c.scale, 1e-3) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.y, scale.z);
    EXPECT_TRUE(engine->GetLog().Contains("Scale X => ")) << c.screen.width;
    EXPECT_TRUE(engine->GetLog().Contains("RATIO => ")) << c.screen.width;
    // The engine is closed before its settings folder is deleted, so it cannot write there
    // afterwards, and while the services it uses are still alive.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace vorandel
