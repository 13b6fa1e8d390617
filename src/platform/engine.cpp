#include "platform/engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/renderer.h"

namespace vorandel {

namespace {

// A busy frame longer than this (the window dragged, the machine paused) counts as this long,
// so that no routine skips several of its steps in one frame.
constexpr double kMaxFrame = 0.1;
constexpr double kFramePeriod = 1.0 / 60;
constexpr Size kHeadlessSize{720, 1280};

Size DefaultWindowSize() {
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int height = std::max(480, usable.h * 88 / 100);
  return {height * 9 / 16, height};
}

}  // namespace

double WindowFrameDelta(double realElapsed, bool slept, double untilDeadline) {
  const double elapsed = std::max(0.0, realElapsed);
  if (!slept || untilDeadline == Scheduler::kNever) return std::min(elapsed, kMaxFrame);
  return std::min(elapsed, std::max(0.0, untilDeadline));
}

std::unique_ptr<Engine> Engine::Create(const EngineConfig& config, std::string& error) {
  std::unique_ptr<Engine> e(new Engine());
  e->config_ = config;
  e->log_ = std::make_unique<Log>();
  e->log_->SetEcho(config.echoLog);
  e->log_->SetErrorPrefix(config.identity.logPrefix);
  const AppIdentity& id = config.identity;
  const std::filesystem::path settingsFile = config.settingsFile.empty()
                                                 ? SettingsStore::DefaultFile(id.organisation, id.application)
                                                 : config.settingsFile;
  e->settings_ = std::make_unique<SettingsStore>(settingsFile, *e->log_, id.settingsHeader);
  e->random_ = std::make_unique<Random>(config.seed);
  e->random_->SetLog(e->log_.get());

  if (config.headless) {
    auto device = std::make_unique<RecordingDevice>();
    device->SetScreenSize(config.size.width > 0 ? config.size : kHeadlessSize);
    e->recordingDevice_ = device.get();
    e->device_ = std::move(device);
    auto audio = std::make_unique<RecordingAudio>();
    e->recordingAudio_ = audio.get();
    e->audio_ = std::move(audio);
  } else {
#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop names its display in the environment; asking SDL without one only
    // gets warnings from its back ends and then a window that shows nowhere.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
      error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); use "
              "--headless to run without a window";
      return nullptr;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display available (") + SDL_GetError() +
              "); use --headless to run without a window";
      return nullptr;
    }
    e->sdlVideo_ = true;
    // With no X11 or Wayland display SDL falls back to drawing nowhere; a player would see a
    // game that never appears. Only an explicit SDL_VIDEODRIVER may choose such a driver.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      error = "no display available (no X11 or Wayland display found); use --headless to run "
              "without a window";
      return nullptr;
    }
    const Size size = config.size.width > 0 ? config.size : DefaultWindowSize();
    e->window_ = SDL_CreateWindow(id.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.width, size.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!e->window_) {
      error = std::string("cannot open a window (") + SDL_GetError() + ")";
      return nullptr;
    }
    SDL_SetWindowMinimumSize(e->window_, 270, 480);
    e->renderer_ = Renderer::ForWindow(e->window_, *e->log_, FontFiles::Find(config.font), error);
    if (!e->renderer_) return nullptr;
    e->device_ = std::make_unique<SdlDevice>(e->window_, *e->log_);
    if (auto mixer = MixerAudio::Open(*e->log_)) {
      e->audio_ = std::move(mixer);
    } else {
      auto silent = std::make_unique<RecordingAudio>();
      e->recordingAudio_ = silent.get();
      e->audio_ = std::move(silent);
    }
  }
  const std::filesystem::path assets = config.assets.empty() ? BuildAssetFolder() : config.assets;
  e->scene_ = std::make_unique<Scene>(
      Services{*e->log_, *e->settings_, *e->device_, *e->audio_, *e->random_, assets});
  return e;
}

