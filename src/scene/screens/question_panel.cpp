/*
 * Shows the rules of the game as a scrolling column of headed paragraphs in a pop-up over the
 * menu. The constructor walks through the paragraphs once, moving a running y downwards, and
 * guesses each paragraph's height from its length, as no text is measured here. The final y gives
 * the height of the content, which is then handed to the scroll view. Closing also moves the text
 * back to its top.
 */
#include "scene/screens/question_panel.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "shell/stack_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

// What the question panel says: the rules in plain words, one paragraph each.
const std::vector<std::pair<const char*, const char*>>& HowToPlay() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. A paragraph added here needs no change elsewhere: the constructor makes room for it and
  // numbers it by its place.
  static const std::vector<std::pair<const char*, const char*>> kParagraphs{
      {"The race",
       "Two to four players race their four tokens out of their nest, once around the board and up "
       "their own coloured home column. Each turn you throw two dice and spend the values one at a "
       "time, on one token or on two."},
      {"Leaving the nest",
       "A 5, on one die or as the sum of both, brings a token out onto its start cell at once."},
      {"Your move",
       "Tap your dice to throw. When only one move is possible it is made for you. Otherwise the "
       "tokens you may move spin: tap one. If it could use either die, pick the value on the small "
       "panel."},
      {"Home", "A token must land on home exactly. Reaching home earns a bonus move of 10."},
      {"Kills",
       "End a move on an opponent's token and it goes back to its nest, and you earn a bonus move "
       "of 20. A bonus is played before the remaining dice; a bonus that no token can use is "
       "lost."},
      {"Safe cells",
       "The twelve marked cells, every start cell among them, are safe: nobody may land on an "
       "opponent there. But a token leaving its nest sends the opponents on its start cell back to "
       "their nests."},
      {"Walls",
       "Two tokens of one colour on a ring cell form a wall. No token may pass or land on it, not "
       "even your own. After doubles, if one die can move a token of your wall, you must open it "
       "first."},
      {"Doubles",
       "Doubles give you another throw. The third doubles in a row is not played: your most "
       "advanced token goes back to its nest and the turn passes."},
      {"Winning",
       "A player with four tokens home has finished. The game ends when only one player is left, "
       "and the finishing order is shown."},
      {"Against the computer",
       "Pick your colour, two or four seats and how well the computer plays: Easy, Normal or "
       "Hard. You always throw first; the computer seats throw by themselves."},
      {"Speed and saving",
       "The settings set the game's speed. Fast and Very fast also finish a game against the "
       "computer at once when you are done. A game in play is kept: Continue on the menu takes it "
       "up again where it was."},
  };
  return kParagraphs;
}

}  // namespace

QuestionPanel::QuestionPanel(const ScreenPlaces& places)
    : PopUp(ScreenId::Question, BackLayer::OverMenu), ui_(places.ui) {
  using namespace palette;
  UiManager& ui = ui_;
  GameObject& panel = AddPopUp(places.menus, "Question_Panel");
  root_ = &panel;
  AddClosableCard(panel, 440, 760, 380, "How to play", [&ui] { ui.CencelQustion(); });

  // The scroll view hangs under the panel itself, so that its path is the panel's
  // "Scroll View/Viewport/Content".
  GameObject& view = AddUi(panel, "Scroll View", {0.5f, 0.5f}, {0, -30, 0}, {400, 660});
  // The view is 660 high and centred at -30, so it spans y from -360 to 300 in a card that spans
  // -380 to 380: 80 stay free above for the title and the x, 20 below.
  auto& scroll = view.AddComponent<ScrollView>();
  GameObject& viewport = AddUi(view, "Viewport", {0.5f, 0.5f}, {}, {400, 660});
  viewport.GetComponent<RectTransform>()->Stretch();
  GameObject& content = viewport.AddChild("Content");
  auto& rt = content.AddComponent<RectTransform>();
  // Anchored and pivoted at its top middle, the content keeps its upper edge in place however tall
  // it gets, and the texts in it are placed by negative y from that edge.
  rt.SetAnchors({0.5f, 1}, {0.5f, 1});
  rt.pivot = {0.5f, 1};
  float y = -8;
  constexpr float kWidth = 380, kBodySize = 20, kLine = 26;
  int k = 0;
  for (const auto& [heading, body] : HowToPlay()) {
    const std::string n = std::to_string(k++);
    // Here y is the upper edge of the next box, while a text is placed by its middle, hence half
    // the height: 16 of 32 here, h / 2 for the body. The step of 36 below leaves 4 between heading
    // and body.
    Text& title = AddText(content, ("Heading_" + n).c_str(), {0.5f, 1}, {0, y - 16, 0},
                          {kWidth, 32}, heading, 23, true);
    title.horizontal = Align::Start;
    title.translationContext = "help";  // "Home" here is where tokens go, not the menu
    y -= 36;
    // About one character in half the font size: enough lines for the paragraph, with room,
    // also in a language that takes a quarter more words (Spanish).
    constexpr float kLongerLanguage = 1.25f;
    // 380 / (20 * 0.5) gives 38 characters a line. The "Home" paragraph has 74 characters: 74 *
    // 1.25 / 38 is about 2.4, cut to 2, plus 1 makes 3 lines, so h = 3 * 26 + 6 = 84. The added
    // line covers the part cut off, and gives even an empty body one line.
    const float perLine = kWidth / (kBodySize * 0.5f);
    const float lines = static_cast<float>(
        static_cast<int>(static_cast<float>(std::string(body).size()) * kLongerLanguage / perLine) +
        1);
    // The estimate hangs on kWidth, kBodySize and kLine together: with a larger font but the same
    // kLine, the text could run into the next heading.
    const float h = lines * kLine + 6;
    Text& text = AddText(content, ("Body_" + n).c_str(), {0.5f, 1}, {0, y - h / 2, 0}, {kWidth, h},
                         body, kBodySize);
    text.horizontal = Align::Start;
    text.vertical = Align::Start;
    y -= h + 22;
  }
  // Set only after the loop, when y has passed every paragraph: -y is the whole height, with the
  // first 8 as the top margin and the last 22 as the bottom one.
  rt.sizeDelta = {kWidth, -y};
  scroll.viewport = &viewport;
  scroll.content = &content;
  panel.SetActive(false);
  ui_.qustion_Panel = &panel;
}

// Puts the content back where it was built, so that the next reader starts at the first paragraph,
// and leaves the closing itself to PopUp. The path must match the object names given in the
// constructor; if it finds nothing, the panel still closes.
void QuestionPanel::Close() {
  if (GameObject* content = root_->Find("Scroll View/Viewport/Content"))
    content->SetLocalPosition({0, 0, 0});
  PopUp::Close();
}

// Works only while the main menu shows too, as the panel opens over it; otherwise the key is not
// used here.
bool QuestionPanel::Back() { return BackClosesPopUp(ui_.main_Menu, root_); }

}  // namespace vorandel
