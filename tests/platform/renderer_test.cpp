// What the offscreen renderer draws, and that its caches only do work when something changed.
#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "platform/utf8.h"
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
  const FontFiles fonts = FontFiles::Find({}, DefaultAssetFolder());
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
  auto whole = Renderer::Offscreen(renderer_->OutputSize(), engine_->GetLog(),
                                   FontFiles::Find({}, DefaultAssetFolder()), error);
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

// ---- Texts in other scripts, and texts that fit ---------------------------------------------

// Where white text was drawn over the dark background in the last frame.
struct Ink {
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
  std::vector<bool> pixels;
};
Ink InkOf(const Renderer& renderer) {
  Ink ink;
  const Size size = renderer.OutputSize();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const bool on = renderer.PixelAt(x, y).r > 0.5f;
      ink.pixels.push_back(on);
      if (!on) continue;
      ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

class TextRendererTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    engine_->GetLog().SetCapture(true);
    GameObject& canvas = GetScene().Root().AddChild("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& box = canvas.AddChild("Box");
    box.AddComponent<RectTransform>().sizeDelta = {240, 60};
    text = &box.AddComponent<Text>();
    text->SetColor({1, 1, 1, 1});
    text->fontSize = 40;
  }
  Scene& GetScene() { return engine_->GetScene(); }
  Log& GetLog() { return engine_->GetLog(); }

  // The box's rectangle on the screen, in pixels.
  struct Box {
    float x, y, w, h;
  };
  Box BoxOnScreen() {
    const Size out = renderer_->OutputSize();
    const UiPlacement p = PlaceUi(text->Object(), out.width, out.height);
    const Vector2 a = p.toScreen.Apply(p.rect.min), b = p.toScreen.Apply(p.rect.max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  Text* text = nullptr;
};

// Glyphs the main font lacks come from the fallbacks, each with its own shape: drawn as the main
// font's box for a missing glyph, any two of them would look the same.
TEST_F(TextRendererTest, ScriptsTheMainFontLacksDrawWithTheFallbacks) {
  const FontFiles found = FontFiles::Find({}, DefaultAssetFolder());
  ASSERT_EQ(found.fallbacks.size(), 2u) << "fonts-droid-fallback and fonts-symbola";
  FontFiles mainOnly = found, missingFallback = found;
  mainOnly.fallbacks.clear();
  missingFallback.fallbacks.insert(missingFallback.fallbacks.begin(), "/nonexistent/font.ttf");
  const struct {
    const char* what;
    const FontFiles& fonts;
    bool distinct;
  } cases[] = {
      {"with the fallbacks", found, true},
      {"with a fallback file missing", missingFallback, true},
      {"with the main font alone, as boxes", mainOnly, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto renderer = Renderer::Offscreen(renderer_->OutputSize(), GetLog(), c.fonts, error);
    ASSERT_TRUE(renderer) << error;
    auto drawn = [&](const char* name) {
      text->SetText(name);
      renderer->Draw(GetScene());
      return InkOf(*renderer).pixels;
    };
    // Latin beside each: the runs of several fonts share one line.
    EXPECT_EQ(drawn("Ana \u738b") != drawn("Ana \u7389"), c.distinct) << "CJK";
    EXPECT_EQ(drawn("Ana \U0001f44d") != drawn("Ana \U0001f44e"), c.distinct) << "emoji";
    // These fonts draw a skin tone only as a swatch beside the emoji, which reads as a box.
    EXPECT_EQ(drawn("Ana \U0001f44d\U0001f3fd"), drawn("Ana \U0001f44d")) << "skin tone";
  }
  EXPECT_EQ(GetLog().Count("cannot open fallback font '/nonexistent/font.ttf': "
                           "Couldn't open /nonexistent/font.ttf"),
            1);
}

TEST_F(TextRendererTest, ACodePointNoFontHasIsLoggedOnce) {
  for (const char* name : {"a\u0378", "b\u0378\u0379", "a\u0378"}) {
    text->SetText(name);
    renderer_->Draw(GetScene());
  }
  EXPECT_EQ(GetLog().Count("no font draws U+0378"), 1);
  EXPECT_EQ(GetLog().Count("no font draws U+0379"), 1);
  // Joiners and variation selectors draw nothing, with any font.
  text->SetText("\U0001f469\u200d\U0001f4bb \u2764\ufe0f \U0001f3f4\U000e0067\U000e007f");
  renderer_->Draw(GetScene());
  EXPECT_FALSE(GetLog().Contains("no font draws U+200D"));
  EXPECT_FALSE(GetLog().Contains("no font draws U+FE0F"));
  EXPECT_FALSE(GetLog().Contains("no font draws U+E00"));
}

// The scene asks what a text draws: the line, its size and its rectangle, which hold what the
// next frame draws; a text that opts in stays inside its box.
TEST_F(TextRendererTest, AFittedTextShrinksThenIsCutAtAWholeCharacter) {
  const std::string accents = [] {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "e\u0301";
    return s;
  }();
  const int fullPx = 17, minPx = 10;  // 40 and 24 reference units at 200 x 400
  const struct {
    std::string name;
    bool fit;
    int px;          // 0: smaller than the full size, larger than the floor
    bool cut;        // ends with "…"
    bool insideBox;  // across
  } cases[] = {
      {"Ana", true, fullPx, false, true},
      {"Maximiliana", true, 0, false, true},
      {"Maximiliana Rosalind de la Fuente", true, minPx, true, true},
      {accents, true, minPx, true, true},
      {"Maximiliana Rosalind de la Fuente", false, fullPx, false, false},  // as before
  };
  text->minFontSize = 24;
  text->wrap = false;
  const Box box = BoxOnScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + (c.fit ? " fitted" : " not fitted"));
    text->shrinkToFit = c.fit;
    text->SetText(c.name);
    const std::optional<TextOnScreen> drawn = GetScene().DrawnText(*text);
    ASSERT_TRUE(drawn);
    if (c.px)
      EXPECT_EQ(drawn->fontPx, c.px);
    else
      EXPECT_TRUE(drawn->fontPx > minPx && drawn->fontPx < fullPx) << drawn->fontPx;
    const std::string ellipsis = "\u2026";
    const bool cut =
        drawn->text.size() > ellipsis.size() &&
        drawn->text.compare(drawn->text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
    EXPECT_EQ(cut, c.cut) << drawn->text;
    // What is kept is whole clusters from the start of the name.
    const std::string kept =
        cut ? drawn->text.substr(0, drawn->text.size() - ellipsis.size()) : drawn->text;
    EXPECT_EQ(CutToGraphemes(c.name, GraphemeCount(kept)), kept);
    EXPECT_EQ(drawn->x >= box.x && drawn->x + drawn->w <= box.x + box.w, c.insideBox)
        << drawn->x << " + " << drawn->w << " in " << box.x << " + " << box.w;
    EXPECT_TRUE(drawn->y >= box.y && drawn->y + drawn->h <= box.y + box.h);

    renderer_->Draw(GetScene());
    const Ink ink = InkOf(*renderer_);
    ASSERT_GE(ink.maxX, 0);
    EXPECT_GE(ink.minX, drawn->x - 1);
    EXPECT_LE(ink.maxX, drawn->x + drawn->w + 1);
    EXPECT_GE(ink.minY, drawn->y - 1);
    EXPECT_LE(ink.maxY, drawn->y + drawn->h + 1);
  }
}

// A light label with a dark outline reads on light ground: without the outline it vanishes.
TEST_F(TextRendererTest, AnOutlinedLabelShowsOnGroundOfItsOwnColour) {
  text->Object().SetActive(false);
  AddSquare("ground", "#ffffff", "Board").Object().SetLocalScale(5);
  GameObject& o = GetScene().Root().AddChild("Label");
  auto& label = o.AddComponent<TextMesh>();
  label.SetColor({1, 1, 1, 1});
  label.fontSize = 0.5f;
  label.SetSortingLayerName("Player");
  label.SetText("1,3");
  const auto darkPixels = [&] {
    renderer_->Draw(GetScene());
    const std::optional<TextOnScreen> drawn = GetScene().DrawnText(label);
    EXPECT_TRUE(drawn);
    int dark = 0;
    for (int y = static_cast<int>(drawn->y) - 2; y < drawn->y + drawn->h + 2; ++y)
      for (int x = static_cast<int>(drawn->x) - 2; x < drawn->x + drawn->w + 2; ++x)
        dark += renderer_->PixelAt(x, y).r < 0.5f;
    return dark;
  };
  EXPECT_EQ(darkPixels(), 0);
  label.outlineWidth = 0.03f;
  label.outlineColor = {0, 0, 0, 1};
  EXPECT_GT(darkPixels(), 20);
}

// As when a phone's GPU context is lost: every texture goes, the backdrop's too, and the next
// frame makes each picture and text once again and draws the same pixels.
TEST_F(TextRendererTest, TexturesForgottenAreMadeAgainForTheSameFrame) {
  AddSquare("square", "#ff8000", "Board");
  text->SetText("Vorandel");
  const auto frame = [&] {
    renderer_->Draw(GetScene());
    std::vector<Color> pixels;
    const Size size = renderer_->OutputSize();
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) pixels.push_back(renderer_->PixelAt(x, y));
    return pixels;
  };
  frame();
  const std::vector<Color> before = frame();
  ASSERT_EQ(renderer_->BackdropItems(), renderer_->DrawnItems());
  const int pictures = renderer_->Rasterisations(), texts = renderer_->TextRenders();
  const size_t bytes = renderer_->CachedBytes();

  renderer_->ForgetTextures();
  EXPECT_EQ(renderer_->CachedBytes(), 0u);
  EXPECT_TRUE(frame() == before);
  EXPECT_EQ(renderer_->Rasterisations(), pictures + 1);
  EXPECT_EQ(renderer_->TextRenders(), texts + 1);
  EXPECT_EQ(renderer_->CachedBytes(), bytes);
  // And kept again from then on: the next frame is the backdrop alone.
  EXPECT_TRUE(frame() == before);
  EXPECT_EQ(renderer_->BackdropItems(), renderer_->DrawnItems());
  EXPECT_EQ(renderer_->Rasterisations(), pictures + 1);
}

TEST_F(TextRendererTest, AWorldLabelFitsItsWidthTurnedOrNot) {
  text->Object().SetActive(false);
  GameObject& plate = GetScene().Root().AddChild("Plate");
  auto& label = plate.AddComponent<TextMesh>();
  label.SetColor({1, 1, 1, 1});
  label.fontSize = 0.5f;  // 20 pixels
  label.fitWidth = 2;     // 80 pixels, centred across the 200
  label.minFontSize = 0.3f;
  label.SetText("Maximiliana Rosalind");
  for (float degrees : {0.f, 180.f}) {
    SCOPED_TRACE(degrees);
    plate.SetLocalRotation(degrees);
    const std::optional<TextOnScreen> drawn = GetScene().DrawnText(label);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->fontPx, 12);
    EXPECT_EQ(drawn->text.substr(drawn->text.size() - 3), "\u2026");
    EXPECT_GE(drawn->x, 60 - 0.01f);
    EXPECT_LE(drawn->x + drawn->w, 140 + 0.01f);
    renderer_->Draw(GetScene());
    const Ink ink = InkOf(*renderer_);
    EXPECT_GE(ink.minX, drawn->x - 1);
    EXPECT_LE(ink.maxX, drawn->x + drawn->w + 1);
  }
  label.SetText("");
  EXPECT_FALSE(GetScene().DrawnText(label));
  label.SetText("Ana");
  plate.SetActive(false);
  EXPECT_FALSE(GetScene().DrawnText(label)) << "hidden";
  EXPECT_FALSE(GetScene().DrawnText(*text)) << "hidden";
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
