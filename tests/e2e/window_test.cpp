// The real program in a real window under a virtual X server (Xvfb), played with real pointer and
// key events (xdotool) and checked on the window's pixels, as a player sees it. Each test finds
// where to click in a headless run of the same size (tests/e2e/window_harness.h).
#include "window_harness.h"

namespace vorandel::window {
namespace {

constexpr const char* kLocal = "Canvas/Main_Menu/Local";
constexpr const char* kFour = "Canvas/Local_Mode/Four";
constexpr const char* kStart = "Canvas/Local_Mode/Start";
constexpr const char* kVideo = "Canvas/Main_Menu/Watch_Video";  // "Watch a video: +250"
constexpr int kPlayers = 4;

// From the main menu to a four-player local game, looking at each screen on the way.
const std::string kToFourPlayerGame = std::string("look\ntap ") + kLocal + "\nlook\ntap " + kFour +
                                      "\nlook\ntap " + kStart + "\nlook\n";

// The headless throws that the window's clicks make: with the tests' seed, each player in turn
// throws and the turn passes, the first one bringing a token out; the first player's second throw
// (1 and 3) offers that token for a choice of the two values.
std::string Throws(int count) {
  std::string script;
  for (int t = 0; t < count; ++t)
    script += "tap Game_Play/Player_" + std::to_string(t % kPlayers) + "/Dices\nwait 4\n";
  return script + "look\n";
}

class GameWindowTest : public WindowTest {
 protected:
  // Clicks the window from the main menu into the four-player game; the game's View.
  const View& StartFourPlayerGame(Size size, const std::string& more = "") {
    WriteSettings("ads=0\n");
    views_ = Views(size, kToFourPlayerGame + more);
    if (views_.size() < 4) return Fail("the headless run did not reach the game");
    StartGame(size);
    if (HasFatalFailure()) return Fail("no game");
    for (auto [view, button] : {std::pair{0, kLocal}, {1, kFour}, {2, kStart}}) {
      ClickWhenShown(views_[static_cast<size_t>(view)], button);
      if (HasFatalFailure()) return Fail(button);
    }
    const View& game = views_[3];
    if (game.Board().Empty()) return Fail("the headless run gives no board");
    EXPECT_TRUE(WaitUntilLike(game, game.Board())) << "no board at " << game.Board().Text();
    return game;
  }

  // Clicks `player`'s dice and waits until they have been thrown and the turn has passed to the
  // next player, whose dice then show.
  void ThrowAndPassTheTurn(const View& game, int player) {
    const Rect dice = game.Seat(player, "dice");
    const Rect next = game.Seat((player + 1) % kPlayers, "dice");
    ASSERT_FALSE(dice.Empty() || next.Empty()) << "no dice for player " << player;
    const Image before = WaitUntilStill(dice);
    const int turnsPassed = LogCount("TURN CHEANG");
    Click(dice);
    EXPECT_TRUE(WaitUntilChanged(before, dice, 5s))
        << "player " << player << "'s dice at " << dice.Text() << " did not roll";
    EXPECT_TRUE(WaitUntilChanged(before, next, 10s))
        << "no dice came up for player " << (player + 1) % kPlayers << " at " << next.Text();
    // The turn passing from the last player to the first is not logged.
    if (player + 1 < kPlayers) {
      EXPECT_EQ(LogCount("TURN CHEANG"), turnsPassed + 1) << Log();
    }
  }

  std::vector<View> views_;

