// The real program in a real window under a virtual X server (Xvfb), played with real pointer
// events (xdotool), as a player plays it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "../app/program_runner.h"

namespace vorandel {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 540, kHeight = 960;

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// What a command printed, without its last line break.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
    ::pclose(p);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

class WindowTest : public ProgramRunner {
 protected:
  void SetUp() override {
    ProgramRunner::SetUp();
    if (!Installed("Xvfb") || !Installed("xdotool"))
      GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh)";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    server_ = ::fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      ::dup2(pipeFds[1], 3);  // Xvfb writes the number of the display it took to fd 3
      std::freopen("/dev/null", "w", stderr);
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1080x1920x24", "-nolisten",
               "tcp", nullptr);
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    char number[16] = {};
    const ssize_t n = ::read(pipeFds[0], number, sizeof number - 1);
    ::close(pipeFds[0]);
    ASSERT_GT(n, 0) << "Xvfb did not start";
    display_ = ":" + std::string(number, static_cast<size_t>(n - (number[n - 1] == '\n')));
  }

  void TearDown() override {
    for (pid_t pid : {game_, server_}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    ProgramRunner::TearDown();
  }

  // Starts the game in a window of its own on the virtual display and waits for the window.
  void StartGame() {
    game_ = ::fork();
    ASSERT_GE(game_, 0);
    if (game_ == 0) {
      ::setenv("DISPLAY", display_.c_str(), 1);
      std::freopen((dir_ / "window.log").c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
      ::execl(VORANDEL_BINARY, VORANDEL_BINARY, "--settings-dir", dir_.c_str(), "--size",
              size.c_str(), nullptr);
      ::_exit(127);
    }
    for (auto deadline = std::chrono::steady_clock::now() + 20s; window_.empty();) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no window appeared";
      window_ = Output("DISPLAY=" + display_ + " xdotool search --pid " + std::to_string(game_) +
                       " 2>/dev/null | tail -1");
      if (window_.empty()) std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(1s);  // the first frames are drawn
  }

  // Clicks `count` times, `gapMs` apart, at a point of the 480 x 854 canvas given from its centre
  // (x right, y up), as the game lays out its centred buttons.
  void ClickCanvas(float x, float y, int count = 1, int gapMs = 0) {
    const float scale = std::min(kWidth / 480.f, kHeight / 854.f);
    const int px = static_cast<int>(kWidth / 2.f + x * scale),
              py = static_cast<int>(kHeight / 2.f - y * scale);
    const std::string command = "DISPLAY=" + display_ + " xdotool mousemove --window " + window_ +
                                " " + std::to_string(px) + " " + std::to_string(py) +
                                " click --repeat " + std::to_string(count) + " --delay " +
                                std::to_string(gapMs) + " 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Waits until the settings file holds `line`, for at most `limit`.
  bool SettingsHold(const std::string& line, std::chrono::seconds limit) {
    for (auto deadline = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < deadline;) {
      if (Slurp(dir_ / "settings.txt").find(line + "\n") != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  pid_t server_ = -1, game_ = -1;
  std::string display_, window_;
};

TEST_F(WindowTest, ADoubleClickOnTheVideoButtonKeepsTheReward) {
  WriteSettings("coins=40\n");
  StartGame();
  if (HasFatalFailure()) return;
  ClickCanvas(0, -172, 2, 150);  // "Watch a video: +250"; the second click falls on the card
  EXPECT_TRUE(SettingsHold("coins=290", 15s))
      << Slurp(dir_ / "settings.txt") << Slurp(dir_ / "window.log");
}

}  // namespace
}  // namespace vorandel
