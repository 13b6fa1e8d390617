// Every screen of the game drawn by the headless renderer. Set VORANDEL_SCREENS_DIR to keep the
// pictures for a look.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game_fixture.h"
#include "platform/renderer.h"
#include "shell/stack_manager.h"
#include "support/pixels.h"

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

// Frames drawn over the backdrop that the renderer keeps between them come out as the same
// frames drawn whole: while a token walks, after a profile is hidden and after a name changes.
TEST_F(ScreensTest, FramesOverTheBackdropEqualTheFramesDrawnWhole) {
  Start(4);
  std::string error;
  Renderer& kept = *engine->GetRenderer(error);
  auto whole =
      Renderer::Offscreen(kept.OutputSize(), GetScene().GetLog(), FontFiles::Find({}), error);
  ASSERT_TRUE(whole) << error;
  whole->KeepBackdrop(false);
  auto expectDrawnWhole = [&](const std::string& what) {
    whole->Draw(GetScene());
    EXPECT_EQ(PixelsThatDiffer(kept, *whole), 0) << what;
  };
  kept.Draw(GetScene());

  // Frame by frame, as the window draws them, once the dice have rolled; a few of the frames in
  // which the token walks over the backdrop are compared.
  Script(5, 3);
  TapOn(Game().DiceObject(Turn()));
  engine->Advance(1);
  int compared = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine->Advance(1.0 / 60);
    kept.Draw(GetScene());
    const bool overBackdrop = kept.BackdropItems() > 0 && kept.BackdropItems() < kept.DrawnItems();
    if (overBackdrop && frame % 4 == 0 && compared < 3) {
      expectDrawnWhole("frame " + std::to_string(frame) + " of the walk");
      ++compared;
    }
  }
  EXPECT_EQ(compared, 3);

  GetScene().Find("Game_Play/Player_1/Profile")->SetActive(false);
  kept.Draw(GetScene());
  expectDrawnWhole("a profile hidden");
  GetScene().Find("Game_Play/Player_0/Profile/Text")->GetComponent<TextMesh>()->SetText("Ana");
  kept.Draw(GetScene());
  expectDrawnWhole("a name changed");
  kept.Draw(GetScene());
  EXPECT_EQ(kept.BackdropItems(), kept.DrawnItems()) << "nothing changed: all of it is kept";
  expectDrawnWhole("nothing changed");
}

}  // namespace
}  // namespace vorandel
