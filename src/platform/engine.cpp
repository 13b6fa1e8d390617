#include "platform/engine.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>
#endif

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/assets.h"
#include "platform/browser.h"
#include "platform/player_folder.h"
#include "platform/renderer.h"

namespace vorandel {

namespace {

// A busy frame longer than this (the window dragged, the machine paused) counts as this long,
// so that no routine skips several of its steps in one frame.
constexpr double kMaxFrame = 0.1;
constexpr double kFramePeriod = 1.0 / 60;
constexpr Size kHeadlessSize{720, 1280};

// The window's icon, drawn from an SVG document at a size that docks and task bars show well.
void SetWindowIcon(SDL_Window* window, const std::string& svg, Log& log) {
  if (svg.empty()) return;
  constexpr int kIconPixels = 128;
  OwnedSurface icon;
  if (const OwnedRWops rw{SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))})
    icon.reset(IMG_LoadSizedSVG_RW(rw.get(), kIconPixels, kIconPixels));
  if (!icon) {
    log.Error(std::string("the window's icon cannot be drawn (") + SDL_GetError() + ")");
    return;
  }
  SDL_SetWindowIcon(window, icon.get());
}

Size DefaultWindowSize() {
  // A page gives the game the whole of its place, whatever its shape.
  if (Size page; browser::PageSize(page.width, page.height), page.width > 0 && page.height > 0)
    return page;
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int height = std::max(480, usable.h * 88 / 100);
  return {height * 9 / 16, height};
}

}  // namespace

// Sound whose device opens only once the window shows its first frame: opening it takes a tenth
// of a second where no sound device answers, and the window need not wait for that. Music asked
// for before then starts when it opens; the game's other sounds answer taps, which come later.
class SoundOpenedLate : public AudioOutput {
 public:
  bool Opened() const { return output_ != nullptr; }
  void Open(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    if (music_) output_->SetMusic(&*music_, musicVolume_);
  }
  void PlayOneShot(const AudioClip& clip, float volume) override {
    if (output_) output_->PlayOneShot(clip, volume);
  }
  void SetMusic(const AudioClip* clip, float volume) override {
    if (output_) return output_->SetMusic(clip, volume);
    music_ = clip ? std::optional<AudioClip>(*clip) : std::nullopt;
    musicVolume_ = volume;
  }
  void SetPaused(bool paused) override {
    if (output_) output_->SetPaused(paused);
  }

 private:
  std::unique_ptr<AudioOutput> output_;
  std::optional<AudioClip> music_;
  float musicVolume_ = 0;
};

double WindowFrameDelta(double realElapsed, bool slept, double untilDeadline) {
  const double elapsed = std::max(0.0, realElapsed);
  if (!slept) return std::min(elapsed, kMaxFrame);
  if (untilDeadline == Scheduler::kNever) return elapsed;
  return std::min(elapsed, std::max(0.0, untilDeadline) + kMaxFrame);
}

bool WindowClock::Busy() const {
  const Scheduler& scheduler = scene_.GetScheduler();
  return scene_.NeedsFrame() || scene_.UpdatesEveryFrame() || scheduler.HasActiveTweens() ||
         scheduler.NextDeadline() <= scene_.Time();
}

double WindowClock::SleepLimit(double now) const {
  const double next = scene_.GetScheduler().NextDeadline();
  if (next == Scheduler::kNever) return next;
  // The scene's time is that of the last frame's beginning.
  return std::max(0.0, next - scene_.Time() - (now - last_));
}

double WindowClock::PauseLimit(double now) const {
  return std::min(std::max(0.0, last_ + kFramePeriod - now), SleepLimit(now));
}

void WindowClock::Frame(double now, bool slept) {
  const double elapsed = now - last_;
  last_ = now;
  const double next = scene_.GetScheduler().NextDeadline();
  scene_.Frame(WindowFrameDelta(elapsed, slept, next - scene_.Time()));
}

