#include "platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/browser.h"
#include "platform/sdl_owned.h"

namespace vorandel {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// Control characters in a logged address would break the log line.
std::string Printable(std::string_view text) {
  std::string shown(text);
  std::replace_if(
      shown.begin(), shown.end(),
      [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }, '?');
  return shown;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return false;
  // Spaces and control characters never belong in an address; refusing them keeps odd input
  // from reaching the system's URL handler.
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f;
  });
}

struct SdlDevice::Haptics {
  bool tried = false;
  bool subsystemStarted = false;
  SDL_Haptic* haptic = nullptr;
};

SdlDevice::SdlDevice(SDL_Window* window, Log& log)
    : window_(window), log_(log), haptics_(std::make_unique<Haptics>()) {}

SdlDevice::~SdlDevice() {
  if (haptics_->haptic) SDL_HapticClose(haptics_->haptic);
  if (haptics_->subsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlDevice::Vibrate() {
  constexpr int kBuzzMs = 80;
  // A phone's browser buzzes through the page; SDL has no haptics there.
  if (browser::Vibrate(kBuzzMs)) return;
  Haptics& h = *haptics_;
  if (!h.tried) {
    // Opened once: most devices have no rumble, and asking again on every move is wasted work.
    h.tried = true;
    std::string problem;
    const auto sdlProblem = [](const char* what) {
      return std::string(what) + ": " + SDL_GetError();
    };
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      problem = sdlProblem("haptics unavailable");
    } else {
      h.subsystemStarted = true;
      if (SDL_NumHaptics() < 1) {
        problem = "no haptic device";
      } else if (!(h.haptic = SDL_HapticOpen(0))) {
        problem = sdlProblem("cannot open the haptic device");
      } else if (SDL_HapticRumbleInit(h.haptic) != 0) {
        problem = sdlProblem("the haptic device cannot rumble");
        SDL_HapticClose(h.haptic);
        h.haptic = nullptr;
      }
    }
    if (!problem.empty()) log_.Write("vibration off: " + problem);
  }
  if (h.haptic) SDL_HapticRumblePlay(h.haptic, 0.6f, kBuzzMs);
}

void SdlDevice::KeepScreenOn(bool on) {
  // A phone's browser keeps its screen on only when the page asks it to.
  if (browser::KeepScreenOn(on)) return;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlDevice::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    log_.Write("refused to open \"" + Printable(url) + "\": not a web address");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log_.Write("cannot open " + url + ": " + SDL_GetError());
}

void SdlDevice::SetClipboardText(const std::string& text) {
  // SDL keeps a browser's clipboard to itself; the page reaches the real one.
  if (browser::InBrowser()) {
    if (!browser::Copy(text)) log_.Write("cannot copy to the clipboard: the browser refused");
    return;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log_.Write(std::string("cannot copy to the clipboard: ") + SDL_GetError());
  }
}

std::string SdlDevice::ClipboardText() const {
  const SdlString text(SDL_GetClipboardText());  // never null; empty on failure
  return text ? text.get() : "";
}

std::string SdlDevice::PreferredLanguage() const {
  std::string language;
  if (const SdlMemory<SDL_Locale> locales(SDL_GetPreferredLocales()); locales)
    if (locales.get()[0].language) language = locales.get()[0].language;
  return language;
}

bool SdlDevice::ShowShareSheet(const std::string& text) { return browser::Share(text); }

void SdlDevice::Quit() {
  Device::Quit();
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

Size SdlDevice::ScreenSize() const {
  Size size;
  if (!window_) return size;
  if (SDL_Renderer* renderer = SDL_GetRenderer(window_);
      renderer && SDL_GetRendererOutputSize(renderer, &size.width, &size.height) == 0) {
    return size;
  }
  // Drawn by a renderer of its own (a browser's page without WebGL): the window's pixels.
  SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  return size;
}

}  // namespace vorandel
