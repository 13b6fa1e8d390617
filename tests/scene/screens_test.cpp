// Every screen of the game drawn by the headless renderer. Set VORANDEL_SCREENS_DIR to keep the
// pictures for a look.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game_fixture.h"
#include "shell/stack_manager.h"

namespace vorandel {
namespace {

using ScreensTest = GameFixture;

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ScreensTest, EachScreenDrawsAndDiffersFromTheOthers) {
  const char* keep = std::getenv("VORANDEL_SCREENS_DIR");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep)
                                         : std::filesystem::temp_directory_path() /
                                               ("vorandel-screens-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::map<std::string, std::string> pictures;
  auto shoot = [&](const std::string& name) {
    engine->Advance(0.5);  // slides and bounces come to rest
    const auto file = dir / (name + ".png");
    std::string error;
    ASSERT_TRUE(engine->Screenshot(file, error)) << name << ": " << error;
    pictures[name] = Slurp(file);
  };
  UiManager& ui = *UiManager::instance;
  auto back = [&] {
    GetScene().GetInput().QueueBack();
    engine->Step();
  };

  shoot("main_menu");
  ui.GameUpdatePanel("Version 1.1 brings new boards and faster computer seats.");
  shoot("update_note");
  ui.CancleUpdateButton();
  ui.Local();
  shoot("local_set_up");
  back();
  ui.Computer();
  shoot("computer_set_up");
  back();
  ui.QustionPanelOpen();
  shoot("question");
  back();
  ui.Setting();
  shoot("settings");
  back();
  back();
  shoot("quit");
  back();

  Start(4);
  Throw(5, 3);
  Settle();
  shoot("game");
  ui.GamePlaySetting();
  shoot("game_settings");
  back();
  shoot("leave_confirmation");
  ui.CancelLobby();
  ui.SetWinnerPlayer({2, 0, 1});
  shoot("winner_list");

  if (!keep) std::filesystem::remove_all(dir);
  for (auto a = pictures.begin(); a != pictures.end(); ++a) {
    EXPECT_GT(a->second.size(), 1000u) << a->first;
    for (auto b = std::next(a); b != pictures.end(); ++b)
      EXPECT_NE(a->second, b->second) << a->first << " " << b->first;
  }
}

}  // namespace
}  // namespace vorandel
