/*
 * Builds small UI trees under a canvas and checks where they land on a 720 x 1280 screen, how
 * lists scroll and take taps, what a text would draw, and how a field edits by grapheme cluster.
 * Elements are set up in canvas units with y up, and mostly checked in pixels with y down, with
 * Canvas::ScaleFor between the two. The fixtures build on each other, as lists and fields hang
 * from the canvas.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/utf8.h"

namespace vorandel {
namespace {

class UiTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that call, so it is checked here before
    // engine is used.
    ASSERT_FALSE(HasFatalFailure());
    engine->Build([&](Scene& s) {
      canvas = &s.Root().AddChild("Canvas");
      canvas->AddComponent<Canvas>();
    });
    engine->Step();
  }

  // Both anchors are set to one point, so the parent adds nothing to the rectangle and sizeDelta
  // is its whole size. The position runs from that anchor to the pivot, in canvas units.
  RectTransform& AddRect(GameObject& parent, std::string name, Vector2 anchor, Vector2 pivot,
                         Vector3 position, Vector2 size) {
    GameObject& o = parent.AddChild(std::move(name));
    o.SetLocalPosition(position);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.pivot = pivot;
    rt.sizeDelta = size;
    return rt;
  }

  // The element's rectangle on the screen, in pixels (y down).
  struct PixelRect {
    Vector2 min, max;
  };
  // Maps two opposite corners and sorts them, since the flip of y gives the lower canvas corner
  // the larger pixel y. An invalid placement is reported without ending the test.
  PixelRect OnScreen(const GameObject& o) {
    const UiPlacement p = PlaceUi(o, 720, 1280);
    EXPECT_TRUE(p.valid) << o.Path();
    const Vector2 a = p.toScreen.Apply(p.rect.min), b = p.toScreen.Apply(p.rect.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }

  GameObject* canvas = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The whole reference canvas always fits: the limiting side sets the scale.
TEST_F(UiTest, TheCanvasScalesTheReferenceSizeToTheScreen) {
  // The scale is the smaller of width / 480 and height / 854. For 720 x 1280 these are 1.5 and
  // about 1.499; for 1080 x 2340 they are 2.25 and about 2.74.
  EXPECT_FLOAT_EQ(Canvas::ScaleFor(480, 854), 1);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor(720, 1280), 1280 / 854.f);   // height, just under 1.5
  EXPECT_FLOAT_EQ(Canvas::ScaleFor(1080, 2340), 1080 / 480.f);  // a tall phone: width
  EXPECT_FLOAT_EQ(Canvas::ScaleFor(1600, 1000), 1000 / 854.f);  // a landscape window: height
}

TEST_F(UiTest, AnchoredElementsArePlacedFromTheirAnchorAndPivot) {
  // Tolerances leave room for the scale's last digits; they are far below a misplaced anchor.
  const struct {
    // Position and size are in canvas units, centrePx and sizePx in pixels. At a scale of about
    // 1.5, the bottom left case has its centre at (60, 20) units, which gives x = 90 and y = 1280
    // - 30 = 1250.
    const char* what;
    Vector2 anchor, pivot;
    Vector3 position;
    Vector2 size;
    Vector2 centrePx, sizePx;
  } cases[] = {
      {"top centre", {0.5f, 1}, {0.5f, 0.5f}, {0, -50, 0}, {200, 40}, {360, 75}, {300, 60}},
      {"bottom left, pivot at its corner",
       {0, 0},
       {0, 0},
       {10, 10, 0},
       {100, 20},
       {90, 1250},
       {150, 30}},
      {"top right, pivot at its top", {1, 1}, {1, 1}, {0, 0, 0}, {40, 40}, {690, 30}, {60, 60}},
      {"centre, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20, 0}, {10, 10}, {390, 610}, {15, 15}},
  };
  for (const auto& c : cases) {
    RectTransform& rt = AddRect(*canvas, c.what, c.anchor, c.pivot, c.position, c.size);
    const UiPlacement p = PlaceUi(rt.Object(), 720, 1280);
    ASSERT_TRUE(p.valid) << c.what;
    ExpectNear(p.rect.Size(), c.size, 1e-3f, c.what);
    const PixelRect px = OnScreen(rt.Object());
    ExpectNear((px.min + px.max) * 0.5f, c.centrePx, 0.5f, c.what);
    ExpectNear(px.max - px.min, c.sizePx, 0.5f, c.what);
    // ScreenPointOf gives the centre of the rectangle, not the pivot, which in the bottom left
    // case is at about (15, 1265).
    ExpectNear(ScreenPointOf(rt.Object(), Screen()), c.centrePx, 0.5f, c.what);
  }
  EXPECT_FALSE(PlaceUi(GetScene().Root().AddChild("World"), 720, 1280).valid);
}

TEST_F(UiTest, AStretchedChildFillsItsParent) {
  RectTransform& panel =
      AddRect(*canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 30, 0}, {300, 200});
  const PixelRect parent = OnScreen(panel.Object());

  auto& stretched = panel.Object().AddChild("Stretched").AddComponent<RectTransform>();
  stretched.Stretch();
  GameObject& plain = panel.Object().AddChild("Plain");  // no rectangle of its own: fills too
  auto& inset = panel.Object().AddChild("Inset").AddComponent<RectTransform>();
  inset.Stretch();
  // On a stretched rectangle sizeDelta is added to the parent's size: 300 x 200 becomes 280 x 180,
  // which leaves 10 units free on each side, about 15 pixels here.
  inset.sizeDelta = {-20, -20};

  for (const GameObject* child : {&stretched.Object(), &plain}) {
    const PixelRect px = OnScreen(*child);
    ExpectNear(px.min, parent.min, 0.01f, child->Name().c_str());
    ExpectNear(px.max, parent.max, 0.01f, child->Name().c_str());
  }
  const PixelRect in = OnScreen(inset.Object());
  const float s = Canvas::ScaleFor(720, 1280);
  ExpectNear(in.min, parent.min + Vector2{10 * s, 10 * s}, 0.01f, "inset");
  ExpectNear(in.max, parent.max - Vector2{10 * s, 10 * s}, 0.01f, "inset");
}

class ScrollViewTest : public UiTest {
 protected:
  // A list 300 x 400 whose viewport is fixed or stretched over it, and content `height` tall
  // hanging from the viewport's top.
  ScrollView& MakeList(bool stretchedViewport, float height) {
    RectTransform& list = AddRect(*canvas, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 400});
    auto& view = list.Object().AddComponent<ScrollView>();
    RectTransform& viewport =
        AddRect(list.Object(), "Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 400});
    if (stretchedViewport) viewport.Stretch();
    // Anchor and pivot both sit at the top, so extra height grows downwards and local y is the
    // distance scrolled: 0 shows the start, and a larger y lifts the content.
    RectTransform& content =
        AddRect(viewport.Object(), "Content", {0.5f, 1}, {0.5f, 1}, {}, {300, height});
    view.viewport = &viewport.Object();
    view.content = &content.Object();
    return view;
  }
  float ContentY(const ScrollView& v) { return v.content->LocalPosition().y; }
};

// The range is the content's height less the viewport's: 1000 - 400 = 600. Steps of 250, 1000 and
// -2000 give 250, then 1250 held to 600, then -1400 held to 0. A stretched viewport must give the
// same range although its height comes from its parent.
TEST_F(ScrollViewTest, ScrollByStaysWithinTheContent) {
  const struct {
    bool stretched;
    float height;
    float by[3];
    float y[3];
  } cases[] = {
      {false, 1000, {250, 1000, -2000}, {250, 600, 0}},
      {true, 1000, {250, 1000, -2000}, {250, 600, 0}},
      {false, 1000, {-10, 600, 0.5f}, {0, 600, 600}},
      {false, 300, {100, -100, 50}, {0, 0, 0}},  // shorter than the viewport: nothing to scroll
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.stretched ? "stretched" : "fixed") << " viewport, content " << c.height);
    ScrollView& view = MakeList(c.stretched, c.height);
    for (int i = 0; i < 3; ++i) {
      view.ScrollBy(c.by[i]);
      EXPECT_NEAR(ContentY(view), c.y[i], 0.01f) << "after step " << i;
    }
    GetScene().Destroy(view.Object());
    engine->Step();
  }
}

// Low begins 500 units below the content's top, past the viewport's 400, but its centre is still
// on the screen, at about y = 1127. Only the viewport can keep the first tap from it. Scrolled by
// 300, it spans 200 to 250.
TEST_F(ScrollViewTest, ADragScrollsAndContentOutsideTheViewportTakesNoTaps) {
  ScrollView& view = MakeList(false, 1000);
  // A button near the top of the content, and one that starts below the viewport.
  int topClicks = 0, lowClicks = 0;
  RectTransform& top = AddRect(*view.content, "Top", {0.5f, 1}, {0.5f, 1}, {0, -10, 0}, {200, 50});
  top.Object().AddComponent<Button>().SetOnClick([&] { ++topClicks; });
  RectTransform& low = AddRect(*view.content, "Low", {0.5f, 1}, {0.5f, 1}, {0, -500, 0}, {200, 50});
  low.Object().AddComponent<Button>().SetOnClick([&] { ++lowClicks; });

  TapOn(low.Object());  // drawn below the list: clipped away
  EXPECT_EQ(lowClicks, 0);
  TapOn(top.Object());
  EXPECT_EQ(topClicks, 1);

  const float s = Canvas::ScaleFor(720, 1280);
  // The scroll is queued in pixels, so 300 units are multiplied by the scale; the step that
  // follows applies it.
  GetScene().GetInput().QueueScroll(ScreenPointOf(top.Object(), Screen()), 300 * s);
  engine->Step();
  EXPECT_NEAR(ContentY(view), 300, 0.01f);
  TapOn(low.Object());  // now inside the viewport
  EXPECT_EQ(lowClicks, 1);
}

// A headless engine that has drawn nothing yet still says what a text would draw, as its
// screenshot would: what the scene reports of each seat's name.
TEST_F(UiTest, ALongNameInANarrowBoxIsReportedInsideItAndCut) {
  RectTransform& plate = AddRect(*canvas, "Plate", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {120, 40});
  Text& name = plate.Object().AddComponent<Text>();
  // The size may fall from 28 to 20 to fit the 120 units; at 20 the name is still too wide, so it
  // is cut and ends in an ellipsis.
  name.fontSize = 28;
  name.shrinkToFit = true;
  name.minFontSize = 20;
  name.SetText("Maximiliana Rosalind");
  const std::optional<TextOnScreen> drawn = GetScene().DrawnText(name);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->text.substr(0, 5), "Maxim");
  EXPECT_EQ(drawn->text.substr(drawn->text.size() - 3), "\u2026");
  EXPECT_EQ(drawn->fontPx, 30);  // 20 reference units at 720 x 1280
  const PixelRect box = OnScreen(plate.Object());
  EXPECT_GE(drawn->x, box.min.x);
  EXPECT_LE(drawn->x + drawn->w, box.max.x);
  EXPECT_GE(drawn->y, box.min.y);
  EXPECT_LE(drawn->y + drawn->h, box.max.y);

  EXPECT_FALSE(GetScene().DrawnText(*canvas->GetComponent<Canvas>())) << "not a text";
}

// ---- Text entry by grapheme cluster ----------------------------------------------------------

// The clusters below, spelt once: a flag, a family, a skin tone and an accent typed as e + U+0301.
const std::string kSpain = "\U0001f1ea\U0001f1f8", kArgentina = "\U0001f1e6\U0001f1f7";
// Seven code points, four emoji with a zero-width joiner between neighbours, in 25 bytes, yet one
// cluster.
const std::string kFamily = "\U0001f468\u200d\U0001f469\u200d\U0001f467\u200d\U0001f466";
const std::string kThumb = "\U0001f44d", kMediumTone = "\U0001f3fd", kAcute = "\u0301";

class NameFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    field = &canvas->AddChild("Field").AddComponent<InputField>();
    engine->Step();
  }
  InputField* field = nullptr;
};

// What counts is the text after an insert, not before it: at 3 of 3 an accent still joins the e,
// while the c after the Hangul syllable would be a fourth cluster and is dropped.
TEST_F(NameFieldTest, TheLimitCountsWholeClustersAndKeepsMarksOfTheLastOne) {
  const struct {
    const char* what;
    int limit;
    std::vector<std::string> typed;
    std::string text;
  } cases[] = {
      {"an accent typed at the limit joins the last letter", 3, {"abe", kAcute}, "abe" + kAcute},
      {"a pasted accented letter", 3, {"ab", "e" + kAcute + "f"}, "abe" + kAcute},
      {"flags pasted past the limit", 3, {"ab", kSpain + kArgentina}, "ab" + kSpain},
      {"a flag at the limit is left out whole", 2, {"ab", kSpain}, "ab"},
      {"a family is one character", 2, {"a", kFamily, "b"}, "a" + kFamily},
      {"a skin tone typed after its emoji",
       2,
       {"a" + kThumb, kMediumTone},
       "a" + kThumb + kMediumTone},
      {"Hangul typed jamo by jamo",
       3,
       {"ab", "\u1112", "\u1161", "\u11ab", "c"},
       "ab\u1112\u1161\u11ab"},
      {"the set-up panels' limit", 14, {"Maximiliana Rosalind"}, "Maximiliana Ro"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    field->SetText("");
    field->characterLimit = c.limit;
    for (const auto& piece : c.typed) field->Insert(piece);
    EXPECT_EQ(field->GetText(), c.text);
    // The limit is in clusters, not bytes: abe with its accent is 5 bytes and 4 code points but
    // counts as 3.
    EXPECT_LE(GraphemeCount(field->GetText()), static_cast<size_t>(c.limit));
  }
}

TEST_F(NameFieldTest, BackspaceRemovesAWholeCluster) {
  field->SetText("a" + kFamily + "e" + kAcute + kThumb + kMediumTone + kSpain);
  // One step for each of the five clusters, from the end: the flag goes with both its indicators,
  // the family with all seven code points.
  const std::vector<std::string> after{"a" + kFamily + "e" + kAcute + kThumb + kMediumTone,
                                       "a" + kFamily + "e" + kAcute, "a" + kFamily, "a", ""};
  for (const std::string& expected : after) {
    field->Backspace();
    EXPECT_EQ(field->GetText(), expected);
  }
}

}  // namespace
}  // namespace vorandel
