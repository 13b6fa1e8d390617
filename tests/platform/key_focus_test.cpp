// A dialog's buttons from the keyboard: Tab and the arrows move the focus, Enter clicks, only in
// the topmost dialog a tap could reach, and the ring shows while the keyboard is in use.
#include "platform/key_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/ui.h"

namespace vorandel {
namespace {

class KeyFocusTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    engine->Build([&](Scene& s) {
      low = &Dialog(s, "Low", 0, 3, 1);
      high = &Dialog(s, "High", 5, 2, 0);
      GameObject& listener = s.Root().AddChild("Listener");
      listener.AddComponent<Recorder>(events).onUpdate = [this](float) {
        const auto& keys = GetScene().GetInput().KeysDown();
        passed.insert(passed.end(), keys.begin(), keys.end());
      };
    });
    engine->Step();
  }
  void TearDown() override {
    engine.reset();  // before the lists the listener writes to
    EngineFixture::TearDown();
  }

  // A hidden dialog on a canvas of its own: `count` buttons in a row, "NAME0", "NAME1", ...,
  // each with a ring, the focus starting on button `byDefault`.
  KeyFocus& Dialog(Scene& s, const std::string& name, int order, int count, size_t byDefault) {
    GameObject& canvas = s.Root().AddChild(name);
    canvas.AddComponent<Canvas>().sortingOrder = order;
    auto& focus = canvas.AddComponent<KeyFocus>();
    for (int k = 0; k < count; ++k) {
      GameObject& b = canvas.AddChild(name + std::to_string(k));
      b.SetLocalPosition({100.f * static_cast<float>(k) - 100, 0, 0});
      b.AddComponent<RectTransform>().sizeDelta = {80, 60};
      b.AddComponent<Image>();
      auto& button = b.AddComponent<Button>();
      button.SetOnClick([this, n = b.Name()] { clicks.push_back(n); });
      GameObject& ring = b.AddChild("Ring");
      ring.AddComponent<RectTransform>().sizeDelta = {90, 70};
      focus.choices.push_back({&button, &ring});
    }
    focus.defaultChoice = byDefault;
    canvas.SetActive(false);
    return focus;
  }
  void Press(Key key) {
    GetScene().GetInput().QueueKey(key);
    engine->Step();
  }
  void Show(KeyFocus& dialog, bool shown) {
    dialog.Object().SetActive(shown);
    engine->Step();
  }
  std::string Focused(const KeyFocus& dialog) {
    return dialog.Focused() ? dialog.Focused()->Object().Name() : "";
  }
  // The rings shown, by button name.
  std::vector<std::string> Rings() {
    std::vector<std::string> shown;
    for (KeyFocus* d : {low, high})
      for (const auto& c : d->choices)
        if (c.ring->ActiveInHierarchy()) shown.push_back(c.button->Object().Name());
    return shown;
  }

  KeyFocus* low = nullptr;
  KeyFocus* high = nullptr;
  std::vector<std::string> events, clicks;
  std::vector<Key> passed;  // the keys that reached the game
};

