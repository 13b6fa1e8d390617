/*
 * Checks that the recording device keeps what it was asked for a test to read back, and which
 * strings count as web addresses.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

namespace vorandel {
namespace {

TEST(DeviceTest, RecordingDeviceRemembersWhatWasAsked) {
  RecordingDevice device;
  EXPECT_EQ(device.ScreenSize(), (Size{720, 1280}));
  device.Vibrate();
  device.Vibrate();
  device.KeepScreenOn(true);
  device.OpenUrl("https://example.org/rules");
  device.SetClipboardText("room 42");
  device.SetScreenSize({1080, 1920});
  // Asked before Quit() so that the true at the end can only come from that call.
  EXPECT_FALSE(device.QuitRequested());
  device.Quit();

  EXPECT_EQ(device.vibrations, 2);
  EXPECT_TRUE(device.screenKeptOn);
  EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://example.org/rules"});
  EXPECT_EQ(device.clipboard, "room 42");
  EXPECT_EQ(device.ScreenSize(), (Size{1080, 1920}));
  EXPECT_TRUE(device.QuitRequested());
}

TEST(DeviceTest, OnlyWebAddressesAreOpened) {
  const struct {
    const char* url;
    bool open;
  } cases[] = {
      {"https://example.org", true},
      {"http://example.org/a?b=c#d", true},
      {"HTTPS://Example.org", true},
      {"hTtP://example.org", true},
      {"", false},
      {"https://", false},
      {"https:/x", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"; rm -rf ~", false},
      {"ftp://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org\n--help", false},
  };
  // The quotes in the message make an empty url or a leading space visible.
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.open) << '"' << c.url << '"';
}

}  // namespace
}  // namespace vorandel
