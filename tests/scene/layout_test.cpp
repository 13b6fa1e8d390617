// The game screen laid out at every shape from a tall phone to a wide desktop window: the
// board and each seat's plate, name, dice and arrow on the screen, apart from each other and
// clear of the corner buttons and the settings they fold out.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/tween.h"
#include "scene/screen_rects.h"
#include "scene/state_dump.h"

namespace vorandel {
namespace {

PixelRect Rect(const nlohmann::json& r) {
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

std::string Show(const PixelRect& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.w)) +
         ", " + std::to_string(static_cast<int>(r.h)) + "]";
}

class LayoutTest : public GameFixture {
 protected:
  void Resize(Size size) {
    Device().SetScreenSize(size);
    engine->Step();
  }

  // What a player could tap or read of the seats, and what covers the corners (the buttons and,
  // while open, the settings switches).
  void ExpectLaidOut(const std::string& shape) {
    const nlohmann::json screen = DumpGameState()["screen"];
    const PixelRect whole{0, 0, screen["size"][0].get<float>(), screen["size"][1].get<float>()};
    const PixelRect board = Rect(screen["board"]);
    EXPECT_TRUE(whole.Contains(board)) << shape << " board " << Show(board);
    std::vector<PixelRect> covers;
    for (auto& [path, r] : screen["buttons"].items()) covers.push_back(Rect(r));
    ASSERT_FALSE(covers.empty()) << shape;

    std::vector<PixelRect> seatParts;
    for (const auto& seat : screen["seats"]) {
      const PixelRect plate = Rect(seat["plate"]), name = Rect(seat["name"]);
      EXPECT_TRUE(plate.Contains(name, 1.f))
          << shape << " name " << Show(name) << " plate " << Show(plate);
      for (const char* part : {"plate", "dice", "arrow"}) {
        const PixelRect r = Rect(seat[part]);
        EXPECT_TRUE(whole.Contains(r)) << shape << " " << part << " " << Show(r);
        EXPECT_FALSE(board.Overlaps(r)) << shape << " " << part << " " << Show(r);
        for (const PixelRect& c : covers)
          EXPECT_FALSE(c.Overlaps(r))
              << shape << " " << part << " " << Show(r) << " under " << Show(c);
        for (const PixelRect& other : seatParts)
          EXPECT_FALSE(other.Overlaps(r)) << shape << " " << part << " " << Show(r);
      }
      for (const char* part : {"plate", "dice", "arrow"}) seatParts.push_back(Rect(seat[part]));
    }
  }

  void OpenSettings() {
    UiManager::instance->GamePlaySetting();
    engine->Advance(1);
  }
  void CloseSettings() {
    UiManager::instance->settingOff();
    engine->Advance(1);
  }
};

const Size kShapes[] = {
    {360, 800},  {1080, 2340}, {1080, 2520}, {720, 1280}, {1080, 1920}, {540, 960},
    {768, 1024}, {600, 600},   {1024, 768},  {1280, 720}, {1920, 1080}, {480, 854},
};

TEST_F(LayoutTest, EverySeatIsOnTheScreenAndClearOfTheButtonsAtEveryShape) {
  Start(4);
  for (Size shape : kShapes) {
    Resize(shape);
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ExpectLaidOut(name);
    OpenSettings();  // the switches fold out where they cover no seat
    ExpectLaidOut(name + " with the settings open");
    CloseSettings();
  }
}

TEST_F(LayoutTest, ATwoPlayerGameAndAResizeMidTurnKeepTheLayout) {
  Start(2);
  Resize({1280, 720});
  Throw(5, 3);
  Resize({360, 800});
  ExpectLaidOut("360x800 after a throw");
  Resize({1920, 1080});
  ExpectLaidOut("1920x1080 after a throw");
}

TEST_F(LayoutTest, TheLongestNamesStayInsideTheirPlates) {
  // Fourteen characters as a player sees them, of the widest kinds.
  StartNamed(4, PlayerModeSelection::local,
             {"WWWWWWWWWWWWWW", "王小明王小明王小明王小明王小",
              "👨‍👩‍👧‍👦🇪🇸👍🏽abcdefghijk", "Ñandú Ñandú Ña"});
  for (Size shape : {Size{360, 800}, Size{1080, 2340}, Size{1280, 720}}) {
    Resize(shape);
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ExpectLaidOut(name);
    const nlohmann::json state = DumpGameState();
    for (const auto& seat : state["screen"]["seats"])
      EXPECT_GT(Rect(seat["name"]).w, 0) << name << " " << seat.dump();
  }
}

TEST_F(LayoutTest, ComputerNamesAndWinnerRowsFit) {
  Start(4, PlayerModeSelection::cpu);
  Resize({360, 800});
  ExpectLaidOut("360x800 computer game");
  UiManager::instance->SetWinnerPlayer({0, 1, 2});
  engine->Advance(1);
  Scene& scene = engine->GetScene();
  for (int r = 0; r < 3; ++r) {
    GameObject& row = *scene.Find("Game_Play/Game_Play_Canvas/Winner_Panel/" + std::to_string(r));
    GameObject& text = *row.Find("Eclips/Text");
    const auto drawn = scene.DrawnText(*text.GetComponent<Text>());
    ASSERT_TRUE(drawn) << r;
    const PixelRect box = UiOnScreen(text, {360, 800});
    EXPECT_TRUE(box.Contains({drawn->x, drawn->y, drawn->w, drawn->h}, 1.f))
        << r << " " << drawn->text;
  }
}

// The phone's shape keeps the board fitted as before: only narrower screens shrink it.
TEST_F(LayoutTest, PortraitScreensKeepTheFittedBoard) {
  Start(4);
  struct Case {
    Size shape;
    float scale;
  } cases[] = {
      {{480, 854}, 1.f}, {{540, 960}, 1.f}, {{360, 800}, 0.8006f}, {{1080, 2340}, 0.8212f}};
  GameObject& frame = *engine->GetScene().Find("Game_Play/Board_Frame");
  for (const Case& c : cases) {
    Resize(c.shape);
    EXPECT_NEAR(frame.LocalScale().x, c.scale, 1e-3f) << c.shape.width << "x" << c.shape.height;
  }
}

}  // namespace
}  // namespace vorandel