 private:
  const View& Fail(const std::string& why) {
    ADD_FAILURE() << why;
    static const View none;
    return none;
  }
};

class EachSizeWindowTest : public GameWindowTest, public ::testing::WithParamInterface<Size> {};

TEST_P(EachSizeWindowTest, EachPlayerThrowsWithAClickOnTheirDice) {
  const View& game = StartFourPlayerGame(GetParam());
  if (HasFailure()) return;
  for (int player = 0; player < kPlayers && !HasFailure(); ++player)
    ThrowAndPassTheTurn(game, player);
  // The game's diagnostic lines went to its log, not to the terminal.
  EXPECT_EQ(TerminalCount("TURN CHEANG"), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EachSizeWindowTest,
                         ::testing::Values(kPhoneSmall, kPhone, kPhoneTall, kLandscape),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return info.param.Text();
                         });

// A window made larger or turned on its side during a game lays the game out as a game started at
// that size: the board and every player's plate and name inside the window, as the headless
// run draws them.
TEST_F(GameWindowTest, AfterAResizeTheBoardAndThePlayersAreInTheWindow) {
  StartFourPlayerGame(kPhoneSmall);
  if (HasFailure()) return;
  for (Size size : {kLandscape, kPhoneTall}) {
    SCOPED_TRACE(size.Text());
    const std::vector<View> there = Views(size, kToFourPlayerGame);
    ASSERT_EQ(there.size(), 4u);
    const View& game = there[3];
    Resize(size);
    EXPECT_TRUE(WaitUntilLike(game, game.Board())) << "the board is not at " << game.Board().Text();
    std::vector<std::pair<std::string, Rect>> parts{{"board", game.Board()}};
    for (int p = 0; p < kPlayers; ++p)
      for (const char* part : {"plate", "name"})
        parts.push_back({"player " + std::to_string(p) + " " + part, game.Seat(p, part)});
    const Image shown = Grab();
    for (const auto& [what, rect] : parts) {
      EXPECT_TRUE(rect.Within(size)) << what << " at " << rect.Text();
      EXPECT_TRUE(Alike(shown, game.picture, rect)) << what << " is not drawn at " << rect.Text();
    }
  }
}

// A token offered for a choice spins while the game waits for it, with no input to wake the
// window. (Fails until the window loop draws frames while something animates.)
TEST_F(GameWindowTest, AnOfferedTokenSpinsWithoutInput) {
  const View& game = StartFourPlayerGame(kPhoneSmall, Throws(kPlayers + 1));
  if (HasFailure()) return;
  for (int player = 0; player < kPlayers && !HasFailure(); ++player)
    ThrowAndPassTheTurn(game, player);
  if (HasFailure()) return;
  const Rect dice = game.Seat(0, "dice");
  const Image before = WaitUntilStill(dice);
  const int turnsPassed = LogCount("TURN CHEANG");
  Click(dice);
  ASSERT_TRUE(WaitUntilChanged(before, dice, 5s)) << "the dice did not roll";
  // Thrown, the token offered and the last turn's message gone, as in the headless run.
  const View& offered = views_.back();
  ASSERT_TRUE(WaitUntilLike(offered, game.Board(), 5s))
      << "the board does not come to show the token offered as the headless run does";
  const Image first = Grab();
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(PixelsThatDiffer(Grab(), first, game.Board(), 16), 0)
      << "the board did not move in 0.3 s while a token is offered";
  EXPECT_EQ(LogCount("TURN CHEANG"), turnsPassed) << "the turn passed: nothing was offered\n"
                                                  << Log();
}

// Escape over the two-value pop-up puts the pop-up away, as its x does, and asks nothing: the
// token stays offered, and the turn waits.
TEST_F(GameWindowTest, EscapeOverTheTwoValuePopUpPutsItAwayFirst) {
  const View& game = StartFourPlayerGame(
      kPhoneSmall, Throws(kPlayers + 1) +
                       "tap Game_Play/Board_Frame/Tokens_0/Token_0\nlook\nkey escape\nlook\n");
  if (HasFailure()) return;
  ASSERT_EQ(views_.size(), 7u);
  const View &offered = views_[4], &popUp = views_[5], &putAway = views_[6];
  const auto shown = [](const View& view, const char* panel) {
    return view.state["panels"].dump().find(panel) != std::string::npos;
  };
  ASSERT_TRUE(shown(popUp, "Choice_Dice")) << popUp.state["panels"];
  ASSERT_FALSE(shown(putAway, "Choice_Dice") || shown(putAway, "Ask_For_Confirmation"))
      << putAway.state["panels"];
  for (int player = 0; player < kPlayers && !HasFailure(); ++player)
    ThrowAndPassTheTurn(game, player);
  if (HasFailure()) return;
  const Rect dice = game.Seat(0, "dice");
  WaitUntilStill(dice);
  Click(dice);
  ASSERT_TRUE(WaitUntilLike(offered, game.Board(), 10s)) << "the token is not offered";
  const int turnsPassed = LogCount("TURN CHEANG");
  Click(offered.Token(0, 0));
  const Rect whole{0, 0, kPhoneSmall.width, kPhoneSmall.height};
  ASSERT_TRUE(WaitUntilLike(popUp, whole)) << "the pop-up did not open";
  Key("Escape");
  EXPECT_TRUE(WaitUntilLike(putAway, whole))
      << "Escape did not put the pop-up away, or asked about leaving";
  EXPECT_EQ(LogCount("TURN CHEANG"), turnsPassed);
}

// The coin label shows the reward of a watched video when the video ends by itself, with no
// input after the click. (Fails until the window loop draws a frame for a change of the coins.)
TEST_F(WindowTest, TheCoinLabelShowsTheRewardWithoutInput) {
  WriteSettings("coins=40\n");
  const std::vector<View> menu = Views(kPhoneSmall, "look\n");
  ASSERT_EQ(menu.size(), 1u);
  StartGame(kPhoneSmall);
  if (HasFatalFailure()) return;
  const Rect video = menu[0].Button(kVideo), label = CanvasRect(30, -112, 170, 40),
             play = menu[0].Button(kLocal);  // no card over the menu
  ASSERT_TRUE(WaitUntilLike(menu[0], video)) << "no video button at " << video.Text();
  const Image before = WaitUntilStill(label);
  Click(video);
  ASSERT_TRUE(SettingsHold("coins=290", 15s)) << Slurp(dir_ / "settings.txt") << Log();
  EXPECT_TRUE(Eventually(
      [&] {
        const Image now = Grab();
        return Alike(now, before, play) && PixelsThatDiffer(now, before, label) > 0;
      },
      3s))
      << "the label still shows 40 coins after the reward";
}

// Escape is the back key: it opens the quit confirmation on the main menu and closes the panel
// on top, whichever it is.
TEST_F(WindowTest, EscapeClosesThePanelOnTop) {
  WriteSettings("ads=0\n");
  const std::vector<View> views = Views(kPhoneSmall,
                                        "look\n"
                                        "back\nlook\nback\n"
                                        "tap Canvas/Main_Menu/Question\nlook\nback\n"
                                        "tap Canvas/Main_Menu/Setting\nlook\nback\n");
  ASSERT_EQ(views.size(), 4u);
  const View& menu = views[0];
  StartGame(kPhoneSmall);
  if (HasFatalFailure()) return;
  const Rect whole{0, 0, kPhoneSmall.width, kPhoneSmall.height};
  ASSERT_TRUE(WaitUntilLike(menu, whole)) << "no main menu";
  struct Panel {
    const char* name;
    const char* button;  // opens it; none: Escape does
    const View& shown;
  } panels[] = {{"quit confirmation", nullptr, views[1]},
                {"how to play", "Canvas/Main_Menu/Question", views[2]},
                {"settings", "Canvas/Main_Menu/Setting", views[3]}};
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.name);
    if (panel.button)
      ClickWhenShown(menu, panel.button);
    else
      Key("Escape");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntilLike(panel.shown, whole)) << "the panel did not open";
    Key("Escape");
    EXPECT_TRUE(WaitUntilLike(menu, whole)) << "Escape did not close the panel";
  }
}