std::unique_ptr<Engine> Engine::Create(const EngineConfig& config, std::string& error) {
  std::unique_ptr<Engine> e(new Engine());
  e->config_ = config;
  e->log_ = std::make_unique<Log>();
  e->log_->SetEcho(config.echoLog);
  e->log_->SetErrorPrefix(config.identity.logPrefix);
  e->guardLog_ = std::make_unique<GuardLog>(*e->log_);
  if (std::string why; !config.logFile.empty() && !e->log_->KeepInFile(config.logFile, why))
    e->log_->Error("the log is not kept: " + why);
  const AppIdentity& id = config.identity;
  std::filesystem::path settingsFile = config.settingsFile;
  if (settingsFile.empty()) {
    std::vector<std::string> files{SettingsStore::kFileName};
    files.insert(files.end(), config.filesBesideSettings.begin(), config.filesBesideSettings.end());
    const std::filesystem::path folder =
        MovePlayerFiles(EarlierPlayerFolder(id.organisation, id.application),
                        PlayerFolder(id.organisation, id.application), files, *e->log_);
    settingsFile = folder / SettingsStore::kFileName;
  }
  e->settings_ = std::make_unique<SettingsStore>(settingsFile, *e->log_, id.settingsHeader);
  e->random_ = std::make_unique<Random>(config.seed);
  e->random_->SetLog(e->log_.get());
  e->assets_ = AssetFolder(config.assets, id.application);
  e->log_->Write("assets: " + QuotedFile(e->assets_));

  if (config.headless) {
    e->UseRecorders();
  } else if (!e->OpenWindow(error)) {
    return nullptr;
  }
  e->scene_ = std::make_unique<Scene>(
      Services{*e->log_, *e->settings_, *e->device_, *e->audio_, *e->random_, e->assets_});
  // Texts are measured by the renderer that draws them; a headless engine makes its offscreen
  // one when first asked.
  e->scene_->SetTextMeasure([engine = e.get()](const Component& text) {
    std::string why;
    Renderer* renderer = engine->GetRenderer(why);
    return renderer ? renderer->Measure(text) : std::nullopt;
  });
  return e;
}

void Engine::UseRecorders() {
  auto device = std::make_unique<RecordingDevice>();
  device->SetScreenSize(config_.size.width > 0 ? config_.size : kHeadlessSize);
  recordingDevice_ = device.get();
  device_ = std::move(device);
  auto audio = std::make_unique<RecordingAudio>();
  recordingAudio_ = audio.get();
  audio_ = std::move(audio);
}

bool Engine::OpenWindow(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // A Linux desktop names its display in the environment; asking SDL without one only
  // gets warnings from its back ends and then a window that shows nowhere.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error =
        "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); use "
        "--headless to run without a window";
    return false;
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() +
            "); use --headless to run without a window";
    return false;
  }
  sdlVideo_ = true;
  // With no X11 or Wayland display SDL falls back to drawing nowhere; a player would see a
  // game that never appears. Only an explicit SDL_VIDEODRIVER may choose such a driver.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error =
        "no display available (no X11 or Wayland display found); use --headless to run "
        "without a window";
    return false;
  }
  const Size size = config_.size.width > 0 ? config_.size : DefaultWindowSize();
  window_.reset(SDL_CreateWindow(config_.identity.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), 270, 480);
  SetWindowIcon(window_.get(), config_.iconSvg, *log_);
  renderer_ =
      Renderer::ForWindow(window_.get(), *log_, FontFiles::Find(config_.font, assets_), error);
  if (!renderer_) return false;
  device_ = std::make_unique<SdlDevice>(window_.get(), *log_);
  auto sound = std::make_unique<SoundOpenedLate>();
  sound_ = sound.get();
  audio_ = std::move(sound);
  return true;
}

void Engine::OpenSound() {
  if (!sound_ || sound_->Opened()) return;
  if (auto mixer = MixerAudio::Open(*log_)) {
    sound_->Open(std::move(mixer));
  } else {
    // No sound device: the game plays on in silence.
    auto silent = std::make_unique<RecordingAudio>();
    recordingAudio_ = silent.get();
    sound_->Open(std::move(silent));
  }
}

