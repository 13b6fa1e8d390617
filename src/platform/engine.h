#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings_store.h"

struct SDL_Window;

namespace vorandel {

class Renderer;
class SoundOpenedLate;

// How far one frame of the window moves the clock. A busy frame moves it by the real time it
// took, but by at most 0.1 s (the window dragged, the machine paused), so that no routine skips
// several steps at once. A frame after sleeping in the event wait until a deadline moves it by
// the time slept, but never past that deadline (`untilDeadline`; infinite when nothing waits,
// which counts as a busy frame).
double WindowFrameDelta(double realElapsed, bool slept, double untilDeadline);

// The names under which the engine shows and keeps things for the game it runs: the game gives
// its own, so that its window, its messages and its files carry its name.
struct AppIdentity {
  std::string title;                          // the window's
  std::string logPrefix;                      // before each error on the console
  std::string settingsHeader = "settings 1";  // the settings file's first line
  // The per-user data folder, as SDL's preference path names it.
  std::string organisation;
  std::string application;
};

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 0;
  AppIdentity identity;
  std::filesystem::path settingsFile;  // empty: the user's settings folder
  std::filesystem::path font;          // empty: DejaVu Sans where Debian puts it
  std::filesystem::path assets;        // empty: the source tree's assets/ the build was made from
  Size size;                           // 0 x 0: a default for the mode
  bool echoLog = true;

  // A headless run with a quiet log, for tests and benchmarks.
  static EngineConfig Quiet(std::filesystem::path settingsFile, uint64_t seed = 1) {
    EngineConfig c;
    c.seed = seed;
    c.settingsFile = std::move(settingsFile);
    c.echoLog = false;
    return c;
  }
};

// Owns the services and the one scene, and runs it: in a window in real time, or headless in
// virtual time that jumps from deadline to deadline.
class Engine {
 public:
  // Null with a message in `error` when no window can be opened.
  static std::unique_ptr<Engine> Create(const EngineConfig& config, std::string& error);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& GetScene() { return *scene_; }
  Log& GetLog() { return *log_; }
  SettingsStore& Settings() { return *settings_; }
  Device& GetDevice() { return *device_; }
  Random& GetRandom() { return *random_; }
  AudioOutput& Audio() { return *audio_; }
  // The recorders behind a headless engine (null in a window).
  RecordingDevice* DeviceRecord() { return recordingDevice_; }
  RecordingAudio* AudioRecord() { return recordingAudio_; }
  bool Headless() const { return window_ == nullptr; }

  // Builds the scene and runs its Awake steps.
  void Build(const std::function<void(Scene&)>& build);

  // Virtual time. Step runs the frames that pending work needs, without moving time.
  void Step();
  void Advance(double seconds);
  // Runs until `done` says so or nothing is left to wait for; false when `maxSeconds` ran out.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);

  bool Screenshot(const std::filesystem::path& file, std::string& error);
  Renderer* GetRenderer(std::string& error);

  // The window's loop, until the player closes the window or the game quits.
  int RunWindow();

 private:
  Engine() = default;
  // The services behind a headless engine: recorders of what the game asks for.
  void UseRecorders();
  // The window and the services behind it; false with a message in `error` when it cannot open.
  bool OpenWindow(std::string& error);
  // The window's sound device, opened after the first frame.
  void OpenSound();
  void Settle();
  void FrameAt(double time);

  std::unique_ptr<Log> log_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Renderer> renderer_;
  RecordingDevice* recordingDevice_ = nullptr;
  RecordingAudio* recordingAudio_ = nullptr;
  SoundOpenedLate* sound_ = nullptr;  // in audio_, in a window
  SDL_Window* window_ = nullptr;
  EngineConfig config_;
  bool sdlVideo_ = false;
};

}  // namespace vorandel
