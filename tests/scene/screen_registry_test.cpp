// The screens the scene makes from their ids, and the back key asking them from the top down.
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "scene/screens/registry.h"
#include "scene/table_layout.h"
#include "shell/screen.h"
#include "shell/stack_manager.h"

namespace vorandel {
namespace {

using ScreenRegistryTest = GameFixture;

TEST_F(ScreenRegistryTest, EveryIdMakesItsScreenInItsPlaceInTheOrderOfTheIds) {
  const std::vector<std::pair<ScreenId, std::string>> kRoots{
      {ScreenId::Game, "Game_Play/Game_Play_Canvas"},
      {ScreenId::GameSettings, "Game_Play/Game_Play_Canvas/Setting_Pop_Out"},
      {ScreenId::Winners, "Game_Play/Game_Play_Canvas/Winner_Panel"},
      {ScreenId::MainMenu, "Canvas/Main_Menu"},
      {ScreenId::UpdateNote, "Canvas/Main_Menu/UpDate_Panel"},
      {ScreenId::Question, "Canvas/Question_Panel"},
      {ScreenId::Settings, "Canvas/Setting_Panel"},
      {ScreenId::Statistics, "Canvas/Statistics_Panel"},
      {ScreenId::Quit, "Canvas/Quit_Panel"},
      {ScreenId::Leave, "Canvas/Ask_For_Confirmation"},
      {ScreenId::LocalSetUp, "Canvas/Local_Mode"},
      {ScreenId::ComputerSetUp, "Canvas/Computer_Mode"},
      {ScreenId::About, "Canvas/About_Panel"},
  };
  ASSERT_EQ(kRoots.size(), static_cast<size_t>(ScreenId::Count)) << "a row for each screen";
  const UiManager& ui = *UiManager::instance;
  ASSERT_EQ(ui.Screens().size(), kRoots.size());
  for (size_t k = 0; k < kRoots.size(); ++k) {
    const auto& [id, path] = kRoots[k];
    SCOPED_TRACE(path);
    const vorandel::Screen& screen = *ui.Screens()[k];
    EXPECT_EQ(screen.Id(), id);
    EXPECT_EQ(ui.GetScreen(id), &screen);
    ASSERT_NE(screen.Root(), nullptr);
    EXPECT_EQ(screen.Root(), GetScene().Root().FindQuiet(path));
    // Of them all, only the main menu shows at the start.
    EXPECT_EQ(screen.Root()->ActiveInHierarchy(), id == ScreenId::MainMenu);
  }
  // The screens' roots are the fields UiManager has always had.
  EXPECT_EQ(ui.main_Menu, ui.GetScreen(ScreenId::MainMenu)->Root());
  EXPECT_EQ(ui.setting_panel, ui.GetScreen(ScreenId::Settings)->Root());
  EXPECT_EQ(ui.setting_game_play, ui.GetScreen(ScreenId::GameSettings)->Root());
  EXPECT_EQ(LocalMode::instince->localSelection, ui.GetScreen(ScreenId::LocalSetUp)->Root());
  EXPECT_EQ(ComputerMode::instince->compureSelection,
            ui.GetScreen(ScreenId::ComputerSetUp)->Root());
}

TEST_F(ScreenRegistryTest, AnIdOfNoScreenMakesNothing) {
  UiManager& ui = *UiManager::instance;
  GameObject& root = GetScene().Root();
  const ScreenPlaces places{root.Require("Canvas"),
                            *ui.gamePlay,
                            ui,
                            *LocalMode::instince,
                            *ComputerMode::instince,
                            *BoardSetUP::instance,
                            *root.Require("Managers/TableLayout").GetComponent<TableLayout>()};
  const size_t children = root.Require("Canvas").Children().size();
  EXPECT_EQ(MakeScreen(ScreenId::Count, places), nullptr);
  EXPECT_EQ(root.Require("Canvas").Children().size(), children);
}

// A screen that counts the back keys it is asked for and answers as it is told.
class CountingScreen : public Screen {
 public:
  CountingScreen(BackLayer layer, bool answers, std::vector<std::string>& asked, std::string name)
      : Screen(ScreenId::Count, layer), answers_(answers), asked_(asked), name_(std::move(name)) {}
  bool Back() override {
    asked_.push_back(name_);
    return answers_;
  }

