#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/device.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sdl_owned.h"
#include "platform/settings_store.h"

struct SDL_Window;

namespace vorandel {

class Renderer;
class SoundOpenedLate;

// How far one frame of the window moves the clock: by the real time since the last frame, so
// that the scene's time keeps up with the player's. A busy frame moves it by at most 0.1 s (the
// window dragged, the machine paused), so that nothing jumps far in one frame; a frame after
// sleeping in the event wait until a deadline by at most 0.1 s past that deadline
// (`untilDeadline`). After sleeping with nothing waiting (infinite `untilDeadline`) the whole
// time counts: nothing can skip a step, and what counts time since it was shown (a card that
// takes taps only after a moment) sees the time the player saw it. Waits count from their
// deadlines, so a frame that comes late delays nothing after it.
double WindowFrameDelta(double realElapsed, bool slept, double untilDeadline);

// The timing of a window's frames, apart from the window so that any clock can drive it: which
// frames the scene needs, how long the window may sleep, and how far each frame moves the
// scene's clock.
class WindowClock {
 public:
  // `now`: the window's clock as the loop begins.
  WindowClock(Scene& scene, double now) : scene_(scene), last_(now) {}

  // The next frame should come at once: input waits, a Start or a destruction is to run, a
  // tween moves, a component updates every frame, or a routine or delayed call is due.
  bool Busy() const;
  // How long the window may sleep from `now`, until the next deadline; Scheduler::kNever when
  // nothing waits.
  double SleepLimit(double now) const;
  // How long a busy window pauses from `now`, so that the next frame begins a display's period
  // after the last one did, or at the next deadline when that is sooner.
  double PauseLimit(double now) const;
  // Runs the scene's frame that starts at `now` on the window's clock (seconds, only ever
  // forward); `slept`: the window slept in its event wait since the last frame.
  void Frame(double now, bool slept);

 private:
  Scene& scene_;
  double last_;  // when the last frame began
};

// The names under which the engine shows and keeps things for the game it runs: the game gives
// its own, so that its window, its messages and its files carry its name.
struct AppIdentity {
  std::string title;                          // the window's
  std::string logPrefix;                      // before each error on the console
  std::string settingsHeader = "settings 1";  // the settings file's first line
  // The player's folder: APPLICATION names it on a Linux desktop, both name SDL's preference
  // folder elsewhere (and where a Linux desktop kept the files before); see PlayerFolder.
  std::string organisation;
  std::string application;
};

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 0;
  AppIdentity identity;
  std::filesystem::path settingsFile;  // empty: the player's folder (PlayerFolder)
  // The game's other files in the settings' folder, moved with the settings into the player's
  // folder from where earlier versions kept them (MovePlayerFiles).
  std::vector<std::string> filesBesideSettings;
  std::filesystem::path font;    // empty: DejaVu Sans from the asset folder's fonts/
  std::filesystem::path assets;  // empty: found from the program's folder (assets.h)
  Size size;                     // 0 x 0: a default for the mode
  bool echoLog = true;
  std::filesystem::path logFile;  // empty: the log is kept nowhere but where SDL sends it
  std::string iconSvg;  // the window's icon, as an SVG document; empty: the desktop's default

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
  std::unique_ptr<GuardLog> guardLog_;  // the scene's guards write to log_, to the end
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Renderer> renderer_;
  RecordingDevice* recordingDevice_ = nullptr;
  RecordingAudio* recordingAudio_ = nullptr;
  SoundOpenedLate* sound_ = nullptr;  // in audio_, in a window
  OwnedWindow window_;                // let go of in the destructor, after what draws in it
  EngineConfig config_;
  std::filesystem::path assets_;  // the folder the game's files are loaded from
  bool sdlVideo_ = false;
};

}  // namespace vorandel