Engine::~Engine() {
  scene_.reset();  // components may still use the services while they go
  renderer_.reset();
  audio_.reset();
  device_.reset();
  if (window_) SDL_DestroyWindow(window_);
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
  if (!renderer_)
    renderer_ = Renderer::Offscreen(device_->ScreenSize(), *log_, FontFiles::Find(config_.font), error);
  return renderer_.get();
}

bool Engine::Screenshot(const std::filesystem::path& file, std::string& error) {
  Renderer* r = GetRenderer(error);
  if (!r) return false;
  r->Draw(*scene_);
  return r->SavePng(file, error);
}

// ---- The window -------------------------------------------------------------------------

int Engine::RunWindow() {
  if (!window_) return 1;
  Input& input = scene_->GetInput();
  SDL_StopTextInput();
  bool textInput = false;
  bool pressed = false, dragging = false;
  Vector2 pressAt{}, lastAt{};
  uint64_t drawn = ~uint64_t{0};
  bool exposed = true;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());

  // Mouse positions are in window points; the scene works in drawable pixels.
  auto toPixels = [&](int x, int y) {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Size out = renderer_->OutputSize();
    return Vector2{x * static_cast<float>(out.width) / std::max(1, ww),
                   y * static_cast<float>(out.height) / std::max(1, wh)};
  };

  auto handle = [&](const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT:
        device_->Quit();
        break;
      case SDL_WINDOWEVENT:
        exposed = true;
        scene_->MarkChanged();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          pressed = true;
          dragging = false;
          pressAt = lastAt = toPixels(ev.button.x, ev.button.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (pressed) {
          const Vector2 at = toPixels(ev.motion.x, ev.motion.y);
          if (!dragging && std::hypot(at.x - pressAt.x, at.y - pressAt.y) > 12) dragging = true;
          if (dragging) input.QueueScroll(pressAt, -(at.y - lastAt.y));
          lastAt = at;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && pressed) {
          if (!dragging) input.QueueTap(toPixels(ev.button.x, ev.button.y));
          pressed = dragging = false;
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx, my;
        SDL_GetMouseState(&mx, &my);
        input.QueueScroll(toPixels(mx, my), -40.f * static_cast<float>(ev.wheel.y));
        break;
      }
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) input.QueueBack();
        if (ev.key.keysym.sym == SDLK_BACKSPACE) input.QueueKey(Key::Backspace);
        if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
          input.QueueKey(Key::Enter);
        break;
      case SDL_TEXTINPUT:
        input.QueueText(ev.text.text);
        break;
      default:
        break;
    }
  };

  while (!device_->QuitRequested()) {
    Scheduler& scheduler = scene_->GetScheduler();
    const bool busy = scene_->NeedsFrame() || scheduler.HasActiveTweens() ||
                      scene_->ChangeCount() != drawn || exposed;
    SDL_Event ev;
    if (busy) {
      while (SDL_PollEvent(&ev)) handle(ev);
    } else {
      // Nothing moves: sleep in the event wait until input or the next deadline.
      const double next = scheduler.NextDeadline();
      int timeout = -1;
      if (next != Scheduler::kNever)
        timeout = static_cast<int>(std::ceil(std::max(0.0, next - scene_->Time()) * 1000));
      const bool got = timeout < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, timeout);
      if (got) handle(ev);
      while (SDL_PollEvent(&ev)) handle(ev);
    }
    if (device_->QuitRequested()) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / ticks;
    last = now;
    const double next = scheduler.NextDeadline();
    scene_->Frame(WindowFrameDelta(elapsed, !busy, next - scene_->Time()));

    if (input.WantsTextInput() != textInput) {
      textInput = input.WantsTextInput();
      textInput ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    if (scene_->ChangeCount() != drawn || exposed) {
      renderer_->Draw(*scene_);
      renderer_->Present();
      drawn = scene_->ChangeCount();
      exposed = false;
    }
    // Without vsync a busy loop would spin: hold it near the display's pace.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
    if (busy && spent < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
  }
  return 0;
}

}  // namespace vorandel