 private:
  bool answers_;
  std::vector<std::string>& asked_;
  std::string name_;
};

// On the main menu, which answers the back key with the quit question: screens of the layers
// above it are asked first, the first that answers takes the key, and those below it are never
// asked.
TEST_F(ScreenRegistryTest, TheBackKeyAsksTheScreensFromTheTopLayerDown) {
  UiManager& ui = *UiManager::instance;
  std::vector<std::string> asked;
  ui.AddScreen(std::make_unique<CountingScreen>(BackLayer::SetUp, true, asked, "below the menu"));
  ui.AddScreen(std::make_unique<CountingScreen>(BackLayer::OverMenu, false, asked, "passes"));
  ui.AddScreen(std::make_unique<CountingScreen>(BackLayer::OverGame, false, asked, "top, passes"));
  GetScene().GetInput().QueueBack();
  engine->Step();
  EXPECT_EQ(asked, (std::vector<std::string>{"top, passes", "passes"}));
  EXPECT_TRUE(ui.QuitPanelObject->ActiveSelf()) << "the menu took the key";

  ui.AddScreen(std::make_unique<CountingScreen>(BackLayer::Settings, true, asked, "takes it"));
  asked.clear();
  ui.CancelQuit();
  GetScene().GetInput().QueueBack();
  engine->Step();
  EXPECT_EQ(asked, (std::vector<std::string>{"top, passes", "takes it"}));
  EXPECT_FALSE(ui.QuitPanelObject->ActiveSelf());
}

// The About panel opens over the settings panel from its "i" and tells the game's version; the
// back key closes it alone, and then the settings panel; its x closes it too.
TEST_F(ScreenRegistryTest, TheAboutPanelOpensFromTheSettingsAndClosesByItsXOrTheBackKey) {
  GameObject& root = GetScene().Root();
  auto tap = [&](const char* path) {
    ASSERT_NE(root.FindQuiet(path), nullptr) << path;
    TapOn(*root.FindQuiet(path));
    engine->Advance(0.5);  // the settings' switches come to rest
  };
  auto shown = [&](const char* path) { return root.FindQuiet(path)->ActiveInHierarchy(); };
  auto back = [&] {
    GetScene().GetInput().QueueBack();
    engine->Step();
  };
  tap("Canvas/Main_Menu/Setting");
  tap("Canvas/Setting_Panel/About");
  ASSERT_TRUE(shown("Canvas/About_Panel"));
  EXPECT_TRUE(shown("Canvas/Setting_Panel"));
  EXPECT_EQ(root.FindQuiet("Canvas/About_Panel/Version")->GetComponent<Text>()->GetText(),
            "Version " VORANDEL_VERSION);

  back();
  EXPECT_FALSE(shown("Canvas/About_Panel"));
  EXPECT_TRUE(shown("Canvas/Setting_Panel"));
  EXPECT_FALSE(shown("Canvas/Main_Menu/Setting")) << "the menu's buttons wait for the settings";

  tap("Canvas/Setting_Panel/About");
  tap("Canvas/About_Panel/Card/Cancel");
  EXPECT_FALSE(shown("Canvas/About_Panel"));
  EXPECT_TRUE(shown("Canvas/Setting_Panel"));

  back();
  EXPECT_FALSE(shown("Canvas/Setting_Panel"));
  EXPECT_TRUE(shown("Canvas/Main_Menu/Setting"));
  back();
  EXPECT_TRUE(shown("Canvas/Quit_Panel")) << "the menu again, as without the About panel";
}

}  // namespace
}  // namespace vorandel