Engine::~Engine() {
  scene_.reset();     // components may still use the services while they go
  renderer_.reset();  // its textures and SDL renderer, before the window it draws in
  audio_.reset();
  device_.reset();
  window_.reset();  // before the video subsystem quits
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Engine::Build(const std::function<void(Scene&)>& build) {
  build(*scene_);
  scene_->FinishBuild();
}

// ---- Virtual time -----------------------------------------------------------------------

void Engine::Settle() {
  // Start steps, taps and destruction want a frame now; a chain of them is bounded so that
  // a component that keeps making new ones cannot hang a headless run.
  int frames = 0;
  while (scene_->NeedsFrame()) {
    if (++frames > 1000) {
      log_->Error("the scene keeps asking for frames without time passing; moving on");
      return;
    }
    scene_->Frame(0);
  }
}

void Engine::FrameAt(double time) {
  scene_->Frame(std::max(0.0, time - scene_->Time()));
  Settle();
}

void Engine::Step() {
  if (scene_->FrameCount() == 0 || scene_->NeedsFrame()) FrameAt(scene_->Time());
}

void Engine::Advance(double seconds) {
  Step();
  const double target = scene_->Time() + std::max(0.0, seconds);
  int sameTime = 0;
  for (;;) {
    double next = scene_->GetScheduler().NextDeadline();
    if (next > target) break;
    // Work that keeps rescheduling itself for "now" still lets time move on.
    if (next <= scene_->Time()) {
      if (++sameTime > 1000) next = scene_->Time() + kFramePeriod;
    } else {
      sameTime = 0;
    }
    FrameAt(std::min(next, target));
  }
  if (target > scene_->Time()) FrameAt(target);
}

bool Engine::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  Step();
  const double limit = scene_->Time() + maxSeconds;
  while (!done()) {
    const double next = scene_->GetScheduler().NextDeadline();
    if (next == Scheduler::kNever) return true;  // nothing left that could change anything
    if (next > limit) return false;
    FrameAt(std::max(next, scene_->Time()));
  }
  return true;
}

Renderer* Engine::GetRenderer(std::string& error) {
  // Off screen, the picture follows the device's size when a test or script resizes it.
  if (renderer_ && !window_ && renderer_->OutputSize() != device_->ScreenSize()) renderer_.reset();
  if (!renderer_)
    renderer_ = Renderer::Offscreen(device_->ScreenSize(), *log_,
                                    FontFiles::Find(config_.font, assets_), error);
  return renderer_.get();
}

bool Engine::Screenshot(const std::filesystem::path& file, std::string& error) {
  Renderer* r = GetRenderer(error);
  if (!r) return false;
  r->Draw(*scene_);
  return r->SavePng(file, error);
}

// ---- The window -------------------------------------------------------------------------