// A dialog from the keyboard: Escape brings the quit question with the ring on Quit, Tab and
// Shift+Tab move it between the buttons, Enter answers the one it stands on, and the keypad's
// Enter too.
TEST_F(WindowTest, TabMovesTheRingOverADialogsButtonsAndEnterAnswers) {
  WriteSettings("ads=0\n");
  const std::vector<View> views = Views(kLandscape, "look\nkey escape\nlook\nkey tab\nlook\n");
  ASSERT_EQ(views.size(), 3u);
  const View &menu = views[0], &onQuit = views[1], &onStay = views[2];
  const Rect quit = onQuit.Button("Canvas/Quit_Panel/Card/Yes"),
             stay = onQuit.Button("Canvas/Quit_Panel/Card/No");
  ASSERT_FALSE(quit.Empty() || stay.Empty());
  // The buttons with their rings round them.
  const int m = quit.h / 4;
  const Rect buttons{quit.x - m, quit.y - m, stay.x + stay.w - quit.x + 2 * m, quit.h + 2 * m};
  ASSERT_FALSE(Alike(onQuit.picture, onStay.picture, buttons)) << "no ring moved in the pictures";
  StartGame(kLandscape);
  if (HasFatalFailure()) return;
  const Rect whole{0, 0, kLandscape.width, kLandscape.height};
  ASSERT_TRUE(WaitUntilLike(menu, whole)) << "no main menu";

  Key("Escape");
  ASSERT_TRUE(WaitUntilLike(onQuit, buttons)) << "no ring on Quit";
  for (const auto& [key, view] : {std::pair<const char*, const View*>{"Tab", &onStay},
                                  {"shift+Tab", &onQuit},
                                  {"Tab", &onStay}}) {
    SCOPED_TRACE(key);
    Key(key);
    EXPECT_TRUE(WaitUntilLike(*view, buttons)) << "the ring is not where the headless run has it";
  }
  Key("Return");  // Stay
  EXPECT_TRUE(WaitUntilLike(menu, whole)) << "the question did not go";
  EXPECT_EQ(::waitpid(game_, nullptr, WNOHANG), 0) << "the game ended on Stay";

  Key("Escape");
  ASSERT_TRUE(WaitUntilLike(onQuit, buttons)) << "no ring on Quit";
  Key("KP_Enter");
  EXPECT_TRUE(Eventually([&] { return ::waitpid(game_, nullptr, WNOHANG) == game_; }, 10s))
      << "Enter on Quit did not end the game";
  game_ = -1;
}