TEST_F(KeyFocusTest, TabAndTheArrowsMoveTheFocusRoundPastHiddenButtonsAndEnterClicks) {
  low->choices[2].button->Object().SetActive(false);
  Show(*low, true);
  EXPECT_EQ(Focused(*low), "Low1");
  const struct {
    Key key;
    const char* focused;
  } steps[] = {{Key::Tab, "Low0"},     {Key::Tab, "Low1"},   {Key::BackTab, "Low0"},
               {Key::BackTab, "Low1"}, {Key::Right, "Low0"}, {Key::Down, "Low1"},
               {Key::Left, "Low0"},    {Key::Up, "Low1"},    {Key::Tab, "Low0"}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(Focused(*low), step.focused);
  }
  Press(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Low0"}));
  // The dialog kept its keys; the others go on to the game.
  Press(Key::Space);
  Press(Key::Digit1);
  EXPECT_EQ(passed, (std::vector<Key>{Key::Space, Key::Digit1}));

  // Shown again, the focus is back on the default.
  Show(*low, false);
  Show(*low, true);
  EXPECT_EQ(Focused(*low), "Low1");
  // A default hidden gives the focus to the next one shown.
  Show(*low, false);
  low->choices[1].button->Object().SetActive(false);
  Show(*low, true);
  EXPECT_EQ(Focused(*low), "Low0");
}

TEST_F(KeyFocusTest, OnlyTheTopmostDialogThatATapCouldReachTakesTheKeys) {
  Show(*low, true);
  Show(*high, true);
  Press(Key::Tab);
  Press(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"High1"}));
  EXPECT_EQ(Focused(*low), "Low1") << "the dialog below keeps its focus";
  Show(*high, false);
  Press(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"High1", "Low1"}));
  EXPECT_TRUE(passed.empty());

  // Something over the dialog: its keys go past it, as a tap would not reach it.
  GameObject& cover = low->Object().AddChild("Cover");
  cover.AddComponent<RectTransform>().sizeDelta = {400, 200};
  cover.AddComponent<Image>();
  engine->Step();
  Press(Key::Tab);
  Press(Key::Enter);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(passed, (std::vector<Key>{Key::Tab, Key::Enter}));
  GetScene().Destroy(cover);
  engine->Step();

  // A button that takes no taps yet takes no Enter either, and lets none through.
  low->choices[1].button->acceptTapsFrom = GetScene().Time() + 1;
  Press(Key::Enter);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(passed.size(), 2u);
  engine->Advance(1);
  Press(Key::Enter);
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(KeyFocusTest, TheRingShowsOnTheTopmostDialogWhileTheKeyboardIsInUse) {
  Input& input = GetScene().GetInput();
  Show(*low, true);
  EXPECT_TRUE(Rings().empty()) << "nothing of the keyboard before a key";
  Press(Key::Tab);
  EXPECT_EQ(Rings(), (std::vector<std::string>{"Low2"}));
  Show(*high, true);
  EXPECT_EQ(Rings(), (std::vector<std::string>{"High0"}));
  EXPECT_TRUE(high->RingShown());
  TapAt({1, 1});  // a tap anywhere: the pointer is in use now
  EXPECT_FALSE(input.KeyboardInUse());
  EXPECT_TRUE(Rings().empty());
  Show(*high, false);

  // Escape on a keyboard is the back key, and the keyboard is in use again.
  int backs = 0;
  events.clear();
  GameObject& back = GetScene().Root().AddChild("Back");
  back.AddComponent<Recorder>(events).onUpdate = [&](float) { backs += input.BackKeyDown(); };
  Press(Key::Escape);
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(passed.empty());
  EXPECT_EQ(Rings(), (std::vector<std::string>{"Low2"})) << "where Tab left it";
  // The phone's back key is not the keyboard: the ring goes with the next tap and stays away.
  TapAt({1, 1});
  input.QueueBack();
  engine->Step();
  EXPECT_EQ(backs, 2);
  EXPECT_TRUE(Rings().empty());
  GetScene().Destroy(back);
  engine->Step();
}

// Tab in a text field goes to the next field shown on the same canvas, Shift+Tab to the one
// before, round; the keys stay the fields'.
TEST_F(KeyFocusTest, TabInATextFieldMovesToTheNextFieldShown) {
  std::vector<InputField*> fields;
  GameObject& form = GetScene().Root().AddChild("Form");
  form.AddComponent<Canvas>();
  for (int k = 0; k < 4; ++k) {
    GameObject& row = form.AddChild("Row" + std::to_string(k));
    GameObject& o = row.AddChild("Field");
    o.SetLocalPosition({0, 100.f - 70.f * static_cast<float>(k), 0});
    o.AddComponent<RectTransform>().sizeDelta = {200, 50};
    fields.push_back(&o.AddComponent<InputField>());
  }
  form.Find("Row1")->SetActive(false);
  engine->Step();
  TapOn(fields[0]->Object());
  ASSERT_TRUE(fields[0]->Focused());
  const struct {
    Key key;
    int focused;
  } steps[] = {{Key::Tab, 2}, {Key::Tab, 3}, {Key::Tab, 0}, {Key::BackTab, 3}, {Key::BackTab, 2}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_TRUE(fields[static_cast<size_t>(step.focused)]->Focused()) << step.focused;
  }
  EXPECT_TRUE(passed.empty());
  Press(Key::Enter);
  EXPECT_EQ(GetScene().GetInput().Focused(), nullptr);
}

}  // namespace
}  // namespace vorandel
