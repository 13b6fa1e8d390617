#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phone_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "services/java_calls.h"
#include "services/native_bridge.h"
#include "services/video_ads.h"
#include "support/scripted_video_ads.h"

namespace vorandel {
namespace {

// ---- The bundle ---------------------------------------------------------------------------------

using PhoneServicesTest = StandInFixture;

TEST_F(PhoneServicesTest, TheSceneFindsEachServiceUntilTheServicesGo) {
  Scene& scene = GetScene();
  EXPECT_EQ(scene.Get<MobileAds>(), &phone->Ads());
  EXPECT_EQ(scene.Get<VideoAds>(), &phone->Videos());
  EXPECT_EQ(scene.Get<JavaCalls>(), &phone->Java());
  EXPECT_EQ(scene.Get<NativeBridge>(), &phone->Bridge());

  // The services go while the engine is still running, the reverse of the usual teardown, so the
  // scene has to forget them by itself. The fixture's later reset then finds an empty pointer and
  // does nothing.
  phone.reset();
  EXPECT_EQ(scene.Get<MobileAds>(), nullptr);
  EXPECT_EQ(scene.Get<NativeBridge>(), nullptr);
  // No hook of theirs is left in the scene: a back key after them is the game's.
  bool backSeen = false;
  // The flag latches, so a frame without the key cannot clear an earlier sighting.
  AddRecorded(scene.Root(), "Probe").onUpdate = [&](float) {
    backSeen = backSeen || scene.GetInput().BackKeyDown();
  };
  scene.GetInput().QueueBack();
  engine->Step();
  EXPECT_TRUE(backSeen);
}

// ---- Video ads ----------------------------------------------------------------------------------

class VideoAdsTest : public StandInFixture {
 protected:
  VideoAds& Videos() { return phone->Videos(); }
  ShowOptions Recording() {
    ShowOptions options;
    // The callback writes into the fixture, so results arriving in a later frame, after Show has
    // returned, are still collected in order.
    options.resultCallback = [this](ShowResult r) { results.push_back(r); };
    return options;
  }
  std::vector<ShowResult> results;
};

TEST_F(VideoAdsTest, PlacementsAreReadyOnceInitialisedUnlessAdsAreOffOrFailing) {
  EXPECT_FALSE(Videos().IsReady());
  Videos().Initialize("4182736", false);
  EXPECT_TRUE(Videos().IsReady());
  EXPECT_TRUE(Videos().IsReady("rewardedVideo"));
  // Initialize is not called again, so the setting must be read at each query: the same placement
  // was ready a moment ago and is refused under either value.
  for (int setting : {0, 2}) {
    engine->Settings().SetInt("ads", setting);
    EXPECT_FALSE(Videos().IsReady("rewardedVideo")) << setting;
  }
}

TEST_F(VideoAdsTest, AVideoCountsDownAndFinishesOrIsSkipped) {
  Videos().Initialize("4182736", false);
  Videos().Show("rewardedVideo", Recording());
  ASSERT_TRUE(Shown("Ads/Video"));
  EXPECT_TRUE(Shown("Ads/Video/Skip"));
  TapAt({360, 300});
  EXPECT_EQ(gameTaps, 0) << "the card covers the game";
  // The countdown lasts three seconds. At 2.9 nothing has been reported; the next 0.1 closes the
  // card and reports Finished once.
  engine->Advance(2.9);
  EXPECT_TRUE(results.empty());
  engine->Advance(0.1);
  EXPECT_FALSE(Shown("Ads/Video"));
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});

  Videos().Show("rewardedVideo", Recording());
  // One second in, two are left on the countdown, so the five-second advance below runs well past
  // the point where it would have finished.
  engine->Advance(1);
  TapOn(*At("Ads/Video/Skip"));
  EXPECT_FALSE(Shown("Ads/Video"));
  engine->Advance(5);  // the countdown of the skipped video must not report as well
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped}));

  // The default placement shows the same card and reports to nobody.
  Videos().Show();
  EXPECT_TRUE(Shown("Ads/Video"));
  engine->Advance(3);
  EXPECT_FALSE(Shown("Ads/Video"));
}