TEST_F(WindowTest, ADoubleClickOnTheVideoButtonKeepsTheReward) {
  WriteSettings("coins=40\n");
  const std::vector<View> menu = Views({540, 960}, "look\n");
  ASSERT_EQ(menu.size(), 1u);
  StartGame({540, 960});
  if (HasFatalFailure()) return;
  const Rect video = menu[0].Button(kVideo);
  ASSERT_TRUE(WaitUntilLike(menu[0], video)) << "no video button at " << video.Text();
  Click(video);
  std::this_thread::sleep_for(150ms);
  Click(video);  // falls on the video's card
  EXPECT_TRUE(SettingsHold("coins=290", 15s)) << Slurp(dir_ / "settings.txt") << Log();
}

// A machine whose sound card is not there (ALSA's default device names nothing): the terminal
// shows the game's one line about it instead of the sound library's, the log keeps theirs, and
// the game plays on in silence.
TEST_F(WindowTest, WithoutASoundCardTheTerminalShowsOneLineAndTheGamePlaysOn) {
  WriteSettings("ads=0\n");
  const std::vector<View> views = Views(kPhoneSmall, "look\nback\nlook\n");
  ASSERT_EQ(views.size(), 2u);
  Write("alsa.conf", "pcm.!default { @func refer name \"pcm.nowhere\" }\n");
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string before = driver ? driver : "";
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CONFIG_PATH", (dir_ / "alsa.conf").c_str(), 1);
  StartGame(kPhoneSmall);  // the game takes the settings with it; this process's go back
  if (driver)
    ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("ALSA_CONFIG_PATH");
  if (HasFatalFailure()) return;
  const auto terminal = [&] { return Slurp(dir_ / "window.log"); };
  ASSERT_TRUE(
      Eventually([&] { return terminal().find("plays silently") != std::string::npos; }, 30s))
      << terminal();
  const Rect whole{0, 0, kPhoneSmall.width, kPhoneSmall.height};
  ASSERT_TRUE(WaitUntilLike(views[0], whole)) << "no main menu";
  Key("Escape");
  EXPECT_TRUE(WaitUntilLike(views[1], whole)) << "the game does not answer the back key";
  const std::string shown = terminal();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
  EXPECT_TRUE(shown.starts_with("vorandel: no sound device (")) << shown;
  if (shown.find("ALSA:") != std::string::npos) {
    EXPECT_NE(Log().find("\nALSA lib "), std::string::npos) << "ALSA's own lines are lost";
  }
}

