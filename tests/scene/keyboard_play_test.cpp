// Keyboard play on the real scene: each key does what the tap on the same thing does, and only
// where that tap would reach it.
#include "scene/keyboard_play.h"

#include <sstream>

#include "app/script.h"
#include "app/script_runner.h"
#include "game_fixture.h"
#include "services/admob_manager.h"
#include "services/build_settings.h"
#include "services/local_ad_screen.h"

namespace vorandel {
namespace {

class KeyboardPlayTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    Game().onRulesEvent = [this](const Event& e) {
      if (e.kind == EventKind::Throw) ++throws;
    };
  }

  void Press(Key key) {
    GetScene().GetInput().QueueKey(key);
    engine->Step();
  }
  KeyboardPlay& Keys() {
    return *GetScene().Find("Managers/KeyboardPlay")->GetComponent<KeyboardPlay>();
  }
  GameObject& Ring() { return *GetScene().Find("Game_Play/Board_Frame/Key_Focus"); }
  bool PopUpShown() { return Game().choiceDiceInMove->ActiveInHierarchy(); }
  // Tokens 0 and 2 of the first player out on the ring, 1 and 3 in the nest; a throw of 1 and 2
  // then offers tokens 0 and 2, each with both values.
  void OfferTwoOfFour() {
    Place(0, 0, 10);
    Place(0, 2, 20);
  }
  // The offered tokens, cycled through with `key` from a focus on the first, in the order seen.
  std::vector<int> Cycle(Key key, int presses) {
    std::vector<int> seen{Keys().FocusedToken()};
    for (int i = 0; i < presses; ++i) {
      Press(key);
      seen.push_back(Keys().FocusedToken());
    }
    return seen;
  }

  int throws = 0;
};

TEST_F(KeyboardPlayTest, SpaceOrEnterThrowsForThePersonToMoveOnce) {
  Start(4);
  for (Key key : {Key::Space, Key::Enter}) {
    SCOPED_TRACE(key == Key::Space ? "space" : "enter");
    const int turn = Turn();
    Script(1, 2);  // no 5, every token in the nest: no move, the turn passes
    Press(key);
    Press(key);  // the dice are no longer offered while they roll
    EXPECT_EQ(throws, turn + 1);
    Settle();
    EXPECT_EQ(Turn(), turn + 1);
  }
  // A throw with a move made at once, exactly as after a tap: a 5 brings a token out, 3 walks it.
  Script(5, 3);
  Press(Key::Space);
  Settle();
  EXPECT_EQ(Token(2, 0).tokenLocalIndex, 3);
  EXPECT_EQ(Keys().FocusedToken(), -1);
  EXPECT_FALSE(Ring().ActiveSelf());
  ExpectInvariants();
}

TEST_F(KeyboardPlayTest, TabAndTheArrowsCycleOverExactlyTheOfferedTokens) {
  Start(4);
  OfferTwoOfFour();
  Throw(1, 2);  // by a tap: nothing of the keyboard shows yet
  ASSERT_TRUE(Token(0, 0).isEligibleToRoted && Token(0, 2).isEligibleToRoted);
  ASSERT_FALSE(Token(0, 1).isEligibleToRoted || Token(0, 3).isEligibleToRoted);
  EXPECT_EQ(Keys().FocusedToken(), -1);
  EXPECT_FALSE(Ring().ActiveSelf());

  Press(Key::Tab);
  EXPECT_EQ(Keys().FocusedToken(), 0);
  EXPECT_EQ(Cycle(Key::Tab, 3), (std::vector<int>{0, 2, 0, 2}));
  EXPECT_EQ(Cycle(Key::BackTab, 3), (std::vector<int>{2, 0, 2, 0}));
  for (Key key : {Key::Right, Key::Down, Key::Left, Key::Up}) {
    Press(key);
    EXPECT_EQ(Keys().FocusedToken(), 2);
    Press(key);
    EXPECT_EQ(Keys().FocusedToken(), 0);
  }
  // The ring stands on the focused token, scaled with it.
  Press(Key::Tab);
  ASSERT_TRUE(Ring().ActiveInHierarchy());
  const Affine ring = Ring().WorldMatrix(), token = Picture(0, 2).WorldMatrix();
  EXPECT_NEAR(ring.tx, token.tx, 1e-4);
  EXPECT_NEAR(ring.ty, token.ty, 1e-4);
  EXPECT_NEAR(ring.ScaleX(), token.ScaleX(), 1e-4);
  EXPECT_EQ(throws, 1);  // no key of these threw
}

