// Every screen of the game drawn by the headless renderer. Set VORANDEL_SCREENS_DIR to keep the
// pictures for a look.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game_fixture.h"
#include "platform/assets.h"
#include "platform/notice.h"
#include "platform/renderer.h"
#include "platform/ui_building.h"
#include "scene/svg_shapes.h"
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

// The screen shapes the menus are laid out for: 9:20, a tall phone, 9:16 and landscape 16:9.
constexpr Size kShapes[]{{360, 800}, {1080, 2340}, {1080, 1920}, {1280, 720}};

std::string ShapeName(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// An object's rectangle on a screen of `shape`, in pixels.
struct Box {
  float x0, y0, x1, y1;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Overlaps(const Box& o) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > 0.5f &&
           std::min(y1, o.y1) - std::max(y0, o.y0) > 0.5f;
  }
  bool Holds(const Box& o) const {
    return o.x0 >= x0 - 0.5f && o.x1 <= x1 + 0.5f && o.y0 >= y0 - 0.5f && o.y1 <= y1 + 0.5f;
  }
};

Box BoxOf(const GameObject& o, Size shape) {
  const UiPlacement p = PlaceUi(o, shape.width, shape.height);
  const Vector2 a = p.toScreen.Apply(p.rect.min), b = p.toScreen.Apply(p.rect.max);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// `o` and everything shown under it.
void CollectShown(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.ActiveSelf()) return;
  out.push_back(&o);
  for (const auto& child : o.Children()) CollectShown(*child, out);
}

