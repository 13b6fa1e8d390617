/*
 * Carries calls between the game and the web page around it, in both directions. In an Emscripten
 * build the namespace functions pass through small JavaScript bridges to functions on the page's
 * Module object; in other builds they are stubs that do nothing and report false or zero. The page
 * calls back through the extern "C" functions, which use the state reader and the per-file
 * callbacks registered earlier, or queue SDL events for the game's loop.
 */
#include "platform/browser.h"

#include <SDL.h>

#include <map>

#include "platform/settings_store.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace vorandel::browser {

namespace {
std::function<std::string()> stateReader;
std::map<std::string, std::function<void()>> settingsTaken;  // by file
}  // namespace

void SetStateReader(std::function<std::string()> reader) { stateReader = std::move(reader); }

#ifdef __EMSCRIPTEN__

namespace {

// Each page function is optional: a page of another shape leaves it out and loses only that.
// clang-format off
EM_JS(void, PageKeepFiles, (), { if (Module.keepFiles) Module.keepFiles(); });
// JavaScript gets only an address in the program's memory, so UTF8ToString turns it into a string.
// A page without the function yields 0, which Share reports as false.
EM_JS(int, PageShare, (const char* text), {
  return Module.shareText ? Module.shareText(UTF8ToString(text)) : 0;
});
EM_JS(int, PageCopy, (const char* text), {
  return Module.copyText ? Module.copyText(UTF8ToString(text)) : 0;
});
EM_JS(void, PageShareSettings, (const char* file, const char* header), {
  if (Module.shareSettings) Module.shareSettings(UTF8ToString(file), UTF8ToString(header));
});
EM_JS(void, PageKeepSettingChanges, (const char* file, const char* changes), {
  if (Module.keepSettingChanges)
    Module.keepSettingChanges(UTF8ToString(file), UTF8ToString(changes));
});
EM_JS(int, PageVibrate, (int ms), { return Module.vibrate ? Module.vibrate(ms) : 0; });
EM_JS(void, PageKeepScreenOn, (int on), { if (Module.keepScreenOn) Module.keepScreenOn(on); });
EM_JS(void, PageFirstFrame, (), { if (Module.firstFrame) Module.firstFrame(); });
EM_JS(void, PageClosed, (), { if (Module.gameClosed) Module.gameClosed(); });
// clang-format on

}  // namespace

bool InBrowser() { return true; }
void KeepWrittenFiles() { PageKeepFiles(); }
void ShareSettings(const std::string& file, const std::string& header,
                   const std::function<void()>& taken) {
  if (taken) {
    // Stored before the page is told, so a call to app_settings_taken finds it even if it comes at
    // once.
    settingsTaken[file] = taken;
    PageShareSettings(file.c_str(), header.c_str());
  } else {
    settingsTaken.erase(file);
  }
}
void KeepSettingChanges(const std::string& file, const std::string& changes) {
  PageKeepSettingChanges(file.c_str(), changes.c_str());
}
bool Share(const std::string& text) { return PageShare(text.c_str()) != 0; }
bool Copy(const std::string& text) { return PageCopy(text.c_str()) != 0; }
bool Vibrate(int ms) { return PageVibrate(ms) != 0; }
bool KeepScreenOn(bool on) {
  PageKeepScreenOn(on ? 1 : 0);
  // True even when the page has no keepScreenOn, so SdlDevice::KeepScreenOn leaves SDL's screen
  // saver alone.
  return true;
}
void FirstFrameShown() { PageFirstFrame(); }
void GameClosed() { PageClosed(); }

void PageSize(int& width, int& height) {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  // The cast drops the fraction: 360.7 CSS pixels become 360.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

#else

bool InBrowser() { return false; }
void KeepWrittenFiles() {}
void ShareSettings(const std::string&, const std::string&, const std::function<void()>&) {}
void KeepSettingChanges(const std::string&, const std::string&) {}
bool Share(const std::string&) { return false; }
bool Copy(const std::string&) { return false; }
bool Vibrate(int) { return false; }
// False here makes SdlDevice::KeepScreenOn go on to SDL's own calls.
bool KeepScreenOn(bool) { return false; }
void FirstFrameShown() {}
void GameClosed() {}
void PageSize(int& width, int& height) { width = height = 0; }

#endif

// C functions for the page, defined here so that they see this namespace.
extern "C" void app_back() {
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  // SDL copies the event into its queue, so a local one is enough.
  SDL_PushEvent(&back);
}

extern "C" const char* app_state() {
  // Static, so the returned pointer outlives the call; the next call overwrites the text.
  static std::string state;
  state = stateReader ? stateReader() : "{}";
  return state.c_str();
}

extern "C" const char* app_merge_settings(const char* header, const char* stored, int size,
                                          const char* changes) {
  static std::string merged;
  merged =
      MergeSettingChanges(header, std::string_view(stored, static_cast<size_t>(size)), changes);
  return merged.c_str();
}

extern "C" void app_settings_taken(const char* file) {
  if (const auto it = settingsTaken.find(file); it != settingsTaken.end() && it->second)
    it->second();
  // Wakes the loop, which idles while nothing moves, to show what changed.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  // Queued after the callback, so the woken loop sees its results, and also when no callback is
  // registered.
  SDL_PushEvent(&wake);
}

}  // namespace vorandel::browser
