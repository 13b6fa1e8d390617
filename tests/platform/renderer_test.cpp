// What the offscreen renderer draws, and that its caches only do work when something changed.
#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "support/pixels.h"

namespace {

using namespace vorandel;

std::string Square(const char* fill) {
  return std::string(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' "
             "height='10' fill='") +
         fill + "'/></svg>";
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig config = EngineConfig::Quiet(std::filesystem::temp_directory_path() /
                                              "vorandel-renderer" / "settings.txt");
    config.size = {200, 400};
    std::string error;
    engine_ = Engine::Create(config, error);
    ASSERT_TRUE(engine_) << error;
    engine_->Build([](Scene& s) { s.SetSortingLayers({"Board", "Player", "PlayerMoving"}); });
    renderer_ = engine_->GetRenderer(error);
    ASSERT_TRUE(renderer_) << error;
  }

  SpriteRenderer& AddSquare(const char* name, const char* fill, const char* layer, int order = 0) {
    GameObject& o = engine_->GetScene().Root().AddChild(name);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite({Picture::FromSvg(name, Square(fill)), {2, 2}});
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
  }

  Color Centre() {
    renderer_->Draw(engine_->GetScene());
    return renderer_->PixelAt(100, 200);
  }

  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
};

TEST_F(RendererTest, LayersDrawInOrderThenSortingOrderThenTreeOrder) {
  AddSquare("player", "#ff0000", "Player");
  SpriteRenderer& board = AddSquare("board", "#00ff00", "Board");
  EXPECT_GT(Centre().r, 0.9f);  // Player above Board, though Board comes later in the tree
  board.SetSortingLayerName("PlayerMoving");
  EXPECT_GT(Centre().g, 0.9f);
  board.SetSortingLayerName("Player");
  EXPECT_GT(Centre().g, 0.9f);  // same layer and order: the later object is on top
  board.SetSortingOrder(-1);
  EXPECT_GT(Centre().r, 0.9f);
}

// The rules call these setters on every move: a value already held must count as no change, a new
// one must be kept and counted, or the next frame would draw the old picture.
TEST_F(RendererTest, DrawingSettersCountAChangeOnlyForANewValue) {
  Scene& scene = engine_->GetScene();
  SpriteRenderer& sprite = AddSquare("token", "#ff0000", "Player");
  TextMesh& label = scene.Root().AddChild("label").AddComponent<TextMesh>();
  Text& text = scene.Root().AddChild("text").AddComponent<Text>();
  const Sprite other{Picture::FromSvg("other", Square("#00ff00")), {2, 2}};
  const std::string moving = "PlayerMoving";
  const struct {
    const char* what;
    std::function<void()> set;
    std::function<bool()> holds;
  } cases[] = {
      {"layer", [&] { sprite.SetSortingLayerName(moving); },
       [&] { return sprite.SortingLayerName() == moving; }},
      {"sprite", [&] { sprite.SetSprite(other); }, [&] { return sprite.GetSprite() == other; }},
      {"world text", [&] { label.SetText("3,4"); }, [&] { return label.GetText() == "3,4"; }},
      {"world text cleared", [&] { label.SetText(""); }, [&] { return label.GetText().empty(); }},
      {"ui text", [&] { text.SetText("12"); }, [&] { return text.GetText() == "12"; }},
  };
  for (const auto& c : cases) {
    const uint64_t before = scene.ChangeCount();
    c.set();
    EXPECT_TRUE(c.holds()) << c.what;
    EXPECT_EQ(scene.ChangeCount(), before + 1) << c.what;
    c.set();
    EXPECT_EQ(scene.ChangeCount(), before + 1) << c.what << " set again";
  }
}

TEST_F(RendererTest, ColourTintsAndOpacityFades) {
  SpriteRenderer& white = AddSquare("white", "#ffffff", "Default");
  white.SetColor({0, 0, 1, 1});
  const Color tinted = Centre();
  EXPECT_LT(tinted.r, 0.05f);
  EXPECT_GT(tinted.b, 0.95f);
  white.SetColor({1, 1, 1, 0.5f});
  const Color faded = Centre();  // half over the dark background
  EXPECT_GT(faded.r, 0.4f);
  EXPECT_LT(faded.r, 0.7f);
  white.SetEnabled(false);
  EXPECT_LT(Centre().r, 0.2f);
}

