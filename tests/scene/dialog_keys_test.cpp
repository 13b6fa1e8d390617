// The game's questions answered from the keyboard: Enter gives each dialog's default answer, Tab
// moves the ring to the other; the back key still closes what is on top.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/key_focus.h"
#include "shell/stack_manager.h"

namespace vorandel {
namespace {

class DialogKeysTest : public GameFixture {
 protected:
  void Press(Key key) {
    GetScene().GetInput().QueueKey(key);
    engine->Step();
  }
  GameObject& At(const std::string& path) {
    GameObject* o = GetScene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  // The one button of the scene whose ring is shown, by its path from `dialog`.
  std::string Ringed(const std::string& dialog) {
    std::string ringed;
    for (const auto& choice : At(dialog).GetComponent<KeyFocus>()->choices)
      if (choice.ring->ActiveInHierarchy()) ringed += choice.button->Object().Name();
    return ringed;
  }
  GameObject& PopUp() { return *Game().choiceDiceInMove; }
};

TEST_F(DialogKeysTest, OnTheMenuEnterQuitsAndTabTurnsItToStay) {
  const std::string quit = "Canvas/Quit_Panel";
  Press(Key::Escape);  // the keyboard's back key: the question comes with its ring
  ASSERT_TRUE(Shown(quit));
  EXPECT_EQ(Ringed(quit), "Yes");
  Press(Key::Tab);
  EXPECT_EQ(Ringed(quit), "No");
  Press(Key::Enter);
  EXPECT_FALSE(Shown(quit));
  EXPECT_FALSE(Device().QuitRequested());

  // On a phone, a tap and then the back key: no ring; Enter, from a keyboard, still quits.
  TapOn(At("Canvas/Main_Menu/Subtitle"));
  GetScene().GetInput().QueueBack();
  engine->Step();
  ASSERT_TRUE(Shown(quit));
  EXPECT_EQ(Ringed(quit), "") << "a phone's back key is no keyboard";
  Press(Key::Enter);
  EXPECT_TRUE(Device().QuitRequested());
}

TEST_F(DialogKeysTest, TheUpdateNoteTakesTheUpdateOnEnterAndForcedKeepsTheFocusOnIt) {
  const std::string note = "Canvas/Main_Menu/UpDate_Panel";
  UiManager::instance->GameUpdatePanel("Version 2.");
  Press(Key::Enter);
  EXPECT_EQ(Device().openedUrls.size(), 1u);
  Press(Key::BackTab);
  EXPECT_EQ(Ringed(note), "Cancel");
  Press(Key::Enter);
  EXPECT_FALSE(Shown(note));
  EXPECT_EQ(Device().openedUrls.size(), 1u);

  UiManager::instance->ForceGameUpDateNote("You need version 2.");
  Press(Key::Tab);
  EXPECT_EQ(Ringed(note), "UpDate_Button") << "nowhere else to go";
  Press(Key::Enter);
  EXPECT_EQ(Device().openedUrls.size(), 2u);
  EXPECT_TRUE(Shown(note));
}

TEST_F(DialogKeysTest, LeavingAGameAsksWithPlayOnAsTheDefault) {
  const std::string leave = "Canvas/Ask_For_Confirmation";
  Start(4);
  Press(Key::Escape);
  EXPECT_EQ(Ringed(leave), "No");
  Press(Key::Enter);
  EXPECT_FALSE(Shown(leave));
  EXPECT_TRUE(Game().IsGameRunning());

  TapOn(At("Game_Play/Game_Play_Canvas/Back_Button"));
  EXPECT_EQ(Ringed(leave), "") << "opened by a tap: no ring until a key";
  Press(Key::Left);
  EXPECT_EQ(Ringed(leave), "Yes");
  Press(Key::Enter);
  EXPECT_TRUE(Shown("Canvas/Main_Menu"));
  EXPECT_FALSE(Game().IsGameRunning());
}

TEST_F(DialogKeysTest, OnTheTwoValuePopUpEnterTakesTheFirstValueAndTabTheSecond) {
  Start(4);
  Place(0, 0, 10);
  Place(0, 2, 20);
  Throw(1, 2);
  Press(Key::Tab);  // the ring on token 0
  Press(Key::Enter);
  ASSERT_TRUE(PopUp().ActiveSelf());
  EXPECT_EQ(Ringed("Game_Play/Board_Frame/Choice_Dice/Canvas"), "Dice_One");
  Press(Key::Escape);  // the pop-up goes, the token waits with the ring on it
  EXPECT_FALSE(PopUp().ActiveSelf());
  EXPECT_FALSE(UiManager::instance->askForConfirmation->ActiveSelf());
  Press(Key::Enter);
  ASSERT_TRUE(PopUp().ActiveSelf());
  Press(Key::Tab);
  EXPECT_EQ(Ringed("Game_Play/Board_Frame/Choice_Dice/Canvas"), "Dice_Two");
  Press(Key::Enter);
  engine->Advance(1);
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 12);
  EXPECT_EQ(Store(), (std::vector<int>{1}));

  Press(Key::Enter);  // the 1 left, on token 0 still in the ring
  Settle();
  ASSERT_EQ(Token(0, 0).tokenLocalIndex, 13);
  for (int p = 1; p < 4; ++p) Pass();

  // Tapped open, without a ring, Enter answers the first value at once.
  Throw(1, 2);
  TapToken(0, 2);
  ASSERT_TRUE(PopUp().ActiveSelf());
  Press(Key::Enter);
  engine->Advance(1);
  EXPECT_EQ(Token(0, 2).tokenLocalIndex, 21);
  EXPECT_EQ(Store(), (std::vector<int>{2}));
  ExpectInvariants();
}

}  // namespace
}  // namespace vorandel