// A new player's very first start: the home holds nothing, not even ~/.config. The first game is
// kept all the same, with no word of trouble, and after the window is closed and opened again
// Continue takes it up where it waited.
TEST_F(WindowTest, ANewPlayersFirstGameIsKeptThroughACloseAndContinued) {
  namespace fs = std::filesystem;
  home_ = dir_ / "home";
  fs::create_directories(home_);
  const fs::path folder = home_ / ".config" / "vorandel";
  // A new player's settings: none, so the game's ad card comes first.
  const std::vector<View> views = Views(
      kPhoneSmall, std::string("look\ntap ") + kLocal + "\nlook\ntap " + kFour + "\nlook\ntap " +
                       kStart + "\nlook\ntap Ads/Interstitial/Close\nlook\n" +
                       "tap Game_Play/Player_0/Dices\nwait 4\nlook\n");
  ASSERT_EQ(views.size(), 6u);
  const View &menu = views[0], &card = views[3], &board = views[4], &thrown = views[5];
  EXPECT_EQ(thrown.state["notice"], "");
  const Rect whole{0, 0, kPhoneSmall.width, kPhoneSmall.height};

  StartGame(kPhoneSmall);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitUntilLike(menu, whole)) << "no main menu";
  KeepPicture("first-start-menu");
  EXPECT_FALSE(menu.state["screen"]["buttons"].contains("Canvas/Main_Menu/Continue"));
  for (auto [view, button] : {std::pair{0, kLocal}, {1, kFour}, {2, kStart}}) {
    ClickWhenShown(views[static_cast<size_t>(view)], button);
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(WaitUntilLike(card, card.Button("Ads/Interstitial/Close"))) << "no ad card";
  std::this_thread::sleep_for(700ms);  // its Close takes clicks half a second after it opens
  Click(card.Button("Ads/Interstitial/Close"));
  ASSERT_TRUE(WaitUntilLike(board, board.Board())) << "no board";
  const Image before = WaitUntilStill(board.Seat(0, "dice"));
  Click(board.Seat(0, "dice"));
  EXPECT_TRUE(WaitUntilChanged(before, board.Seat(0, "dice"), 5s)) << "the dice did not roll";
  // The turn has passed and the game waits for the next throw: it is kept.
  ASSERT_TRUE(WaitUntilLike(thrown, whole, 15s)) << "the window does not show the throw's end";
  KeepPicture("first-start-thrown");
  ASSERT_TRUE(Eventually([&] { return fs::is_regular_file(folder / "game.save"); }, 10s))
      << "no game kept in " << folder << "\n"
      << Log();
  const std::string kept = Slurp(folder / "game.save");
  EXPECT_EQ(CloseGame(), 0) << Slurp(dir_ / "window.log");
  EXPECT_EQ(Log().find("cannot be saved"), std::string::npos) << Log();
  EXPECT_EQ(Slurp(dir_ / "window.log").find("save"), std::string::npos) << "the terminal";
  for (const fs::path& made : {home_ / ".config", folder})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;

  // Opened again: the menu offers the game kept, and Continue lays it out where it waited.
  const std::vector<View> again =
      Views(kPhoneSmall, "look\ntap Canvas/Main_Menu/Continue\nlook\n", folder);
  ASSERT_EQ(again.size(), 2u);
  const Rect resume = again[0].Button("Canvas/Main_Menu/Continue");
  ASSERT_FALSE(resume.Empty()) << "a headless run offers no Continue";
  StartGame(kPhoneSmall);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitUntilLike(again[0], whole)) << "no menu with Continue";
  KeepPicture("first-start-reopened");
  Click(resume);
  EXPECT_TRUE(WaitUntilLike(again[1], whole, 15s)) << "Continue does not show the game kept";
  EXPECT_TRUE(Alike(Grab(), thrown.picture, again[1].Board()))
      << "the board is not where the first run left it";
  KeepPicture("first-start-continued");
  EXPECT_EQ(again[1].state["notice"], "");
  EXPECT_EQ(Log().find("cannot be saved"), std::string::npos) << Log();
  EXPECT_FALSE(kept.empty());
}

}  // namespace
}  // namespace vorandel::window