TEST_F(RendererTest, UiDrawsAboveTheWorld) {
  AddSquare("world", "#ff0000", "PlayerMoving");
  GameObject& canvas = engine_->GetScene().Root().AddChild("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = canvas.AddChild("Panel");
  panel.AddComponent<RectTransform>().sizeDelta = {100, 100};
  panel.AddComponent<Image>().SetColor({0, 0, 1, 1});
  EXPECT_GT(Centre().b, 0.9f);
  panel.SetActive(false);
  EXPECT_GT(Centre().r, 0.9f);
}

TEST_F(RendererTest, PicturesAndTextsAreMadeOnlyWhenTheyChange) {
  SpriteRenderer& square = AddSquare("square", "#ffffff", "Default");
  GameObject& canvas = engine_->GetScene().Root().AddChild("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& label = canvas.AddChild("Label");
  label.AddComponent<RectTransform>().sizeDelta = {200, 40};
  Text& text = label.AddComponent<Text>();
  text.SetText("Hello");

  Centre();
  const int pictures = renderer_->Rasterisations(), texts = renderer_->TextRenders();
  EXPECT_EQ(pictures, 1);
  for (int i = 0; i < 3; ++i) Centre();
  EXPECT_EQ(renderer_->Rasterisations(), pictures);
  EXPECT_EQ(renderer_->TextRenders(), texts);

  text.SetText("Hello again");
  Centre();
  EXPECT_EQ(renderer_->TextRenders(), texts + 1);
  // A new drawn size is rasterised anew, crisp; going back to the old size reuses it.
  square.Object().SetLocalScale(2.f);
  Centre();
  EXPECT_EQ(renderer_->Rasterisations(), pictures + 1);
  square.Object().SetLocalScale(1.f);
  Centre();
  EXPECT_EQ(renderer_->Rasterisations(), pictures + 1);
}

// SDL_ttf serves every renderer of the process: another one going, or a font check, leaves it
// started for this one, which still opens fonts of new sizes and draws with them.
TEST_F(RendererTest, TextStillDrawsAfterAnotherRendererAndAFontCheckHaveGone) {
  {
    std::string error;
    auto other = Engine::Create(EngineConfig::Quiet(std::filesystem::temp_directory_path() /
                                                    "vorandel-renderer-other" / "settings.txt"),
                                error);
    ASSERT_TRUE(other) << error;
    ASSERT_TRUE(other->GetRenderer(error)) << error;
  }
  const FontFiles fonts = FontFiles::Find({});
  ASSERT_FALSE(fonts.regular.empty());
  EXPECT_EQ(FontFiles::Problem(fonts.regular), "");

  GameObject& canvas = engine_->GetScene().Root().AddChild("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& label = canvas.AddChild("Label");
  label.AddComponent<RectTransform>().sizeDelta = {200, 40};
  Text& text = label.AddComponent<Text>();
  text.fontSize = 31;
  text.SetText("Still here");
  Centre();
  EXPECT_EQ(renderer_->TextRenders(), 1);
}

TEST_F(RendererTest, ScreenshotWritesThePicture) {
  AddSquare("square", "#ff0000", "Default");
  const auto file = std::filesystem::temp_directory_path() / "vorandel-renderer-shot.png";
  std::string error;
  ASSERT_TRUE(engine_->Screenshot(file, error)) << error;
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  std::filesystem::remove(file);
  EXPECT_FALSE(engine_->Screenshot("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(RendererTest, DrawsPngAndSvgFilesAndLogsOneThatIsMissing) {
  const auto dir = std::filesystem::temp_directory_path() / "vorandel-renderer-files";
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "blue.svg") << Square("#0000ff"); }
  // A red PNG: drawn by this renderer, then saved.
  SpriteRenderer& red = AddSquare("red", "#ff0000", "Default");
  std::string error;
  ASSERT_TRUE(engine_->Screenshot(dir / "red.png", error)) << error;
  red.SetEnabled(false);

  engine_->GetLog().SetCapture(true);
  SpriteRenderer& file = AddSquare("file", "#000000", "Board");
  file.SetSprite({Picture::FromFile(dir / "red.png"), {2, 2}});
  EXPECT_GT(Centre().r, 0.9f);
  file.SetSprite({Picture::FromFile(dir / "blue.svg"), {2, 2}});
  EXPECT_GT(Centre().b, 0.9f);
  file.SetSprite({Picture::FromFile(dir / "missing.png"), {2, 2}});
  Centre();
  Centre();
  EXPECT_EQ(engine_->GetLog().Lines().size(), 1u);
  EXPECT_TRUE(engine_->GetLog().Contains("missing.png"));
  std::filesystem::remove_all(dir);
}

// The pictures new to a frame are made together, on threads of their own: each once, the same one
// wanted twice at one size once, and one that cannot be made is reported with SDL's reason.
TEST_F(RendererTest, PicturesNewToAFrameAreMadeTogetherEachOnce) {
  engine_->GetLog().SetCapture(true);
  const std::vector<std::pair<const char*, float>> squares{
      {"#ff0000", -0.6f}, {"#00ff00", 0}, {"#0000ff", 0.6f}};
  for (const auto& [fill, x] : squares)
    AddSquare(fill, fill, "Default").Object().SetLocalPosition({x, 0, 0});
  SpriteRenderer& twin = AddSquare("twin", "#ffffff", "Board");
  SpriteRenderer& again = AddSquare("again", "#000000", "Board");
  again.SetSprite(twin.GetSprite());  // the same picture, drawn at the same size
  // A file that is not there (SDL_image leaks a little on an SVG that does not parse).
  const auto missing = std::filesystem::temp_directory_path() / "vorandel-no-such-picture.svg";
  AddSquare("broken", "#ffffff", "Board").SetSprite({Picture::FromFile(missing), {2, 2}});
  renderer_->Draw(engine_->GetScene());
  EXPECT_EQ(renderer_->Rasterisations(), 4);
  // 80 pixels wide, 24 apart, each over the one before.
  EXPECT_GT(renderer_->PixelAt(45, 200).r, 0.9f);
  EXPECT_GT(renderer_->PixelAt(70, 200).g, 0.9f);
  EXPECT_GT(renderer_->PixelAt(150, 200).b, 0.9f);
  ASSERT_EQ(engine_->GetLog().Lines().size(), 1u);
  // SDL_image's reason, though it may have been given on another thread.
  EXPECT_TRUE(engine_->GetLog().Contains("at 80 x 80: Couldn't open"));
  renderer_->Draw(engine_->GetScene());
  EXPECT_EQ(renderer_->Rasterisations(), 4);
  EXPECT_EQ(engine_->GetLog().Lines().size(), 1u);
}

TEST_F(RendererTest, APictureThatFailedLoadsAgainWhenNeededAtANewSize) {
  // As when a window grew past what could be drawn, then shrank: the failure was for that size.
  const auto dir = std::filesystem::temp_directory_path() / "vorandel-renderer-late";
  std::filesystem::create_directories(dir);
  engine_->GetLog().SetCapture(true);
  SpriteRenderer& late = AddSquare("late", "#000000", "Default");
  late.SetSprite({Picture::FromFile(dir / "late.svg"), {2, 2}});
  Centre();
  EXPECT_TRUE(engine_->GetLog().Contains("late.svg"));
  std::ofstream(dir / "late.svg") << Square("#00ff00");
  late.Object().SetLocalScale(1.5f);
  EXPECT_GT(Centre().g, 0.9f);
  std::filesystem::remove_all(dir);
}

TEST_F(RendererTest, CachedTexturesStayWithinTheirBudgetInBytes) {
  constexpr size_t kBudget = 1 << 20;
  renderer_->SetCacheBudget(kBudget, kBudget);
  SpriteRenderer& square = AddSquare("square", "#ffffff", "Default");
  size_t largest = 0;
  for (int step = 0; step < 24; ++step) {
    square.Object().SetLocalScale(1.f + 0.25f * static_cast<float>(step));  // a new size each frame
    Centre();
    largest = std::max(largest, renderer_->CachedBytes());
  }
  // What one frame draws (the last square is 540 pixels wide) may come on top of the budget.
  EXPECT_LE(largest, kBudget + 540 * 540 * 4);
  EXPECT_EQ(renderer_->Rasterisations(), 24);
  square.Object().SetLocalScale(1.f);
  Centre();
  EXPECT_EQ(renderer_->Rasterisations(), 25) << "the oldest size was let go";
}

// A frame that moves something draws the backdrop kept of what lies below it and then the rest,
// and comes out as the same frame drawn whole.
TEST_F(RendererTest, AFrameOverTheBackdropEqualsTheFrameDrawnWhole) {
  SpriteRenderer& bottom = AddSquare("bottom", "#2040ff", "Board");
  SpriteRenderer& moving = AddSquare("moving", "#ff4020", "Player");
  SpriteRenderer& top = AddSquare("top", "#20ff40", "PlayerMoving");
  top.Object().SetLocalPosition({0.5f, 0.5f, 0});
  top.SetColor({1, 1, 1, 0.5f});
  // A scroll view whose clipped content lies over the moving square.
  GameObject& canvas = engine_->GetScene().Root().AddChild("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& list = canvas.AddChild("List");
  list.AddComponent<RectTransform>().sizeDelta = {200, 60};
  GameObject& viewport = list.AddChild("Viewport");
  GameObject& content = viewport.AddChild("Content");
  content.AddComponent<RectTransform>().sizeDelta = {100, 400};
  content.AddComponent<Image>().SetColor({1, 1, 0, 0.6f});
  auto& view = list.AddComponent<ScrollView>();
  view.viewport = &viewport;
  view.content = &content;

  struct Step {
    const char* what;
    std::function<void()> change;
    size_t backdrop;  // of the 4 items drawn
  };
  const std::vector<Step> steps{
      {"first frame", [] {}, 0},
      {"the middle square moves",
       [&] {
         moving.Object().SetLocalPosition({0.3f, 0.1f, 0});
       },
       1},
      {"and again",
       [&] {
         moving.Object().SetLocalPosition({0.6f, -0.2f, 0});
       },
       1},
      {"nothing moved", [] {}, 4},
      {"the content scrolls",
       [&] {
         content.SetLocalPosition({0, 30, 0});
       },
       3},
      {"the top square fades",
       [&] {
         top.SetColor({1, 1, 1, 0.3f});
       },
       2},
      {"the bottom one is hidden", [&] { bottom.Object().SetActive(false); }, 0},
      {"the middle one turns", [&] { moving.Object().SetLocalRotation(30); }, 0},
  };
  std::string error;
  auto whole =
      Renderer::Offscreen(renderer_->OutputSize(), engine_->GetLog(), FontFiles::Find({}), error);
  ASSERT_TRUE(whole) << error;
  whole->KeepBackdrop(false);
  for (const Step& step : steps) {
    step.change();
    renderer_->Draw(engine_->GetScene());
    whole->Draw(engine_->GetScene());
    EXPECT_EQ(whole->BackdropItems(), 0u);
    EXPECT_EQ(PixelsThatDiffer(*renderer_, *whole), 0) << step.what;
    EXPECT_EQ(renderer_->BackdropItems(), step.backdrop) << step.what;
  }
}

TEST(AudioSourceTest, OneShotsOverlapAtTheSourcesVolume) {
  std::string error;
  auto engine = Engine::Create(EngineConfig::Quiet(std::filesystem::temp_directory_path() /
                                                   "vorandel-audio" / "settings.txt"),
                               error);
  AudioSource* source = nullptr;
  engine->Build(
      [&](Scene& s) { source = &s.Root().AddChild("Sound").AddComponent<AudioSource>(); });
  const AudioClip click{"click", "click.wav"}, dice{"dice", "dice.wav"};
  source->PlayOneShot(dice);
  source->PlayOneShot(click);
  source->SetVolume(0);
  source->PlayOneShot(click);
  const auto& played = engine->AudioRecord()->Recent();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].clip, "dice");
  EXPECT_EQ(played[1].clip, "click");
  EXPECT_EQ(played[1].volume, 1.f);
  EXPECT_EQ(played[2].volume, 0.f);
}

}  // namespace
