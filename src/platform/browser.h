#pragma once

#include <functional>
#include <string>

// What the engine asks of the web page it runs in (web/index.html). Outside a browser each of
// these does nothing and says so by its result.
namespace vorandel::browser {

// True in the browser build.
bool InBrowser();
// Stores the files written since the last call in the browser's lasting storage (the page keeps
// the settings folder there), in the background.
void KeepWrittenFiles();
// Keeps the settings file `file` in the browser's lasting storage, which every tab of the page
// shares: the page merges the changes of each save into what is stored there (rather than
// copying the file whole over what another tab stored), and writes into the file what the other
// tabs store, calling `taken` after it. Called before anything is written; a null `taken` stops
// the calls.
void ShareSettings(const std::string& file, const std::string& header,
                   const std::function<void()>& taken);
// Hands the page the changes a save of that file made, as FormatSettingChanges writes them.
void KeepSettingChanges(const std::string& file, const std::string& changes);
// Hands `text` to the device's share sheet; false where the browser has none.
bool Share(const std::string& text);
// Puts `text` on the clipboard; false where the browser refuses.
bool Copy(const std::string& text);
// Buzzes the phone for `ms` milliseconds; false where the browser cannot (or outside one).
bool Vibrate(int ms);
// Keeps the phone's screen from dimming while the page shows (or lets it again); false outside
// a browser.
bool KeepScreenOn(bool on);
// Tells the page that the first frame is on the screen.
void FirstFrameShown();
// Tells the page that the game has ended (the player chose to leave).
void GameClosed();
// The size the page gives the game, in CSS pixels; 0 x 0 outside a browser.
void PageSize(int& width, int& height);
// What the page's `app_state()` returns: the game's state as JSON, for the page's tests.
void SetStateReader(std::function<std::string()> reader);

}  // namespace vorandel::browser

// Called by the page: the phone's back gesture, as the back key; the state for its tests; the
// settings text `stored` (`size` bytes) with `changes` made to it (MergeSettingChanges), valid
// until the next call; what other tabs stored, written into the settings file `file`.
extern "C" void app_back();
extern "C" const char* app_state();
extern "C" const char* app_merge_settings(const char* header, const char* stored, int size,
                                          const char* changes);
extern "C" void app_settings_taken(const char* file);