TEST_F(KeyboardPlayTest, EnterMovesTheFocusedTokenAndOneOrTwoPickOnThePopUp) {
  Start(4);
  Place(0, 0, 70);  // only a 1 still fits before home
  Place(0, 2, 20);
  Script(1, 2);
  Press(Key::Space);
  engine->Advance(1.2);
  // The keys were used this turn: the offer shows the focus at once, on the first token.
  EXPECT_EQ(Keys().FocusedToken(), 0);
  EXPECT_EQ(DiceText(0, 0), "1");
  EXPECT_EQ(DiceText(0, 2), "1,2");

  Press(Key::Tab);
  Press(Key::Enter);  // token 2 may use either value: the pop-up asks which
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, 20);
  Press(Key::Digit2);
  EXPECT_FALSE(PopUpShown());
  engine->Advance(1);
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, 22);
  EXPECT_EQ(Store(), (std::vector<int>{1}));

  // The 1 is offered to both again; the focus waited on token 2 and Enter moves it at once.
  EXPECT_EQ(Keys().FocusedToken(), 2);
  Press(Key::Enter);
  Settle();
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, 23);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 70);
  EXPECT_EQ(Turn(), 1);
  EXPECT_EQ(Keys().FocusedToken(), -1) << "a new turn, with nothing offered";

  ExpectInvariants();
}

TEST_F(KeyboardPlayTest, AfterATapThrowEnterFirstShowsTheFocusThenPicks) {
  Start(4);
  OfferTwoOfFour();
  Throw(1, 2);
  Press(Key::Enter);
  EXPECT_EQ(Keys().FocusedToken(), 0);
  EXPECT_FALSE(PopUpShown()) << "never a pick on a focus not yet seen";
  Press(Key::Enter);
  ASSERT_TRUE(PopUpShown());
  Press(Key::Digit1);
  engine->Advance(1);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 11);
  EXPECT_EQ(Store(), (std::vector<int>{2}));
}

TEST_F(KeyboardPlayTest, WhatCoversTheBoardOrHasTheFocusKeepsTheKeys) {
  Start(4);
  OfferTwoOfFour();
  GameObject& leave = *UiManager::instance->askForConfirmation;
  // The leave confirmation opens from its button over the board, and the back key closes it.
  const auto covered = [&](bool shown) {
    if (shown)
      TapOn(*GetScene().Find("Game_Play/Game_Play_Canvas/Back_Button"));
    else
      GetScene().GetInput().QueueBack();
    engine->Advance(0.1);
    ASSERT_EQ(leave.ActiveInHierarchy(), shown);
  };

  // A text field with the focus: the keys are the field's.
  GetScene().GetInput().Focus(BoardSetUP::instance->playerNameListInPutFilds[0]);
  Press(Key::Space);
  Press(Key::Tab);
  EXPECT_EQ(throws, 0);
  GetScene().GetInput().Focus(nullptr);

  covered(true);
  Press(Key::Space);
  EXPECT_EQ(throws, 0);
  Press(Key::Enter);  // the question's own: it plays on, and that Enter throws nothing
  EXPECT_FALSE(leave.ActiveSelf());
  EXPECT_EQ(throws, 0);
  Script(1, 2);
  Press(Key::Space);
  EXPECT_EQ(throws, 1);
  engine->Advance(1.2);

  ASSERT_EQ(Keys().FocusedToken(), 0);
  covered(true);
  EXPECT_EQ(Keys().FocusedToken(), -1) << "no ring through the panel";
  Press(Key::Tab);  // the question's: its focus goes from Play on to Leave
  Press(Key::Space);
  EXPECT_FALSE(PopUpShown());
  covered(false);
  EXPECT_EQ(Keys().FocusedToken(), 0) << "the focus waited, and Tab moved nothing on the board";
  Press(Key::Enter);
  ASSERT_TRUE(PopUpShown());

  covered(true);
  Press(Key::Digit1);
  Press(Key::Digit2);
  EXPECT_EQ(Store(), (std::vector<int>{1, 2}));
  covered(false);
  Press(Key::Digit2);
  EXPECT_EQ(Store(), (std::vector<int>{1}));
}

TEST_F(KeyboardPlayTest, AnAdCardOrAComputerSeatTakesNoThrow) {
  AdmobManager::instance->SetAdID(std::string(build_settings::admobInterstitialUnitId), "");
  engine->Advance(0.1);  // the first load completes
  Start(2, PlayerModeSelection::cpu);
  ASSERT_TRUE(GetScene().Find("Ads/Interstitial")->ActiveInHierarchy());
  Press(Key::Space);
  EXPECT_EQ(throws, 0);
  engine->Advance(LocalAdScreen::kTapGuardSeconds);
  TapOn(*GetScene().Find("Ads/Interstitial/Close"));

  Script(1, 2);
  Press(Key::Space);
  engine->Advance(1.2);
  ASSERT_EQ(Turn(), 1);
  ASSERT_EQ(throws, 1);
  Press(Key::Space);  // the computer's turn: it throws by itself, a moment later
  Press(Key::Enter);
  EXPECT_EQ(throws, 1);
}

TEST_F(KeyboardPlayTest, AScriptPressesKeys) {
  Start(4);
  std::ostringstream out;
  std::string error;
  const ScriptParse script = ParseScript("dice 1 2\nkey space\nwait 2\n");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(RunScript(*engine, script.events, {}, out, error), ScriptResult::kDone) << error;
  EXPECT_EQ(throws, 1);
  EXPECT_EQ(Turn(), 1);
}

}  // namespace
}  // namespace vorandel
