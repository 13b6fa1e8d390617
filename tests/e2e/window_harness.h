#pragma once

// The real program in a real window under a virtual X server (Xvfb), looked at through
// ImageMagick's `import` and played with real pointer and key events (xdotool), as a player plays
// it. Where things are on the screen comes from a headless run at the same size, whose layout is
// the window's; its pictures are what the window should show.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../app/program_runner.h"

namespace vorandel::window {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Size {
  int width = 0, height = 0;
  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
  friend std::ostream& operator<<(std::ostream& o, Size s) { return o << s.Text(); }
};

// The shapes the game is tried at: a small and a large phone, a tall one and a landscape screen.
inline const Size kPhoneSmall{360, 800}, kPhone{720, 1280}, kPhoneTall{1080, 2340},
    kLandscape{1280, 720};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  static Rect FromJson(const nlohmann::json& r) {
    if (!r.is_array() || r.size() != 4) return {};
    return {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
  }
  int CentreX() const { return x + w / 2; }
  int CentreY() const { return y + h / 2; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Within(Size s) const {
    return !Empty() && x >= 0 && y >= 0 && x + w <= s.width && y + h <= s.height;
  }
  std::string Text() const {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
           std::to_string(h) + "]";
  }
};

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows from the top, three bytes a pixel
  bool Empty() const { return rgb.empty(); }
  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
};

// A binary PPM (P6, 8 bits a channel), as ImageMagick writes one; empty when it is not one.
inline Image ReadPpm(const std::string& bytes) {
  size_t at = 0;
  auto number = [&]() -> int {
    while (at < bytes.size() &&
           (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
      if (bytes[at] == '#')
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      else
        ++at;
    }
    int value = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
      value = value * 10 + (bytes[at++] - '0');
    return value;
  };
  if (bytes.compare(0, 2, "P6") != 0) return {};
  at = 2;
  Image image;
  image.width = number();
  image.height = number();
  const int maxValue = number();
  ++at;  // the one blank before the pixels
  const size_t size = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3;
  if (maxValue != 255 || image.width <= 0 || bytes.size() < at + size) return {};
  image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  return image;
}

// The pixels of `r` (within both images) whose colours are more than `tolerance` apart on a
// channel. The window and the headless renderer blend gradients a step apart here and there.
inline int PixelsThatDiffer(const Image& a, const Image& b, Rect r, int tolerance = 40) {
  if (a.width != b.width || a.height != b.height) return r.w * r.h;
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, a.width), y1 = std::min(r.y + r.h, a.height);
  int differ = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char *p = a.At(x, y), *q = b.At(x, y);
      differ += std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                std::abs(p[2] - q[2]) > tolerance;
    }
  return differ;
}

// Two pictures show the same thing in `r`: a few pixels may differ, as an icon drawn by another
// rasteriser's rounding does.
inline bool Alike(const Image& a, const Image& b, Rect r) {
  return !a.Empty() && a.width == b.width && a.height == b.height &&
         PixelsThatDiffer(a, b, r) * 50 <= std::max(r.w * r.h, 1);
}

// What a command printed.
inline std::string Output(const std::string& command) {
  std::string text;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    ::pclose(p);
  }
  return text;
}

