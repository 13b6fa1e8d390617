// The notice: a brief text at the top of the screen, as a phone's toast, that never takes a
// tap.
#include "platform/notice.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tap_counter_fixture.h"

namespace vorandel {
namespace {

using NoticeTest = TapCounterFixture;

TEST_F(NoticeTest, ANoticeStaysForTwoAndAHalfSecondsWithoutTakingTaps) {
  ShowNotice(GetScene(), "Hello");
  EXPECT_EQ(NoticeText(), "Hello");
  // The notice also goes to the log, once for each showing.
  EXPECT_EQ(GetLog().Count("notice: Hello"), 1);
  EXPECT_EQ(At("Notice")->GetComponent<Canvas>()->sortingOrder, 2000);
  TapOn(*At("Notice/Text"));
  EXPECT_EQ(gameTaps, 1) << "taps reach what lies under a notice";
  engine->Advance(2.4);
  EXPECT_EQ(NoticeText(), "Hello");
  // This brings the total to 2.5 seconds, the moment at which the notice must be gone.
  engine->Advance(0.1);
  EXPECT_FALSE(Shown("Notice"));
}

TEST_F(NoticeTest, ANewNoticeReplacesTheShownOneAndStartsTheTimeAgain) {
  ShowNotice(GetScene(), "First");
  engine->Advance(2);
  ShowNotice(GetScene(), "A second, much longer notice that needs more than one line of text");
  EXPECT_EQ(NoticeText(), "A second, much longer notice that needs more than one line of text");
  // Four seconds after the first notice, so its 2.5 seconds have run out, but only two seconds
  // into the second. A hide still pending from the first would show here.
  engine->Advance(2);
  EXPECT_TRUE(Shown("Notice")) << "the first notice's time must not hide the second";
  engine->Advance(0.5);
  EXPECT_FALSE(Shown("Notice"));

  ShowNotice(GetScene(), "Third");
  EXPECT_EQ(NoticeText(), "Third");
  int notices = 0;
  // A hidden notice stays among the root's children, so a new object made for each call would be
  // counted here as 2 or 3.
  for (const auto& child : GetScene().Root().Children()) notices += child->Name() == "Notice";
  EXPECT_EQ(notices, 1) << "one notice object, reused";
}

}  // namespace
}  // namespace vorandel
