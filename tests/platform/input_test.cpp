/*
 * Drives taps, text and keys through a running engine and reads the outcome from counters and from
 * the field's text. The base fixture puts a world tap area at the centre of the board and a canvas
 * over it, so a tap at the centre meets both, and a rise in cellTaps means that nothing in front
 * took it. The text entry fixture adds an input field on that canvas and records each change of
 * its value. Queued text and keys take effect when the engine steps, so every helper that queues
 * also steps. Loops that build objects destroy them and step before the next case.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace vorandel {
namespace {

class InputTest : public EngineFixture {
 protected:
  // A world tap area at the centre of the board, and a canvas above it.
  void SetUp() override {
    EngineFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function. This check stops here as
    // well, before anything uses an engine that may not have been made.
    ASSERT_FALSE(HasFatalFailure());
    engine->Build([&](Scene& s) {
      s.SetSortingLayers({"Board", "Player", "PlayerMoving"});
      cell = &AddArea(s.Root(), "Cell", "Board", 0, {2, 2}, cellTaps);
      hud = &s.Root().AddChild("Hud");
      hud->AddComponent<Canvas>();
    });
    engine->Step();
  }

  // The handler keeps a reference to `taps`, so the counter has to outlive any tap on this area.
  // Tests with a counter inside a loop destroy the area before the counter goes out of scope.
  TapArea& AddArea(GameObject& parent, std::string name, std::string layer, int order, Vector2 size,
                   int& taps) {
    auto& area = parent.AddChild(std::move(name)).AddComponent<TapArea>();
    area.sortingLayerName = std::move(layer);
    area.sortingOrder = order;
    area.size = size;
    area.onTap = [&taps] { ++taps; };
    return area;
  }

  // A UI element at the centre of the canvas, `side` reference units square.
  template <class T>
  T& AddUi(GameObject& parent, std::string name, float side) {
    GameObject& o = parent.AddChild(std::move(name));
    o.AddComponent<RectTransform>().sizeDelta = {side, side};
    return o.AddComponent<T>();
  }

  // The side of 100 units is what the pixel sums in the tests rest on: 150 px on the test screen,
  // or 1.5 px to a unit.
  Button& AddButton(std::string name, int& clicks) {
    Button& b = AddUi<Button>(*hud, std::move(name), 100);
    b.SetOnClick([&clicks] { ++clicks; });
    return b;
  }

  TapArea* cell = nullptr;
  GameObject* hud = nullptr;
  int cellTaps = 0;
};

TEST_F(InputTest, ATapOnUiReachesTheButtonAndNeverTheBoardBelow) {
  int clicks = 0;
  Button& roll = AddButton("Roll", clicks);
  TapOn(roll.Object());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cellTaps, 0);
  EXPECT_EQ(GetScene().GetInput().TargetAt(GetScene(), ScreenPointOf(roll.Object(), Screen())),
            &roll.Object());

  // Beside the button (150 px wide on this screen) but still on the cell (256 px wide).
  const Vector2 beside = ScreenPointOf(cell->Object(), Screen()) + Vector2{110, 0};
  // From the centre the button reaches 75 px and the cell 128 px, so an offset of 110 px misses
  // the first and hits the second.
  TapAt(beside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cellTaps, 1);
}

TEST_F(InputTest, UiThatTakesTapsHidesWhatLiesBelowIt) {
  const struct {
    const char* what;
    bool image, raycastTarget;
    bool buttonClicked;
  } cases[] = {
      {"image", true, true, false},
      {"image that takes no taps", true, false, true},
      {"text", false, false, true},
  };
  // The cover is twice as wide as the button, so the tap at the button's centre always meets both.
  // Only the cover's raycastTarget decides whether the button hears it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0;
    Button& button = AddButton("Button", clicks);
    // Drawn after the button, so on top of it.
    UiElement& cover = c.image ? static_cast<UiElement&>(AddUi<Image>(*hud, "Cover", 200))
                               : AddUi<Text>(*hud, "Cover", 200);
    cover.raycastTarget = c.raycastTarget;
    TapOn(button.Object());
    EXPECT_EQ(clicks, c.buttonClicked ? 1 : 0);
    // Zero in every case: when the image takes the tap, the button does not click, and the tap
    // does not fall through to the cell either.
    EXPECT_EQ(cellTaps, 0);
    // Both must go before the next round, or a leftover cover would lie over the same spot and the
    // old button's handler would point at a dead `clicks`.
    GetScene().Destroy(button.Object());
    GetScene().Destroy(cover.Object());
    engine->Step();
  }
}

TEST_F(InputTest, AHiddenOrDisabledTapAreaIsIgnored) {
  enum Way { kDisabled, kHidden, kParentHidden };
  for (Way way : {kDisabled, kHidden, kParentHidden}) {
    SCOPED_TRACE(way == kDisabled ? "disabled" : way == kHidden ? "hidden" : "parent hidden");
    int topTaps = 0;
    GameObject& holder = GetScene().Root().AddChild("Holder");
    TapArea& top = AddArea(holder, "Top", "Player", 0, {1, 1}, topTaps);
    // Shows first that the area does take the tap while enabled and visible. Without this, the
    // unchanged count further down would prove nothing.
    TapOn(top.Object());
    ASSERT_EQ(topTaps, 1);
    // cellTaps keeps growing over the three rounds, so the check below is on the difference and
    // not on a fixed number.
    const int cellBefore = cellTaps;

    if (way == kDisabled) top.SetEnabled(false);
    if (way == kHidden) top.Object().SetActive(false);
    if (way == kParentHidden) holder.SetActive(false);
    TapOn(top.Object());
    EXPECT_EQ(topTaps, 1);
    EXPECT_EQ(cellTaps, cellBefore + 1) << "the area below should take it";
    GetScene().Destroy(holder);
    engine->Step();
  }
}

TEST_F(InputTest, TheFrontmostTapAreaTakesTheTap) {
  // The sorting layer is compared before the order: PlayerMoving at -5 beats Player at 5. Within
  // one layer the higher order wins, so Player 2 beats Player 1.
  const struct {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aWins;
  } cases[] = {
      {"Player", 0, "Board", 10, true},
      {"Player", 1, "Player", 2, false},
      {"PlayerMoving", -5, "Player", 5, true},
      {"NoSuchLayer", 3, "Board", 0, false},  // an unknown layer counts as Default
  };
  // Each pair is built in both orders, so that a winner chosen merely by its place in the scene
  // would fail one of the two rounds.
  for (const auto& c : cases)
    for (bool aFirst : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB
                   << (aFirst ? ", A built first" : ", B built first"));
      int aTaps = 0, bTaps = 0;
      GameObject& group = GetScene().Root().AddChild("Group");
      if (!aFirst) AddArea(group, "B", c.layerB, c.orderB, {1, 1}, bTaps);
      AddArea(group, "A", c.layerA, c.orderA, {1, 1}, aTaps);
      if (aFirst) AddArea(group, "B", c.layerB, c.orderB, {1, 1}, bTaps);
      TapAt(ScreenPointOf(group, Screen()));
      EXPECT_EQ(aTaps, c.aWins ? 1 : 0);
      EXPECT_EQ(bTaps, c.aWins ? 0 : 1);
      GetScene().Destroy(group);
      engine->Step();
    }
  // The cell lies under every pair. In the last case the winner has the cell's own layer and
  // order, Board 0, and still takes the tap ahead of it.
  EXPECT_EQ(cellTaps, 0);
}

TEST_F(InputTest, SetOnClickReplacesTheHandler) {
  std::vector<std::string> heard;
  Button& button = AddUi<Button>(*hud, "Button", 100);
  button.SetOnClick([&] { heard.push_back("first"); });
  // The replacement destroys or overwrites the stored function while its body runs, so the button
  // has to keep the running handler alive until it returns. The first tap hears "second" and the
  // next one "third"; "first" is never called.
  button.SetOnClick([&] {
    heard.push_back("second");
    // A handler may replace itself while it runs.
    button.SetOnClick([&] { heard.push_back("third"); });
  });
  TapOn(button.Object());
  TapOn(button.Object());
  // A button that is not interactable stays in the way: the third tap adds nothing to `heard`, and
  // the cell below does not get it.
  button.interactable = false;
  TapOn(button.Object());
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "third"}));
  EXPECT_EQ(cellTaps, 0);
}

// ---- Text entry --------------------------------------------------------------------------

class InputFieldTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    field = &AddUi<InputField>(*hud, "Name", 200);
    field->Object().GetComponent<RectTransform>()->sizeDelta = {200, 40};
    field->textComponent = &field->Object().AddChild("Text").AddComponent<Text>();
    field->placeholder = &field->Object().AddChild("Placeholder").AddComponent<Text>();
    field->placeholder->SetText("Your name");
    field->onValueChanged = [this](const std::string& v) { changes.push_back(v); };
    engine->Step();
  }
  bool PlaceholderShown() const { return field->placeholder->Object().ActiveSelf(); }
  const std::string& Shown() const { return field->textComponent->GetText(); }
  void Type(std::string utf8) {
    GetScene().GetInput().QueueText(std::move(utf8));
    engine->Step();
  }
  void Press(Key key) {
    GetScene().GetInput().QueueKey(key);
    engine->Step();
  }

  InputField* field = nullptr;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TapFocusesTypingEntersAndThePlaceholderShowsOnlyWhileEmptyAndUnfocused) {
  EXPECT_TRUE(PlaceholderShown());
  // Text that arrives while no field has the focus is dropped, not kept for the next field: the
  // field holds just "Ana" after the later typing.
  Type("ignored");  // nothing has the focus
  EXPECT_EQ(field->GetText(), "");

  TapOn(field->Object());
  EXPECT_TRUE(field->Focused());
  EXPECT_TRUE(GetScene().GetInput().WantsTextInput());
  EXPECT_FALSE(PlaceholderShown());
  Type("Ana");
  EXPECT_EQ(field->GetText(), "Ana");
  // The bar is the caret. It is added to the shown text only, while the field has the focus, and
  // is never part of GetText().
  EXPECT_EQ(Shown(), "Ana|");
  Press(Key::Enter);
  EXPECT_FALSE(field->Focused());
  EXPECT_EQ(Shown(), "Ana");
  EXPECT_FALSE(PlaceholderShown());

  TapOn(field->Object());
  for (int i = 0; i < 3; ++i) Press(Key::Backspace);
  EXPECT_EQ(field->GetText(), "");
  EXPECT_FALSE(PlaceholderShown()) << "still focused";
  // Elsewhere, on the board below the field: the focus goes.
  TapAt(ScreenPointOf(cell->Object(), Screen()) + Vector2{0, 100});
  // The field is 40 units high, which is 60 px, so it ends 30 px from the centre. The tap at 100
  // px is past it but inside the cell's 128 px, and the same tap that takes the focus away also
  // counts for the cell.
  EXPECT_FALSE(field->Focused());
  EXPECT_TRUE(PlaceholderShown());
  EXPECT_EQ(cellTaps, 1);
  // Text queued in one piece is one change, whatever its length; each Backspace is a change of its
  // own.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ana", "An", "A", ""}));
}

TEST_F(InputFieldTest, KeysReachTheGameForOneFrameOnlyWhileNoFieldHasTheFocus) {
  Input& input = GetScene().GetInput();
  std::vector<std::string> events;
  std::vector<std::vector<Key>> frames;  // what each frame saw
  GameObject& listener = GetScene().Root().AddChild("Listener");
  // Takes a copy of the key list in each frame, so the test can tell a key seen once from a key
  // that stays in the list.
  listener.AddComponent<Recorder>(events).onUpdate = [&](float) {
    frames.push_back(input.KeysDown());
  };
  engine->Step();
  // Queues all the keys for one frame and then runs one more. The result has two entries, and the
  // second must be empty because a key lasts a single frame.
  const auto pressed = [&](std::vector<Key> keys) {
    frames.clear();
    for (Key key : keys) input.QueueKey(key);
    engine->Step();
    engine->Advance(0.1);  // a frame later
    return frames;
  };
  using Frames = std::vector<std::vector<Key>>;
  EXPECT_EQ(pressed({Key::Space, Key::BackTab, Key::Digit2}),
            (Frames{{Key::Space, Key::BackTab, Key::Digit2}, {}}));

  TapOn(field->Object());
  Type("Ana");
  // Key events do not write text: Space and Digit1 leave the field as it was, and only the
  // Backspace acts, turning "Ana" into "An".
  EXPECT_EQ(pressed({Key::Space, Key::Digit1, Key::Backspace}), (Frames{{}, {}}));
  EXPECT_EQ(field->GetText(), "An");
  // The Enter that leaves the field is the field's; what follows it in the same frame is not.
  EXPECT_EQ(pressed({Key::Enter, Key::Enter, Key::Tab}), (Frames{{Key::Enter, Key::Tab}, {}}));
  EXPECT_FALSE(field->Focused());
  GetScene().Destroy(listener);  // while the lists it writes to are still here
  engine->Step();
}

TEST_F(InputTest, UiAtTellsWhetherATapStaysOffTheWorld) {
  // UiAt only asks and sends no tap, so it can be called repeatedly at the same point while the
  // canvas changes.
  Input& input = GetScene().GetInput();
  const Vector2 centre = ScreenPointOf(cell->Object(), Screen());
  EXPECT_FALSE(input.UiAt(GetScene(), centre));
  int clicks = 0;
  Button& button = AddButton("Button", clicks);
  EXPECT_TRUE(input.UiAt(GetScene(), centre));
  button.Object().SetActive(false);
  EXPECT_FALSE(input.UiAt(GetScene(), centre));
  AddUi<Image>(*hud, "Cover", 100).raycastTarget = false;
  EXPECT_FALSE(input.UiAt(GetScene(), centre)) << "an image that takes no taps";
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  // A piece that does not fit is cut at a character, not refused whole: with limit 3, "ab😀c" keeps
  // "ab😀", which is six bytes. A limit of 0 means no limit.
  const struct {
    int limit;
    std::vector<std::string> typed;
    std::string text;
  } cases[] = {
      {3, {"ñañ", "a"}, "ñañ"},   {3, {"ñ", "añ", "ñ"}, "ñañ"}, {3, {"ab😀c"}, "ab😀"},
      {2, {"€", "€", "€"}, "€€"}, {0, {"ñañaña"}, "ñañaña"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    field->SetText("");
    field->characterLimit = c.limit;
    for (const auto& piece : c.typed) field->Insert(piece);
    EXPECT_EQ(field->GetText(), c.text);
  }
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
  TapOn(field->Object());
  Type("aé😀");
  Press(Key::Backspace);
  EXPECT_EQ(field->GetText(), "aé");
  Press(Key::Backspace);
  EXPECT_EQ(field->GetText(), "a");
  Press(Key::Backspace);
  Press(Key::Backspace);  // on an empty field: nothing changes
  EXPECT_EQ(field->GetText(), "");
  // Four entries for one insertion and three removals; the fourth Backspace finds the field empty
  // and must not report a change.
  EXPECT_EQ(changes, (std::vector<std::string>{"aé😀", "aé", "a", ""}));
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenBytesAreDropped) {
  // Only the bad bytes go and the rest of the text stays. The literal with \xff is split in two
  // because a following "b" would be read as another hex digit of the escape.
  const struct {
    const char* typed;
    const char* text;
  } cases[] = {
      {"a\tb", "ab"},
      {"a\nb\r", "ab"},
      {"a\x7f", "a"},
      {"\x1b[A", "[A"},
      {"\xc2\x85x", "x"},  // a C1 control, U+0085
      {"a\xff"
       "b",
       "ab"},                                    // a byte that never starts a character
      {"\xc3(", "("},                            // a lead byte without its continuation
      {"\xc0\xaf", ""},                          // an overlong '/'
      {"\xed\xa0\x80", ""},                      // a surrogate
      {"\xf4\x90\x80\x80", ""},                  // past U+10FFFF
      {"ab\xe2\x82", "ab"},                      // cut short at the end
      {"\x80\x80\xe2\x82\xac", "\xe2\x82\xac"},  // stray continuations, then a valid euro sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
    field->SetText("");
    field->Insert(c.typed);
    EXPECT_EQ(field->GetText(), c.text);
    // Text set by code passes through the same filter as typed text, so a stored name cannot bring
    // a control character in.
    field->SetText(c.typed);
    EXPECT_EQ(field->GetText(), c.text) << "through SetText";
  }
}

}  // namespace
}  // namespace vorandel