inline bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls `condition` until it holds or `limit` passes; the last answer.
inline bool Eventually(const std::function<bool()>& condition, Clock::duration limit) {
  for (const auto deadline = Clock::now() + limit;;) {
    if (condition()) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

// What a headless run showed at one `look` of its script: the state dumped and the picture.
struct View {
  nlohmann::json state;
  Image picture;

  const nlohmann::json& Screen() const {
    static const nlohmann::json none = nlohmann::json::object();
    return state.contains("screen") ? state["screen"] : none;
  }
  // A shown button by its scene path, e.g. "Canvas/Main_Menu/Local"; empty when not shown.
  Rect Button(const std::string& path) const {
    const auto& buttons = Screen().value("buttons", nlohmann::json::object());
    return buttons.contains(path) ? Rect::FromJson(buttons[path]) : Rect{};
  }
  Rect Board() const { return Rect::FromJson(Screen().value("board", nlohmann::json())); }
  // Where a player's token is tapped while it is offered; empty when it is not.
  Rect Token(int player, int token) const {
    const auto& seats = Screen().value("seats", nlohmann::json::array());
    if (player < 0 || player >= static_cast<int>(seats.size())) return {};
    const auto& tokens = seats[static_cast<size_t>(player)].value("tokens", nlohmann::json());
    if (!tokens.is_array() || token < 0 || token >= static_cast<int>(tokens.size())) return {};
    return Rect::FromJson(tokens[static_cast<size_t>(token)]);
  }
  // A part ("dice", "arrow", "plate", "name") of a player's seat, by player index.
  Rect Seat(int player, const char* part) const {
    const auto& seats = Screen().value("seats", nlohmann::json::array());
    if (player < 0 || player >= static_cast<int>(seats.size())) return {};
    return Rect::FromJson(seats[static_cast<size_t>(player)].value(part, nlohmann::json()));
  }
};

class WindowTest : public ProgramRunner {
 protected:
  void SetUp() override {
    ProgramRunner::SetUp();
    for (const char* tool : {"Xvfb", "xdotool", "import", "convert"})
      if (!Installed(tool))
        GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick (scripts/setup.sh); no " << tool;
    StartXServer();
  }

  // Starts a virtual X server and waits until it answers. Its own lines go to xvfb.log in the
  // test's folder, to be shown when a game finds no display on it.
  void StartXServer() {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    server_ = ::fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      ::dup2(pipeFds[1], 3);  // Xvfb writes the number of the display it took to fd 3
      std::freopen((dir_ / "xvfb.log").c_str(), "a", stderr);
      // Room for the tallest and the widest window at once.
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1300x2400x24", "-nolisten",
               "tcp", nullptr);
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    char number[16] = {};
    const ssize_t n = ::read(pipeFds[0], number, sizeof number - 1);
    ::close(pipeFds[0]);
    ASSERT_GT(n, 0) << "Xvfb did not start: " << Slurp(dir_ / "xvfb.log");
    display_ = ":" + std::string(number, static_cast<size_t>(n - (number[n - 1] == '\n')));
    ASSERT_TRUE(Eventually(
        [&] {
          return std::system((X() + "xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
        },
        20s))
        << "Xvfb took display " << display_
        << " but does not answer there: " << Slurp(dir_ / "xvfb.log");
  }

  void StopXServer() {
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
    server_ = -1;
  }

  void TearDown() override {
    if (game_ > 0) {
      ::kill(game_, SIGTERM);
      ::waitpid(game_, nullptr, 0);
    }
    StopXServer();
    ProgramRunner::TearDown();
  }

  // Runs `script` headless at `size` from the settings the window starts from; each line `look`
  // in it lets a second of virtual time pass (slides and bounces come to rest), then records a
  // View.
  // With `keptIn`, it starts from the settings and the kept game of that folder instead.
  std::vector<View> Views(Size size, const std::string& script,
                          const std::filesystem::path& keptIn = {}) {
    const std::filesystem::path dir = dir_ / ("headless-" + std::to_string(++headlessRuns_));
    std::filesystem::create_directories(dir);
    for (const char* file : {"settings.txt", "game.save"}) {
      const std::filesystem::path from = (keptIn.empty() ? dir_ : keptIn) / file;
      if ((!keptIn.empty() || from.filename() == "settings.txt") && std::filesystem::exists(from))
        std::filesystem::copy_file(from, dir / file);
    }
    std::string expanded;
    int looks = 0;
    for (size_t at = 0; at < script.size();) {
      const size_t end = std::min(script.find('\n', at), script.size());
      const std::string line = script.substr(at, end - at);
      at = end + 1;
      if (line != "look") {
        expanded += line + "\n";
        continue;
      }
      expanded += "wait 1\ndump-state\nscreenshot " +
                  (dir / ("look-" + std::to_string(looks++) + ".png")).string() + "\n";
    }
    std::ofstream(dir / "script.txt") << expanded;
    const std::string command = "'" VORANDEL_BINARY "' --headless --seed " + std::to_string(kSeed) +
                                " --settings-dir '" + dir.string() + "' --size " + size.Text() +
                                " --script '" + (dir / "script.txt").string() + "' 2>'" +
                                (dir / "stderr").string() + "' </dev/null";
    std::vector<View> views;
    std::string out = Output(command);
    for (size_t at = 0; at < out.size();) {
      const size_t end = std::min(out.find('\n', at), out.size());
      if (end > at) views.push_back({nlohmann::json::parse(out.substr(at, end - at)), {}});
      at = end + 1;
    }
    EXPECT_EQ(static_cast<int>(views.size()), looks) << Slurp(dir / "stderr") << expanded;
    for (size_t i = 0; i < views.size(); ++i)
      views[i].picture =
          ReadPpm(Output("convert '" + (dir / ("look-" + std::to_string(i) + ".png")).string() +
                         "' -depth 8 ppm:-"));
    return views;
  }

  // Starts the game in a window of `size` on the virtual display, with the seed the headless
  // runs take, and waits for the window. Its files are in the test's folder, or, when `home_`
  // is set, where a player's are: under that home, with no XDG variable set.
  void StartGame(Size size) {
    size_ = size;
    if (!LaunchAndFindWindow() && GameGone() &&
        Slurp(dir_ / "window.log").find("no display available") != std::string::npos) {
      // The game found no display on a server that answered a moment ago: the server, not the
      // game, is at fault (seen once on a loaded many-core machine). Say so, and start over
      // once on a new server.
      std::cerr << "the game found no display at " << display_ << " (Xvfb "
                << (ServerRunning() ? "still running" : "gone") << "); its log:\n"
                << Slurp(dir_ / "xvfb.log") << "starting a new Xvfb\n";
      StopXServer();
      StartXServer();
      if (HasFatalFailure()) return;
      LaunchAndFindWindow();
    }
    ASSERT_FALSE(window_.empty()) << "no window appeared; the game's log:\n"
                                  << Slurp(dir_ / "window.log") << "Xvfb's log:\n"
                                  << Slurp(dir_ / "xvfb.log");
  }

  // Starts the game and waits until its window shows or it ends; whether a window showed.
  bool LaunchAndFindWindow() {
    // What the desktop's D-Bus library keeps at exit, under the sanitizers, is not the game's.
    std::ofstream(dir_ / "leaks.supp") << "leak:libdbus-1.so\n";
    game_ = ::fork();
    if (game_ < 0) return false;
    if (game_ == 0) {
      ::setenv("DISPLAY", display_.c_str(), 1);
      const char* leaks = std::getenv("LSAN_OPTIONS");
      ::setenv("LSAN_OPTIONS",
               ((leaks && *leaks ? std::string(leaks) + ":" : std::string()) +
                "suppressions=" + (dir_ / "leaks.supp").string())
                   .c_str(),
               1);
      if (home_.empty()) {
        ::setenv("XDG_STATE_HOME", dir_.c_str(), 1);  // the window's log, kept beside its settings
      } else {
        ::setenv("HOME", home_.c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
          ::unsetenv(name);
      }
      std::freopen((dir_ / "window.log").c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      const std::string seed = std::to_string(kSeed);
      // The tests follow the game through its diagnostic lines, in the log the window keeps.
      if (home_.empty())
        ::execl(VORANDEL_BINARY, VORANDEL_BINARY, "--settings-dir", dir_.c_str(), "--seed",
                seed.c_str(), "--size", size_.Text().c_str(), nullptr);
      else
        ::execl(VORANDEL_BINARY, VORANDEL_BINARY, "--seed", seed.c_str(), "--size",
                size_.Text().c_str(), nullptr);
      ::_exit(127);
    }
    window_.clear();
    Eventually(
        [&] {
          window_ = Output(X() + "xdotool search --pid " + std::to_string(game_) +
                           " 2>/dev/null | tail -1");
          while (!window_.empty() && window_.back() == '\n') window_.pop_back();
          return !window_.empty() || GameGone();
        },
        60s);  // a loaded machine and the sanitizer build start slowly
    return !window_.empty();
  }

  // Whether the game started last has ended (and is reaped).
  bool GameGone() {
    if (game_ <= 0) return true;
    if (::waitpid(game_, nullptr, WNOHANG) != game_) return false;
    game_ = -1;
    return true;
  }
  bool ServerRunning() const { return server_ > 0 && ::kill(server_, 0) == 0; }

  // Closes the window as its close button does (SDL takes SIGTERM for the same quit) and waits
  // for the program to end; its exit code, or -1 when it did not end by itself.
  int CloseGame() {
    if (game_ <= 0) return -1;
    ::kill(game_, SIGTERM);
    int status = 0;
    ::waitpid(game_, &status, 0);
    game_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Keeps the window's pixels now as NAME.png in the folder VORANDEL_WINDOW_PICTURES names, for
  // a person to look at; nothing without it.
  void KeepPicture(const std::string& name) const {
    const char* folder = std::getenv("VORANDEL_WINDOW_PICTURES");
    if (!folder || !*folder) return;
    std::system(
        (X() + "import -window " + window_ + " '" + folder + "/" + name + ".png' 2>/dev/null")
            .c_str());
  }

  // The window's pixels now.
  Image Grab() const {
    return ReadPpm(Output(X() + "import -window " + window_ + " -depth 8 ppm:- 2>/dev/null"));
  }

  // Waits until the window shows in `r` what `view` shows there (a panel has slid in, a resize
  // has been drawn).
  bool WaitUntilLike(const View& view, Rect r, Clock::duration limit = 10s) const {
    return Eventually([&] { return Alike(Grab(), view.picture, r); }, limit);
  }
  // Waits until the window's pixels in `r` differ from `before`'s.
  bool WaitUntilChanged(const Image& before, Rect r, Clock::duration limit = 10s) const {
    return Eventually([&] { return PixelsThatDiffer(Grab(), before, r, 16) > 0; }, limit);
  }
  // Waits until `r` holds still for a few frames' time; the last picture.
  Image WaitUntilStill(Rect r, Clock::duration limit = 10s) const {
    Image last = Grab();
    Eventually(
        [&] {
          std::this_thread::sleep_for(100ms);
          Image now = Grab();
          const bool still = PixelsThatDiffer(now, last, r, 0) == 0;
          last = std::move(now);
          return still;
        },
        limit);
    return last;
  }

  // A click (press and release) at the centre of `r`, in window pixels.
  void Click(Rect r) {
    ASSERT_FALSE(r.Empty()) << "nothing to click";
    Xdotool("mousemove --window " + window_ + " " + std::to_string(r.CentreX()) + " " +
            std::to_string(r.CentreY()) + " click 1");
  }
  // Waits until the window shows `path`'s button where `view` has it, then clicks it.
  void ClickWhenShown(const View& view, const std::string& path) {
    const Rect button = view.Button(path);
    ASSERT_FALSE(button.Empty()) << path << " is not shown in the headless run";
    ASSERT_TRUE(WaitUntilLike(view, button)) << path << " did not appear at " << button.Text();
    Click(button);
  }
  // A key press and release with the window focused, e.g. "Escape".
  void Key(const std::string& name) { Xdotool("windowfocus --sync " + window_ + " key " + name); }
  // Resizes the window, moved to the screen's corner first so that the whole of it fits.
  void Resize(Size size) {
    Xdotool("windowmove --sync " + window_ + " 0 0 windowsize --sync " + window_ + " " +
            std::to_string(size.width) + " " + std::to_string(size.height));
    size_ = size;
  }

  // A rectangle of the 480 x 854 canvas given by its centre (x right, y up, from the canvas's
  // centre) and size, in window pixels, as the game lays out its centred buttons.
  Rect CanvasRect(float x, float y, float w, float h) const {
    const float scale = std::min(size_.width / 480.f, size_.height / 854.f);
    return {static_cast<int>(size_.width / 2.f + (x - w / 2) * scale),
            static_cast<int>(size_.height / 2.f - (y + h / 2) * scale), static_cast<int>(w * scale),
            static_cast<int>(h * scale)};
  }

  // How many lines of the window's log are `line`.
  int LogCount(const std::string& line) const { return CountLines(Log(), line); }
  int TerminalCount(const std::string& line) const {
    return CountLines(Slurp(dir_ / "window.log"), line);
  }
  static int CountLines(const std::string& log, const std::string& line) {
    int count = 0;
    for (size_t at = 0; (at = log.find(line + "\n", at)) != std::string::npos; at += line.size())
      count += at == 0 || log[at - 1] == '\n';
    return count;
  }

  // Waits until the settings file holds `line`, for at most `limit`.
  bool SettingsHold(const std::string& line, Clock::duration limit) const {
    return Eventually(
        [&] { return Slurp(dir_ / "settings.txt").find(line + "\n") != std::string::npos; }, limit);
  }

  // The game's own log, kept under XDG_STATE_HOME; window.log has what it wrote to the terminal.
  std::string Log() const {
    return Slurp((home_.empty() ? dir_ : home_ / ".local" / "state") / "vorandel" / "vorandel.log");
  }

  // The seed of every run: the window throws the dice the headless runs throw.
  static constexpr int kSeed = 2;

  Size size_;
  pid_t server_ = -1, game_ = -1;
  std::string display_, window_;
  std::filesystem::path home_;  // the player's home the window starts in; none: the test's folder

 private:
  std::string X() const { return "DISPLAY=" + display_ + " "; }
  void Xdotool(const std::string& arguments) {
    const std::string command = X() + "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  int headlessRuns_ = 0;
};

}  // namespace vorandel::window