TEST_F(VideoAdsTest, APlacementThatIsNotReadyFailsLaterAndShowsNothing) {
  Videos().Show("rewardedVideo", Recording());  // not initialised
  EXPECT_TRUE(results.empty()) << "never inside the call";
  // Advancing by no time at all is enough to deliver the failure: it waits for the engine's next
  // turn, not for a countdown. A caller can therefore finish its own work after Show before the
  // callback runs.
  engine->Advance(0);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_FALSE(Shown("Ads/Video"));
}

TEST(ScriptedVideoAdsTest, ResultsGoToTheOldestWaitingShow) {
  ScriptedVideoAds videos;
  std::vector<std::string> heard;
  auto note = [&](const char* who) {
    ShowOptions o;
    o.resultCallback = [&heard, who](ShowResult r) {
      heard.push_back(std::string(who) + " " + ToString(r));
    };
    return o;
  };
  videos.SetReady("rewardedVideo", true);
  EXPECT_TRUE(videos.IsReady("rewardedVideo"));
  // Readiness is kept per placement; the default one, recorded below as "video", was not set.
  EXPECT_FALSE(videos.IsReady());
  videos.Show("rewardedVideo", note("a"));
  videos.Show();
  // Showing "other" works although it was not made ready: the scripted service records and queues
  // a show without checking readiness.
  videos.Show("other", note("b"));
  // Three shows, but two callbacks. Skipped goes to a, Finished goes past the show without a
  // callback to b, and the third delivery returns false because nobody is waiting.
  EXPECT_TRUE(videos.DeliverResult(ShowResult::Skipped));
  EXPECT_TRUE(videos.DeliverResult(ShowResult::Finished));
  EXPECT_FALSE(videos.DeliverResult(ShowResult::Failed));
  EXPECT_EQ(heard, (std::vector<std::string>{"a skipped", "b finished"}));
  EXPECT_EQ(videos.calls,
            (std::vector<std::string>{"show rewardedVideo", "show video", "show other"}));
}

// ---- Java calls ---------------------------------------------------------------------------------

class JavaCallsTest : public StandInFixture {
 protected:
  JavaCalls& Java() { return phone->Java(); }
  JavaObject Activity() {
    return Java().GetStaticObjectField(Java().FindClass(JavaCalls::kActivityClass),
                                       JavaCalls::kActivityField);
  }
  // What Android code does to show a toast: make it with the activity, then show it.
  void Toast(const JavaObject& activity, const std::string& text) {
    // The task captures by reference, which works because it has run by the time RunOnUiThread
    // returns; the tests read the toast list straight after this call without stepping the engine.
    Java().RunOnUiThread(activity, [&] {
      JavaObject toast = Java().CallStatic(Java().FindClass(JavaCalls::kToastClass), "makeText",
                                           {activity, text, 0});
      Java().Call(toast, "show", {});
    });
  }
};

TEST_F(JavaCallsTest, AToastOfTheCurrentActivityShowsABriefNotice) {
  const JavaObject activity = Activity();
  ASSERT_TRUE(activity);
  Toast(activity, "No video avalible");
  EXPECT_EQ(Java().uiThreadTasks, 1);
  // The size is asserted first because the next lines index into the list.
  ASSERT_EQ(Java().toastsShown.size(), 1u);
  EXPECT_EQ(Java().toastsShown[0].text, "No video avalible");
  EXPECT_EQ(Java().toastsShown[0].duration, 0);
  EXPECT_EQ(NoticeText(), "No video avalible");
}

TEST_F(JavaCallsTest, WithoutAnActivityNothingRunsAndNothingIsShown) {
  // The null activity travels down the chain: the static field gives a null object, RunOnUiThread
  // drops a task for it, and so the toast is not even made and the task count stays at zero.
  Java().SetActivityPresent(false);
  const JavaObject activity = Activity();
  EXPECT_FALSE(activity);
  Toast(activity, "No video avalible");
  EXPECT_EQ(Java().uiThreadTasks, 0);
  EXPECT_TRUE(Java().toastsShown.empty());
  EXPECT_EQ(At("Notice"), nullptr);
}