namespace {

// A left-button press moved this far, in drawable pixels, is a drag that scrolls, not a tap.
constexpr float kDragStartPixels = 12;

// The window's frames: SDL's events become the scene's input, the clock follows real time (see
// WindowClock) and the scene is drawn when it changed. It keeps what goes on from one frame to
// the next.
class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, Scene& scene, Device& device, AudioOutput& audio,
             Renderer& renderer)
      : window_(window),
        scene_(scene),
        device_(device),
        audio_(audio),
        renderer_(renderer),
        input_(scene.GetInput()),
        clock_(scene, 0),
        start_(SDL_GetPerformanceCounter()) {
    SDL_StopTextInput();
  }

  // Something moves, is due or waits to be drawn, so that the next frame should come at once.
  bool Busy() const { return clock_.Busy() || scene_.ChangeCount() != drawn_ || exposed_; }

  // Sleeps in the event wait until input or the scene's next deadline, and handles the event
  // that woke it.
  // How long the loop may sleep from now: until the scene's next deadline.
  double SleepLimit() const { return clock_.SleepLimit(Now()); }

  void WaitForEvent() {
    const double limit = SleepLimit();
    SDL_Event ev;
    const bool got = limit == Scheduler::kNever
                         ? SDL_WaitEvent(&ev)
                         : SDL_WaitEventTimeout(&ev, static_cast<int>(std::ceil(limit * 1000)));
    if (got) Handle(ev);
  }

  // One frame: handles the events that are waiting; then, unless they asked to quit (false),
  // runs the scene's frame at the real time (`slept`: the loop slept in WaitForEvent since) and
  // draws it when something changed.
  bool Step(bool slept) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Handle(ev);
    if (device_.QuitRequested()) return false;
    clock_.Frame(Now(), slept);
    FollowTextInput();
    DrawWhenChanged();
    return true;
  }

  // Without vsync a busy loop would spin: it waits for the display's pace, or the next deadline.
  void Pause() const { SDL_Delay(static_cast<Uint32>(clock_.PauseLimit(Now()) * 1000)); }

 private:
  // Seconds since the loop began.
  double Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
  }

  void Handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT:
        device_.Quit();
        break;
      case SDL_WINDOWEVENT:
        // Out of sight (a browser tab hidden, the window minimised) the game falls silent.
        if (ev.window.event == SDL_WINDOWEVENT_HIDDEN ||
            ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
          audio_.SetPaused(true);
        if (ev.window.event == SDL_WINDOWEVENT_SHOWN || ev.window.event == SDL_WINDOWEVENT_RESTORED)
          audio_.SetPaused(false);
        exposed_ = true;
        scene_.MarkChanged();
        break;
      case SDL_RENDER_TARGETS_RESET:
        renderer_.ForgetBackdrop();
        exposed_ = true;
        break;
      case SDL_RENDER_DEVICE_RESET:  // a phone's GPU context was lost: every texture is gone
        renderer_.ForgetTextures();
        exposed_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        audio_.SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        audio_.SetPaused(false);
        exposed_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) Press(ToPixels(ev.button.x, ev.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (pressed_) Drag(ToPixels(ev.motion.x, ev.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && pressed_) Release(ev.button.x, ev.button.y);
        break;
      case SDL_MOUSEWHEEL:
        Wheel(ev.wheel.y);
        break;
      case SDL_KEYDOWN:
        KeyDown(ev.key.keysym.sym);
        break;
      case SDL_TEXTINPUT:
        input_.QueueText(ev.text.text);
        break;
      default:
        break;
    }
  }

  // Mouse positions are in window points; the scene works in drawable pixels.
  Vector2 ToPixels(int x, int y) const {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Size out = renderer_.OutputSize();
    return Vector2{x * static_cast<float>(out.width) / std::max(1, ww),
                   y * static_cast<float>(out.height) / std::max(1, wh)};
  }

  // A press becomes a tap when it is let go where it began, or a drag that scrolls.
  void Press(Vector2 at) {
    pressed_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = at;
  }

  void Drag(Vector2 at) {
    if (!dragging_ && std::hypot(at.x - pressAt_.x, at.y - pressAt_.y) > kDragStartPixels)
      dragging_ = true;
    if (dragging_) input_.QueueScroll(pressAt_, -(at.y - lastAt_.y));
    lastAt_ = at;
  }

  void Release(int x, int y) {
    if (!dragging_) input_.QueueTap(ToPixels(x, y));
    pressed_ = dragging_ = false;
  }

  void Wheel(int notches) {
    int mx, my;
    SDL_GetMouseState(&mx, &my);
    input_.QueueScroll(ToPixels(mx, my), -40.f * static_cast<float>(notches));
  }

  void KeyDown(SDL_Keycode key) {
    if (key == SDLK_F11) ToggleFullscreen();
    if (key == SDLK_ESCAPE) input_.QueueKey(Key::Escape);
    if (key == SDLK_AC_BACK) input_.QueueBack();
    if (key == SDLK_BACKSPACE) input_.QueueKey(Key::Backspace);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) input_.QueueKey(Key::Enter);
    if (key == SDLK_SPACE) input_.QueueKey(Key::Space);
    if (key == SDLK_TAB) input_.QueueKey(SDL_GetModState() & KMOD_SHIFT ? Key::BackTab : Key::Tab);
    if (key == SDLK_LEFT) input_.QueueKey(Key::Left);
    if (key == SDLK_RIGHT) input_.QueueKey(Key::Right);
    if (key == SDLK_UP) input_.QueueKey(Key::Up);
    if (key == SDLK_DOWN) input_.QueueKey(Key::Down);
    if (key == SDLK_1 || key == SDLK_KP_1) input_.QueueKey(Key::Digit1);
    if (key == SDLK_2 || key == SDLK_KP_2) input_.QueueKey(Key::Digit2);
  }

  // The whole screen without the desktop's frame, or back to the window as it was.
  void ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // The on-screen keyboard and text events are on while a field has the focus.
  void FollowTextInput() {
    if (input_.WantsTextInput() == textInput_) return;
    textInput_ = input_.WantsTextInput();
    textInput_ ? SDL_StartTextInput() : SDL_StopTextInput();
  }

  void DrawWhenChanged() {
    if (scene_.ChangeCount() == drawn_ && !exposed_) return;
    renderer_.Draw(scene_);
    renderer_.Present();
    if (drawn_ == ~uint64_t{0}) browser::FirstFrameShown();
    drawn_ = scene_.ChangeCount();
    exposed_ = false;
  }

  SDL_Window* window_;
  Scene& scene_;
  Device& device_;
  AudioOutput& audio_;
  Renderer& renderer_;
  Input& input_;
  bool textInput_ = false;
  bool pressed_ = false, dragging_ = false;  // the left button
  Vector2 pressAt_{}, lastAt_{};
  uint64_t drawn_ = ~uint64_t{0};  // the scene's change count when it was last drawn
  bool exposed_ = true;            // a window event came (shown, resized): draw it again
  WindowClock clock_;
  const Uint64 start_;  // the performance counter when the loop began
  const double ticksPerSecond_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

}  // namespace

