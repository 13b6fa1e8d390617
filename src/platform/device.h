#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

struct SDL_Window;

namespace vorandel {

struct Size {
  int width = 0, height = 0;
  friend bool operator==(Size, Size) = default;
};

// True for an http:// or https:// address with a host; the only addresses the game opens, so
// that a link from outside can never start a program or read a local file.
bool IsWebAddress(std::string_view url);

// What the game asks of the device it runs on.
class Device {
 public:
  virtual ~Device() = default;

  virtual void Vibrate() = 0;
  virtual void KeepScreenOn(bool on) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() const = 0;
  // Hands `text` to the device's own share sheet; false where it has none (a desktop).
  virtual bool ShowShareSheet(const std::string& /*text*/) { return false; }
  // Asks the game to end; overrides must call Device::Quit().
  virtual void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // The drawable size in pixels.
  virtual Size ScreenSize() const = 0;
  // The language the player's system prefers first, as a two-letter code ("es"); empty when
  // it does not say.
  virtual std::string PreferredLanguage() const { return {}; }

 private:
  bool quitRequested_ = false;
};

// A device with no hardware, for headless runs and tests: remembers what was asked of it.
class RecordingDevice : public Device {
 public:
  void Vibrate() override { ++vibrations; }
  void KeepScreenOn(bool on) override { screenKeptOn = on; }
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  std::string ClipboardText() const override { return clipboard; }
  bool ShowShareSheet(const std::string& text) override {
    if (hasShareSheet) shared.push_back(text);
    return hasShareSheet;
  }
  Size ScreenSize() const override { return screenSize_; }
  void SetScreenSize(Size size) { screenSize_ = size; }
  std::string PreferredLanguage() const override { return preferredLanguage; }
  std::string preferredLanguage;  // a system that says nothing, unless a test sets it

  int vibrations = 0;
  bool screenKeptOn = false;
  std::vector<std::string> openedUrls;
  std::string clipboard;
  bool hasShareSheet = false;  // a phone's: what is shared goes there, not to the clipboard
  std::vector<std::string> shared;

 private:
  Size screenSize_{720, 1280};
};

// The device behind an SDL window.
class SdlDevice : public Device {
 public:
  SdlDevice(SDL_Window* window, Log& log);
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  void Vibrate() override;
  void KeepScreenOn(bool on) override;
  void OpenUrl(const std::string& url) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() const override;
  bool ShowShareSheet(const std::string& text) override;
  void Quit() override;
  Size ScreenSize() const override;
  std::string PreferredLanguage() const override;

 private:
  struct Haptics;  // opened at the first Vibrate()

  SDL_Window* window_;
  Log& log_;
  std::unique_ptr<Haptics> haptics_;
};

}  // namespace vorandel