bool IsUnder(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = o.Parent(); p; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

// The token colours (0-3) of which `box` of the last frame holds a fair patch.
std::set<int> ColoursIn(const Renderer& renderer, const Box& box) {
  std::array<int, 4> near{};
  for (int y = static_cast<int>(box.y0); y < static_cast<int>(box.y1); ++y)
    for (int x = static_cast<int>(box.x0); x < static_cast<int>(box.x1); ++x) {
      const Color c = renderer.PixelAt(x, y);
      for (size_t k = 0; k < 4; ++k) {
        const Color base = Swatch(pictures::svg::kBase[k]);
        near[k] += std::max({std::abs(c.r - base.r), std::abs(c.g - base.g),
                             std::abs(c.b - base.b)}) < 0.08f;
      }
    }
  std::set<int> shown;
  const float area = box.Width() * box.Height();
  for (size_t k = 0; k < 4; ++k)
    if (near[k] > area / 100) shown.insert(static_cast<int>(k));
  return shown;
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
  ui.OpenScreen(ScreenId::About);
  shoot("about");
  back();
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
  auto whole = Renderer::Offscreen(kept.OutputSize(), GetScene().GetLog(),
                                   FontFiles::Find({}, DefaultAssetFolder()), error);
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

// On the local set-up panel, the player-count card and the colour marks beside the names show the
// colours that the game then seats, for two, three and four players.
TEST_F(ScreensTest, TheLocalSetUpShowsTheColoursTheGameSeats) {
  std::string error;
  Renderer& renderer = *engine->GetRenderer(error);
  UiManager& ui = *UiManager::instance;
  GameObject& panel = *LocalMode::instince->localSelection;
  for (const char* count : {"Two", "Three", "Four"}) {
    SCOPED_TRACE(count);
    ui.Local();
    TapOn(*panel.Find(count));
    renderer.Draw(GetScene());
    // The card's middle, clear of the ring round it.
    Box card = BoxOf(*panel.Find(count), Screen());
    const float inset = card.Width() * 0.08f;
    card = {card.x0 + inset, card.y0 + inset, card.x1 - inset, card.y1 - inset};
    const std::set<int> onCard = ColoursIn(renderer, card);
    std::array<std::set<int>, 4> marks;
    for (size_t s = 0; s < 4; ++s)
      if (GameObject* row = panel.Find(std::string("InPutFild/") + LocalMode::kRows[s]);
          row->ActiveSelf())
        marks[s] = ColoursIn(renderer, BoxOf(*row->Find("Colour"), Screen()));

    TapOn(*panel.Find("Start"));
    std::set<int> seated;
    for (size_t s = 0; s < 4; ++s) {
      GameObject& seat = *BoardSetUP::instance->seats[s];
      if (!seat.ActiveSelf()) {
        EXPECT_TRUE(marks[s].empty()) << "seat " << s << " is empty but its row is shown";
        continue;
      }
      const int colour = seat.GetComponent<PlayerController>()->colour;
      seated.insert(colour);
      EXPECT_EQ(marks[s], std::set<int>{colour}) << "seat " << s;
    }
    EXPECT_EQ(onCard, seated);
    ui.BackButtonOk();
    engine->Step();
  }
}

// A notice hangs where no shown button is, on the menus and in a game, at every screen shape.
TEST_F(ScreensTest, ANoticeCoversNoButtonOfAnyScreenAtAnyShape) {
  UiManager& ui = *UiManager::instance;
  const char* notices[] = {"No video avalible", "Copied to the clipboard, ready to paste",
                           "A longer notice that needs three lines on the narrowest screen."};
  auto check = [&](const char* screen) {
    std::vector<GameObject*> shown;
    CollectShown(GetScene().Root(), shown);
    for (const char* text : notices) {
      ShowNotice(GetScene(), text);
      for (Size shape : kShapes) {
        const Box notice = BoxOf(*GetScene().Find("Notice/Panel"), shape);
        for (GameObject* o : shown) {
          if (!o->GetComponent<Button>() || !o->GetComponent<RectTransform>()) continue;
          EXPECT_FALSE(notice.Overlaps(BoxOf(*o, shape)))
              << screen << " at " << ShapeName(shape) << ": \"" << text << "\" covers "
              << o->Name();
        }
      }
    }
  };
  check("main menu");
  ui.Local();
  TapOn(*LocalMode::instince->localSelection->Find("Four"));
  check("local set-up");
  ui.Computer();
  check("computer set-up");
  Start(4);
  Settle();
  check("game");
}

// The set-up panels' parts stand apart at every shape: a caption, label or field touches no other
// part, and a choice's ring holds its choice and touches nothing else. The board behind keeps
// its square shape.
TEST_F(ScreensTest, SetUpPanelsKeepTheirPartsApartAtEveryShape) {
  UiManager& ui = *UiManager::instance;
  auto check = [&](GameObject& panel, const std::string& what) {
    std::vector<GameObject*> parts;
    CollectShown(panel, parts);
    std::erase_if(parts, [&](GameObject* o) {
      const bool drawn = o->GetComponent<Image>() || o->GetComponent<Text>();
      // A field's text and placeholder share its place by design.
      const bool inField = o->Parent() && o->Parent()->GetComponent<InputField>();
      return o == &panel || !drawn || inField || o->Name() == "Background_Board";
    });
    auto isRing = [](const GameObject* o) {
      return o->Name().find("HighLighter") != std::string::npos;
    };
    for (Size shape : kShapes) {
      SCOPED_TRACE(what + " at " + ShapeName(shape));
      const Box board = BoxOf(*panel.Find("Background_Board"), shape);
      EXPECT_NEAR(board.Width(), board.Height(), 1);
      EXPECT_NEAR(std::min(board.Width(), board.Height()),
                  static_cast<float>(std::min(shape.width, shape.height)), 1);
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
          GameObject &a = *parts[i], &b = *parts[j];
          if (IsUnder(a, b) || IsUnder(b, a)) continue;
          const Box boxA = BoxOf(a, shape), boxB = BoxOf(b, shape);
          if (!boxA.Overlaps(boxB)) continue;
          const bool ringOnChoice = (isRing(&a) && boxA.Holds(boxB) && b.GetComponent<Button>()) ||
                                    (isRing(&b) && boxB.Holds(boxA) && a.GetComponent<Button>());
          EXPECT_TRUE(ringOnChoice) << a.Name() << " touches " << b.Name();
        }
    }
  };
  GameObject& local = *LocalMode::instince->localSelection;
  ui.Local();
  for (const char* count : {"Two", "Three", "Four"}) {
    TapOn(*local.Find(count));
    check(local, std::string("local, ") + count);
  }
  GetScene().GetInput().QueueBack();
  engine->Step();
  ui.Computer();
  check(*ComputerMode::instince->compureSelection, "computer");
}

// The About panel's lines stand on its card, apart from each other and from its x, at every
// shape; its card stands on the screen.
TEST_F(ScreensTest, TheAboutPanelsLinesStayOnItsCardApartAtEveryShape) {
  UiManager& ui = *UiManager::instance;
  GameObject& panel = *ui.GetScreen(ScreenId::About)->Root();
  ui.Setting();
  ui.OpenScreen(ScreenId::About);
  std::vector<GameObject*> lines;
  CollectShown(panel, lines);
  std::erase_if(lines, [&](GameObject* o) {
    return !o->GetComponent<Text>() || IsUnder(*o, panel.Require("Card/Cancel"));
  });
  ASSERT_GT(lines.size(), 10u);
  for (Size shape : kShapes) {
    SCOPED_TRACE(ShapeName(shape));
    const Box card = BoxOf(panel.Require("Card"), shape);
    const Box screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    EXPECT_TRUE(screen.Holds(card));
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(card.Holds(BoxOf(*lines[i], shape))) << lines[i]->Name();
      for (size_t j = i + 1; j < lines.size(); ++j)
        EXPECT_FALSE(BoxOf(*lines[i], shape).Overlaps(BoxOf(*lines[j], shape)))
            << lines[i]->Name() << " touches " << lines[j]->Name();
      EXPECT_FALSE(BoxOf(*lines[i], shape).Overlaps(BoxOf(panel.Require("Card/Cancel"), shape)))
          << lines[i]->Name();
    }
  }
}

}  // namespace
}  // namespace vorandel