#ifdef __EMSCRIPTEN__

namespace {

// The browser calls the page's frames; the loop cannot wait in SDL_WaitEventTimeout there
// without rewriting the whole program into resumable code (ASYNCIFY). So it idles the browser's
// way: while nothing moves it stops asking for animation frames, and an event or the next
// deadline asks again.
struct BrowserLoop {
  WindowLoop& loop;
  std::function<void()> afterFrame;
  bool paused = false;
  bool slept = false;
  long timer = 0;  // the wake-up at the next deadline, while paused

  static void Frame(void* self) { static_cast<BrowserLoop*>(self)->Step(); }

  void Step() {
    if (!loop.Step(slept)) {
      emscripten_cancel_main_loop();
      browser::GameClosed();
      return;
    }
    slept = false;
    afterFrame();
    if (loop.Busy()) return;
    const double limit = loop.SleepLimit();
    emscripten_pause_main_loop();
    paused = slept = true;
    if (limit != Scheduler::kNever) timer = emscripten_set_timeout(&Wake, limit * 1000, this);
  }

  static void Wake(void* self) {
    auto& me = *static_cast<BrowserLoop*>(self);
    me.timer = 0;
    me.Resume();
  }

  // SDL calls this as each event is queued, from the browser's event handlers.
  static int Watch(void* self, SDL_Event*) {
    static_cast<BrowserLoop*>(self)->Resume();
    return 0;
  }

  void Resume() {
    if (!paused) return;
    paused = false;
    if (timer) emscripten_clear_timeout(timer);
    timer = 0;
    emscripten_resume_main_loop();
  }
};

}  // namespace

int Engine::RunWindow() {
  if (!window_) return 1;
  // Both live as long as the page: the browser's main loop never returns here.
  static WindowLoop loop(window_.get(), *scene_, *device_, *audio_, *renderer_);
  static BrowserLoop browserLoop{loop, [this] { OpenSound(); }};
  SDL_AddEventWatch(&BrowserLoop::Watch, &browserLoop);
  emscripten_set_main_loop_arg(&BrowserLoop::Frame, &browserLoop, 0, 1);
  return 0;
}

#else

int Engine::RunWindow() {
  if (!window_) return 1;
  WindowLoop loop(window_.get(), *scene_, *device_, *audio_, *renderer_);
  while (!device_->QuitRequested()) {
    const bool busy = loop.Busy();
    // Nothing moves: sleep until input or the next deadline.
    if (!busy) loop.WaitForEvent();
    if (!loop.Step(!busy)) break;
    OpenSound();  // once the first frame shows
    if (busy) loop.Pause();
  }
  return 0;
}

#endif

}  // namespace vorandel
