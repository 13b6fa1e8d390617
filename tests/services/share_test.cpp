/*
 * Drives a ShareBunch component in a headless scene and checks its two outside links: the one live
 * instance behind a static accessor, and the native bridge that carries the text to the device.
 * The component is built and the engine stepped once before a test shares anything. Shared text
 * goes to the device's share sheet if it has one, otherwise to the clipboard with a notice on
 * screen. The bridge and the device record keep what they were given, and the tests compare
 * against those records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phone_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/build_settings.h"
#include "services/native_bridge.h"
#include "services/share_bunch.h"

namespace vorandel {
namespace {

class ShareBunchTest : public PhoneFixture {
 protected:
  // The scene owns the component, so the returned reference is good only until its object is
  // destroyed.
  ShareBunch& BuildWithShare() {
    ShareBunch* share = nullptr;
    engine->Build(
        [&](Scene& s) { share = &s.Root().AddChild("ShareBunch").AddComponent<ShareBunch>(); });
    engine->Step();
    return *share;
  }
  NativeBridge& Bridge() { return phone->Bridge(); }
};

TEST_F(ShareBunchTest, TheFirstShareComponentRegistersTheModuleOnceAndALaterOneRemovesItself) {
  // The instance is static and outlives a fixture, so null here also shows that no earlier test
  // left one behind.
  EXPECT_EQ(ShareBunch::GetInstance(), nullptr);
  ShareBunch& share = BuildWithShare();
  EXPECT_EQ(ShareBunch::GetInstance(), &share);
  EXPECT_EQ(Bridge().registrations, std::vector<std::string>{"ShareBunch"});
  EXPECT_TRUE(share.Object().KeptOnReload());

  const Template another = [](GameObject& parent) -> GameObject& {
    GameObject& o = parent.AddChild("SecondShare");
    o.AddComponent<ShareBunch>();
    o.AddChild("Child");
    return o;
  };
  GetScene().Instantiate(another, GetScene().Root());
  engine->Step();
  EXPECT_EQ(GetScene().Root().FindQuiet("SecondShare"), nullptr);
  EXPECT_EQ(ShareBunch::GetInstance(), &share);
  // Still one registration: the late component has to go without registering the module a second
  // time.
  EXPECT_EQ(Bridge().registrations.size(), 1u);
}

TEST_F(ShareBunchTest, TheSharedTextReachesTheModuleWithItsLineBreakIntact) {
  ShareBunch& share = BuildWithShare();
  const std::string text =
      "Vorandel \n Download From " + std::string(build_settings::shareStoreUrl);
  share.ShareText(text);
  ASSERT_EQ(Bridge().calls.size(), 1u);
  EXPECT_EQ(Bridge().calls[0].module, ShareBunch::BUNCH);
  EXPECT_EQ(Bridge().calls[0].operation, "shareText");
  EXPECT_EQ(Bridge().calls[0].args, (BridgeArgs{{"text", text}}));
  EXPECT_EQ(engine->DeviceRecord()->clipboard, text);
  GameObject* notice = GetScene().Root().FindQuiet("Notice/Text");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetComponent<Text>()->GetText(), "Copied to the clipboard, ready to paste");
}

TEST_F(ShareBunchTest, ADeviceWithAShareSheetGetsTheTextThereAndNotOnTheClipboard) {
  ShareBunch& share = BuildWithShare();
  // Set after the module was registered, so the choice between sheet and clipboard has to be made
  // when the text is shared.
  engine->DeviceRecord()->hasShareSheet = true;
  share.ShareText("Vorandel");
  EXPECT_EQ(engine->DeviceRecord()->shared, std::vector<std::string>{"Vorandel"});
  EXPECT_EQ(engine->DeviceRecord()->clipboard, "");
  EXPECT_EQ(GetScene().Root().FindQuiet("Notice/Text"), nullptr);  // the sheet says enough
}

TEST_F(ShareBunchTest, DestroyingTheLiveComponentLeavesNoInstance) {
  ShareBunch& share = BuildWithShare();
  GetScene().Destroy(share.Object());
  // From here on the share reference points at a destroyed component and must not be used.
  engine->Step();
  EXPECT_EQ(ShareBunch::GetInstance(), nullptr);
}

}  // namespace
}  // namespace vorandel
