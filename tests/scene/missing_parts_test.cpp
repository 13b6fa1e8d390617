// A part of the game scene gone missing (a manager destroyed by a bug): the game says which,
// once and where, and goes on without it.
#include <string>

#include "game_fixture.h"
#include "scene/saved_game.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {
namespace {

class MissingPartsTest : public GameFixture {
 protected:
  void Remove(Component* part) {
    ASSERT_NE(part, nullptr);
    GetScene().Destroy(part->Object());
    engine->Step();
  }
  int GuardLines() {
    int n = 0;
    for (const std::string& line : GetLog().Lines()) n += line.rfind("guard: ", 0) == 0;
    return n;
  }
};

TEST_F(MissingPartsTest, TheSettingsOpenWithoutThePopUpStackAndSaySoOnce) {
  Remove(StackManager::instance);
  ASSERT_EQ(StackManager::instance, nullptr);
  for (int i = 0; i < 2; ++i) {
    UiManager::instance->Setting();
    engine->Advance(0.5);
    EXPECT_TRUE(UiManager::instance->setting_panel->ActiveSelf()) << "the panel opens all the same";
    UiManager::instance->SettingPanelOff();
    engine->Advance(0.5);
    EXPECT_FALSE(UiManager::instance->setting_panel->ActiveSelf());
  }
  EXPECT_TRUE(
      GetLog().Contains("guard: StackManager::instance missing in Open (shell/screen.cpp:"));
  EXPECT_TRUE(GetLog().Contains("; going on without it"));
  EXPECT_EQ(GuardLines(), 2) << "one for opening, one for closing, however often";
}

TEST_F(MissingPartsTest, AGamePlaysOnWithoutItsKeeperAndSaysSo) {
  Remove(SavedGame::instance);
  ASSERT_EQ(SavedGame::instance, nullptr);
  Start(2);
  for (int i = 0; i < 3; ++i) {
    Pass();
    Settle();
  }
  EXPECT_EQ(Turn(), 1) << "the turn passes as ever";
  ExpectInvariants();
  // The kept game forgotten as the game is laid out, and kept at each rest: each site once.
  EXPECT_EQ(GuardLines(), 2);
  EXPECT_TRUE(
      GetLog().Contains("guard: SavedGame::instance missing in operator() "
                        "(scene/game_scene.cpp:"));
}

using MissingPartsDeathTest = MissingPartsTest;

TEST_F(MissingPartsDeathTest, AReadPastTheSeatsStopsNamingTheIndex) {
  Start(2);
  EXPECT_DEATH(Game().Player(2),
               "guard: index 2 out of range 0..1 for seated player in TestBody "
               "\\(scene/missing_parts_test.cpp:[0-9]+\\); stopping");
}

}  // namespace
}  // namespace vorandel