TEST_F(JavaCallsTest, UnknownClassesMethodsAndBadArgumentsGiveNullAndAreLogged) {
  EXPECT_FALSE(Java().FindClass("com.example.Missing"));
  EXPECT_TRUE(GetLog().Contains("com.example.Missing"));
  const JavaClass toast = Java().FindClass(JavaCalls::kToastClass);
  // Two different ways to lack an activity: here the argument is left out, so the text stands in
  // its place; next it is given but null.
  EXPECT_FALSE(Java().CallStatic(toast, "makeText", {std::string("no activity"), 0}));
  EXPECT_FALSE(
      Java().CallStatic(toast, "makeText", {JavaObject{}, std::string("null activity"), 0}));
  EXPECT_FALSE(Java().CallStatic(toast, "cancelAll", {}));
  // A real object with an unknown method, then a known method on a null object. Both answer null
  // instead of stopping the program.
  EXPECT_FALSE(Java().Call(Activity(), "finish", {}));
  EXPECT_FALSE(Java().Call(JavaObject{}, "show", {}));
  Java().RunOnUiThread(JavaObject{}, [] { ADD_FAILURE() << "no activity, no task"; });
  EXPECT_TRUE(Java().toastsShown.empty());
  EXPECT_TRUE(GetLog().Contains("cancelAll"));
}

// ---- Native bridge ------------------------------------------------------------------------------

class NativeBridgeTest : public StandInFixture {
 protected:
  NativeBridge& Bridge() { return phone->Bridge(); }
  const std::string& Clipboard() { return engine->DeviceRecord()->clipboard; }
};

TEST_F(NativeBridgeTest, ShareTextPutsTheTextOnTheClipboardAndSaysSo) {
  // Registration has to come first; the same call made before it is refused, as the next test
  // shows.
  EXPECT_EQ(Bridge().RegisterModule("ShareBunch"), "ok");
  const std::string text = "Vorandel \n Download From https://example.org/x";
  EXPECT_EQ(Bridge().Call("ShareBunch", "shareText", {{"text", text}}), "ok");
  EXPECT_EQ(Clipboard(), text);
  EXPECT_EQ(NoticeText(), "Copied to the clipboard, ready to paste");
  ASSERT_EQ(Bridge().calls.size(), 1u);
  EXPECT_EQ(Bridge().calls[0].module, "ShareBunch");
  EXPECT_EQ(Bridge().calls[0].operation, "shareText");
  EXPECT_EQ(Bridge().calls[0].args, (BridgeArgs{{"text", text}}));
  EXPECT_EQ(Bridge().registrations, std::vector<std::string>{"ShareBunch"});
}

TEST_F(NativeBridgeTest, CallsTheDesktopCannotServeAnswerWithAnErrorAndChangeNothing) {
  // Each refusal has one cause: module not registered, operation unknown, argument under the wrong
  // key, module unknown. The last three come after a good registration, so that cannot be what
  // fails them.
  EXPECT_NE(Bridge().Call("ShareBunch", "shareText", {{"text", "early"}}), "ok")
      << "not registered yet";
  EXPECT_NE(Bridge().RegisterModule("Camera"), "ok");
  Bridge().RegisterModule("ShareBunch");
  EXPECT_NE(Bridge().Call("ShareBunch", "shareImage", {{"text", "x"}}), "ok");
  EXPECT_NE(Bridge().Call("ShareBunch", "shareText", {{"body", "x"}}), "ok");
  EXPECT_NE(Bridge().Call("Camera", "shareText", {{"text", "x"}}), "ok");
  EXPECT_EQ(Clipboard(), "");
  EXPECT_EQ(At("Notice"), nullptr);
  // The count covers the four Call attempts; the two registrations are not part of it.
  EXPECT_EQ(Bridge().calls.size(), 4u) << "every call is recorded, served or not";
}

}  // namespace
}  // namespace vorandel
