/*
 * Links the engine with the web page around it. In an Emscripten build, requests pass through
 * small JavaScript functions to optional hooks on Module; in other builds the same functions are
 * stubs that return false or zero sizes. In the other direction the page calls app_back, which
 * queues a key event, and app_state, which asks the reader stored by SetStateReader.
 */
#include "platform/browser.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace vorandel::browser {

namespace {
std::function<std::string()> stateReader;
}  // namespace

void SetStateReader(std::function<std::string()> reader) { stateReader = std::move(reader); }

#ifdef __EMSCRIPTEN__

namespace {

// Each page function is optional: a page of another shape leaves it out and loses only that.
// clang-format off
EM_JS(void, PageKeepFiles, (), { if (Module.keepFiles) Module.keepFiles(); });
// `text` arrives as an address in the program's memory, so UTF8ToString has to make a JavaScript
// string of it. A missing hook gives 0, which Share reports as false.
EM_JS(int, PageShare, (const char* text), {
  return Module.shareText ? Module.shareText(UTF8ToString(text)) : 0;
});
EM_JS(int, PageCopy, (const char* text), {
  return Module.copyText ? Module.copyText(UTF8ToString(text)) : 0;
});
EM_JS(int, PageVibrate, (int ms), { return Module.vibrate ? Module.vibrate(ms) : 0; });
EM_JS(void, PageKeepScreenOn, (int on), { if (Module.keepScreenOn) Module.keepScreenOn(on); });
EM_JS(void, PageFirstFrame, (), { if (Module.firstFrame) Module.firstFrame(); });
EM_JS(void, PageClosed, (), { if (Module.gameClosed) Module.gameClosed(); });
// clang-format on

}  // namespace

bool InBrowser() { return true; }
void KeepWrittenFiles() { PageKeepFiles(); }
bool Share(const std::string& text) { return PageShare(text.c_str()) != 0; }
bool Copy(const std::string& text) { return PageCopy(text.c_str()) != 0; }
bool Vibrate(int ms) { return PageVibrate(ms) != 0; }
// True even if the page has no such hook, so SdlDevice::KeepScreenOn never goes on to SDL's screen
// saver calls in a browser.
bool KeepScreenOn(bool on) {
  PageKeepScreenOn(on ? 1 : 0);
  return true;
}
void FirstFrameShown() { PageFirstFrame(); }
void GameClosed() { PageClosed(); }

void PageSize(int& width, int& height) {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  // Fractions of a CSS pixel are cut off: 360.7 becomes 360.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

#else

bool InBrowser() { return false; }
void KeepWrittenFiles() {}
bool Share(const std::string&) { return false; }
bool Copy(const std::string&) { return false; }
bool Vibrate(int) { return false; }
bool KeepScreenOn(bool) { return false; }
void FirstFrameShown() {}
void GameClosed() {}
void PageSize(int& width, int& height) { width = height = 0; }

#endif

// C functions for the page, defined here so that they see this namespace.
extern "C" void app_back() {
  // Queued as a key press, so the game handles it when it next takes events, not inside the page's
  // call.
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&back);
}

extern "C" const char* app_state() {
  // Static, so the returned pointer outlives the call; the next call overwrites the text, so the
  // page must copy it first.
  static std::string state;
  state = stateReader ? stateReader() : "{}";
  return state.c_str();
}

}  // namespace vorandel::browser
