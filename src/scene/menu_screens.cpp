#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/key_focus.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "scene/menu_pictures.h"
#include "scene/saved_game.h"
#include "scene/scene_parts.h"
#include "services/google_ads_plugin.h"
#include "shell/coin_counter.h"
#include "shell/sounds_manager.h"
#include "shell/statistics.h"
#include "shell/ui_manager.h"

namespace vorandel {

using namespace palette;

namespace {

// The colour AddText gives each label it makes.
const Color kInkColor = Swatch(kInk);
// Laid over the screen behind a panel or dialog; partly clear, so that what lies behind still
// shows.
const Color kDim = Swatch(kShade, 0.55f);

}  // namespace

// The screen's own object carries the ground and a child carries the board. BuildMainMenu calls
// this before adding anything else, so that the title and buttons come after the board among the
// children.
void AddMenuBackdrop(GameObject& screen) {
  // The plain ground takes the screen's shape; the board on it keeps its own, as large as the
  // screen's shorter side.
  screen.AddComponent<Image>().SetColor(Swatch(pictures::kMenuGround));
  GameObject& board = AddImage(screen, "Background_Board", {0.5f, 0.5f}, {}, {0, 0}, "menu_board",
                               pictures::MenuBoard());
  board.GetComponent<RectTransform>()->Stretch();
  // Without this the stretched board would take the screen's shape, and its square cells would
  // come out long on a tall phone.
  board.GetComponent<Image>()->keepAspect = 1;
}

namespace {

// Card draws a different picture for each size, so the size goes into the picture's name: 380 by
// 250 gives "card_380x250". Two sizes never share a name, while two cards of one size do.
GameObject& AddCard(GameObject& parent, const char* name, Vector3 position, int w, int h) {
  return AddImage(parent, name, {0.5f, 0.5f}, position,
                  {static_cast<float>(w), static_cast<float>(h)},
                  "card_" + std::to_string(w) + "x" + std::to_string(h), pictures::Card(w, h));
}

Text& AddText(GameObject& parent, const char* name, Vector2 anchor, Vector3 position, Vector2 size,
              std::string_view text, float fontSize, bool bold = false) {
  return AddLabel(AddUi(parent, name, anchor, position, size), text, fontSize, kInkColor, bold);
}

// Which of a dialog's two answers the keyboard's Enter gives at once.
enum class Answer : size_t { Yes = 0, No = 1 };

// A dialog: the screen dimmed (taps on it go nowhere), a card with a title and a line of text,
// and two buttons: yes at the left, no at the right. Yes is what cannot be undone, so it is the
// red one; no, the safe way out, has the primary green. The keyboard's focus starts on
// `byDefault`.
GameObject& BuildDialog(GameObject& canvas, const char* name, const char* title, const char* body,
                        const char* yesName, const char* yes, const char* noName, const char* no,
                        std::function<void()> onYes, std::function<void()> onNo, Answer byDefault) {
  GameObject& dialog = AddUi(canvas, name, {0.5f, 0.5f}, {}, {0, 0});
  dialog.GetComponent<RectTransform>()->Stretch();
  AddBackdrop(dialog, "BG", kDim);
  GameObject& card = AddCard(dialog, "Card", {0, 20, 0}, 380, 250);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {340, 44}, title, 28, true);
  AddText(card, "Text", {0.5f, 0.5f}, {0, 14, 0}, {330, 70}, body, 21);
  Button& yesButton =
      AddButton(card, yesName, {0.5f, 0}, {-90, 52, 0}, {150, 60}, yes, 24, kRed, kRedDark);
  yesButton.SetOnClick(std::move(onYes));
  Button& noButton =
      AddButton(card, noName, {0.5f, 0}, {90, 52, 0}, {150, 60}, no, 24, kGreen, kGreenDark);
  noButton.SetOnClick(std::move(onNo));
  AddKeyFocus(dialog, {&yesButton, &noButton}, static_cast<size_t>(byDefault));
  dialog.SetActive(false);
  return dialog;
}

void BuildUpdateNote(GameObject& menu) {
  GameObject& note = AddUi(menu, "UpDate_Panel", {0.5f, 0.5f}, {}, {0, 0});
  note.GetComponent<RectTransform>()->Stretch();
  AddBackdrop(note, "BG", kDim);
  GameObject& card = AddCard(note, "Card", {0, 0, 0}, 380, 260);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {340, 44}, "A new version is ready", 26, true);
  // Text and buttons sit where the note's operations expect them: relative to the note's middle.
  AddText(note, "Text", {0.5f, 0.5f}, {0, 20, 0}, {330, 90}, "", 21);
  Button& update = AddButton(note, "UpDate_Button", {0.5f, 0.5f}, {-70, -70, 0}, {130, 56},
                             "Update", 23, kGreen, kGreenDark);
  // Putting the update off loses nothing: a quiet button, not a red one.
  Button& later = AddButton(note, "Cancel", {0.5f, 0.5f}, {70, -70, 0}, {130, 56}, "Later", 23,
                            kPlateRim, kDarkInk);
  // The note is there to offer the update: Enter takes it.
  AddKeyFocus(note, {&update, &later}, 0);
  note.SetActive(false);
}

GameObject& BuildMainMenu(GameObject& canvas, UiManager& ui) {
  GameObject& menu = AddUi(canvas, "Main_Menu", {0.5f, 0.5f}, {}, {0, 0});
  menu.GetComponent<RectTransform>()->Stretch();
  AddMenuBackdrop(menu);

  AddImage(menu, "Title_Art", {0.5f, 1}, {0, -150, 0}, {400, 150}, "title", pictures::Title());
  AddText(menu, "Title", {0.5f, 1}, {0, -150, 0}, {340, 70}, "Vorandel", 58, true);
  AddText(menu, "Subtitle", {0.5f, 1}, {0, -245, 0}, {400, 34}, "Race your four tokens home", 22);

  // Only while a game is kept; the column below moves down to make room (SavedGame).
  Button& resume = AddButton(menu, "Continue", {0.5f, 0.5f}, {0, 116, 0}, {320, 76}, "Continue", 28,
                             kGold, kGoldDark);
  resume.SetOnClick([] {
    PlayClick();
    if (Present(SavedGame::instance, "SavedGame::instance")) SavedGame::instance->Continue();
  });
  resume.Object().SetActive(false);
  AddButton(menu, "Local", {0.5f, 0.5f}, {0, 70, 0}, {320, 76}, "Play with friends", 28, kGreen,
            kGreenDark)
      .SetOnClick([&ui] { ui.Local(); });
  AddButton(menu, "Computer", {0.5f, 0.5f}, {0, -22, 0}, {320, 76}, "Play the computer", 28, kBlue,
            kBlueDark)
      .SetOnClick([&ui] { ui.Computer(); });

  // Coins come from watching videos; the button shows one and loads the next.
  GameObject& coins = AddUi(menu, "Coins", {0.5f, 0.5f}, {0, -112, 0}, {320, 44});
  AddImage(coins, "Icon", {0.5f, 0.5f}, {-70, 0, 0}, {38, 38}, "icon_coin", pictures::IconCoin());
  auto& counter = coins.AddComponent<CoinCounter>();
  counter.label = &AddText(coins, "Text", {0.5f, 0.5f}, {30, 0, 0}, {170, 40}, "0 coins", 24, true);
  Button& video = AddButton(menu, "Watch_Video", {0.5f, 0.5f}, {0, -172, 0}, {320, 60},
                            "Watch a video: +250", 23, kGold, kGoldDark);
  video.SetOnClick([] {
    if (GoogleAdsPlugin* ads = GoogleAdsPlugin::Instance) {
      ads->ShowRewardedAd();
      ads->CreateAndLoadRewardedAd();
    }
  });

  // Five round buttons along the bottom, 88 apart.
  const float y = 96, step = 88, size = 72;
  AddIconButton(menu, "Question", {0.5f, 0}, {-2 * step, y, 0}, size, kBlue, kBlueDark,
                "icon_question", pictures::IconQuestion())
      .SetOnClick([&ui] { ui.QustionPanelOpen(); });
  AddIconButton(menu, "Statistics", {0.5f, 0}, {-step, y, 0}, size, kGreen, kGreenDark,
                "icon_statistics", pictures::IconStatistics())
      .SetOnClick([&ui] { ui.StatisticsPanelOpen(); });
  AddIconButton(menu, "RatUs", {0.5f, 0}, {0, y, 0}, size, kGold, kGoldDark, "icon_star",
                pictures::IconStar())
      .SetOnClick([&ui] { ui.RateUs(); });
  AddIconButton(menu, "Share", {0.5f, 0}, {step, y, 0}, size, kBlue, kBlueDark, "icon_share",
                pictures::IconShare())
      .SetOnClick([&ui] { ui.ShareApp(); });
  AddIconButton(menu, "Setting", {0.5f, 0}, {2 * step, y, 0}, size, kRed, kRedDark, "icon_settings",
                pictures::IconSettings())
      .SetOnClick([&ui] { ui.Setting(); });
  BuildUpdateNote(menu);
  return menu;
}

// What the question panel says: the rules in plain words, one paragraph each.
const std::vector<std::pair<const char*, const char*>>& HowToPlay() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. The order here is the order on the panel, and BuildQuestionPanel works out the layout
  // from the texts, so a new paragraph needs no other change.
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

// Stacks the paragraphs with a running y that starts just under the content's top and goes down,
// then gives the content the height that was used.
GameObject& BuildQuestionPanel(GameObject& canvas, UiManager& ui) {
  GameObject& panel = AddUi(canvas, "Question_Panel", {0.5f, 0.5f}, {}, {0, 0});
  panel.GetComponent<RectTransform>()->Stretch();
  AddBackdrop(panel, "BG", kDim);
  GameObject& card = AddCard(panel, "Card", {0, 0, 0}, 440, 760);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {380, 44}, "How to play", 30, true);
  AddButton(card, "Cancel", {1, 1}, {-34, -30, 0}, {48, 48}, "x", 26, kRed, kRedDark)
      .SetOnClick([&ui] { ui.CencelQustion(); });

  // The scroll view hangs under the panel itself, so that its path is the panel's
  // "Scroll View/Viewport/Content".
  GameObject& view = AddUi(panel, "Scroll View", {0.5f, 0.5f}, {0, -30, 0}, {400, 660});
  // The view is 660 high and sits 30 below the middle, so it runs from 300 down to -360 on a card
  // that runs from 380 to -380. That keeps 80 free for the title and 20 at the bottom.
  auto& scroll = view.AddComponent<ScrollView>();
  GameObject& viewport = AddUi(view, "Viewport", {0.5f, 0.5f}, {}, {400, 660});
  viewport.GetComponent<RectTransform>()->Stretch();
  GameObject& content = viewport.AddChild("Content");
  auto& rt = content.AddComponent<RectTransform>();
  // Anchor and pivot are both at the top middle, so when the height is set after the loop the
  // content grows downwards and its first paragraph stays at the top.
  rt.SetAnchors({0.5f, 1}, {0.5f, 1});
  rt.pivot = {0.5f, 1};
  float y = -8;
  constexpr float kWidth = 380, kBodySize = 20, kLine = 26;
  int k = 0;
  for (const auto& [heading, body] : HowToPlay()) {
    const std::string n = std::to_string(k++);
    // Texts are placed by their middle, so y - 16 puts the top of this 32 high box at y.
    Text& title = AddText(content, ("Heading_" + n).c_str(), {0.5f, 1}, {0, y - 16, 0},
                          {kWidth, 32}, heading, 23, true);
    title.horizontal = Align::Start;
    title.translationContext = "help";  // "Home" here is where tokens go, not the menu
    y -= 36;
    // About one character in half the font size: enough lines for the paragraph, with room,
    // also in a language that takes a quarter more words (Spanish).
    constexpr float kLongerLanguage = 1.25f;
    // 380 / (20 * 0.5) = 38 characters to a line.
    const float perLine = kWidth / (kBodySize * 0.5f);
    // The cast drops the fraction and the 1 makes up for it, so even a short text gets a line. A
    // body of 100 characters counts as 125; 125 / 38 is about 3.3, which gives 3 + 1 = 4 lines and
    // a height of 4 * 26 + 6 = 110.
    const float lines = static_cast<float>(
        static_cast<int>(static_cast<float>(std::string(body).size()) * kLongerLanguage / perLine) +
        1);
    const float h = lines * kLine + 6;
    Text& text = AddText(content, ("Body_" + n).c_str(), {0.5f, 1}, {0, y - h / 2, 0}, {kWidth, h},
                         body, kBodySize);
    text.horizontal = Align::Start;
    // Lines that turn out not to be needed leave their space below the text, not above it.
    text.vertical = Align::Start;
    y -= h + 22;
  }
  // Only right after the loop, when y is minus the height used. One paragraph 110 high would end
  // at -8 - 36 - 132 = -176, giving a content 176 high.
  rt.sizeDelta = {kWidth, -y};
  scroll.viewport = &viewport;
  scroll.content = &content;
  panel.SetActive(false);
  return panel;
}

// How fast the table plays: three buttons in a row under a caption, the chosen one framed.
void AddSpeedChoice(GameObject& panel, UiManager& ui) {
  GameObject& speed = AddUi(panel, "Speed", {0.5f, 0.5f}, {0, -22, 0}, {360, 100});
  AddText(speed, "Caption", {0.5f, 1}, {0, -14, 0}, {340, 28}, "Game speed", 19, true);
  constexpr std::array<const char*, 3> kLabels{"Normal", "Fast", "Very fast"};
  constexpr float kWidth = 108, kHeight = 44, kGap = 6;
  // kLabels is read with the same index, so it needs a label for each pace choice, in the same
  // order.
  for (size_t k = 0; k < kPaceChoices.size(); ++k) {
    const int pace = kPaceChoices[k].first;  // a plain name: clang 14 captures no bindings
    const char* name = kPaceChoices[k].second;
    // Subtracting 1 centres a row of three: the buttons sit at -114, 0 and 114. Another number of
    // choices needs another offset.
    const float x = (static_cast<float>(k) - 1) * (kWidth + kGap);
    Button& b = AddButton(speed, name, {0.5f, 0.5f}, {x, -16, 0}, {kWidth, kHeight}, kLabels[k], 18,
                          kBlue, kBlueDark);
    // The pace is captured by value, as it is gone when the loop's turn ends.
    b.SetOnClick([&ui, pace] { ui.SetPace(pace); });
    // The frame reaches 5 beyond the button on each side, just inside the gap of 6. It starts
    // hidden on all three buttons; building the panel marks no choice.
    AddImage(b.Object(), "Chosen", {0.5f, 0.5f}, {}, {kWidth + 10, kHeight + 10}, "speed_frame",
             pictures::ChoiceBar(kWidth + 10, kHeight + 10))
        .SetActive(false);
  }
}

// The player's figures: games with friends, games against each computer level, and the dice.
// Statistics::FillPanel writes the values each time it opens.
GameObject& BuildStatisticsPanel(GameObject& canvas, UiManager& ui) {
  GameObject& panel = AddUi(canvas, "Statistics_Panel", {0.5f, 0.5f}, {}, {0, 0});
  panel.GetComponent<RectTransform>()->Stretch();
  AddBackdrop(panel, "BG", kDim);
  // Sets both the card and the first heading, which starts at 560 / 2 - 76 = 204 above the middle,
  // clear of the title.
  constexpr float kCardHeight = 560;
  GameObject& card = AddCard(panel, "Card", {0, 0, 0}, 420, static_cast<int>(kCardHeight));
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {360, 44}, "Statistics", 30, true);
  AddButton(card, "Cancel", {1, 1}, {-34, -30, 0}, {48, 48}, "x", 26, kRed, kRedDark)
      .SetOnClick([&ui] { ui.StatisticsPanelClose(); });

  // Rows hang under the panel, from the card's top down.
  float y = kCardHeight / 2 - 76;
  // Both helpers capture y by reference and lower it after placing their line, so the order of the
  // calls below is the order on the panel.
  auto heading = [&](const char* name, const char* text) {
    AddText(panel, name, {0.5f, 0.5f}, {0, y, 0}, {380, 30}, text, 21, true).shrinkToFit = true;
    y -= 32;
  };
  // The label spans -190 to -10 and the value -10 to 190, so they meet without overlapping. The
  // returned pointer is never null; it lets the caller add more to the row.
  auto row = [&](const std::string& name, const std::string& label) {
    GameObject& o = AddUi(panel, name, {0.5f, 0.5f}, {0, y, 0}, {380, 30});
    Text& left = AddText(o, "Label", {0.5f, 0.5f}, {-100, 0, 0}, {180, 28}, label, 19);
    left.horizontal = Align::Start;
    Text& right = AddText(o, "Value", {0.5f, 0.5f}, {90, 0, 0}, {200, 28}, "", 19, true);
    right.horizontal = Align::End;
    // A value wider than its 200 units is set smaller, but not below size 14.
    right.shrinkToFit = true;
    right.minFontSize = 14;
    y -= 30;
    return &o;
  };
  heading("Friends_Heading", "With friends");
  row("Friends", "Games played");
  y -= 10;
  heading("Computer_Heading", "Against the computer");
  for (const char* level : Statistics::kLevelNames) row(std::string("Level_") + level, level);
  y -= 10;
  heading("Faces_Heading", "Dice faces in all games");
  for (int face = 1; face <= kDieFaces; ++face) {
    GameObject& o = *row("Face_" + std::to_string(face), std::to_string(face));
    // The bar grows to the right from just after the face's number.
    GameObject& bar =
        AddImage(o, "Bar", {0.5f, 0.5f}, {-160, 0, 0}, {0, 18}, "chart_bar", pictures::ChartBar());
    // With the pivot on the left edge, -160 is where the bar begins, whatever width it is given
    // later. A middle pivot would let it spread left over the face's number.
    bar.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  }
  // With three levels and six faces y has come down from 204 to -212, so this box ends at -264,
  // just above the card's bottom at -280. One more row would push it over the edge, so kCardHeight
  // would have to grow.
  Text& total = AddText(panel, "Total", {0.5f, 0.5f}, {0, y - 24, 0}, {370, 56}, "", 17);
  total.wrap = true;
  panel.SetActive(false);
  return panel;
}

// The language of every text: each button names its language in that language, the chosen one
// framed.
void AddLanguageChoice(GameObject& panel, UiManager& ui) {
  GameObject& row = AddUi(panel, "Language", {0.5f, 0.5f}, {0, -112, 0}, {360, 100});
  AddText(row, "Caption", {0.5f, 1}, {0, -14, 0}, {340, 28}, "Language", 19, true);
  constexpr std::array<const char*, 2> kOwnNames{"English", "Español"};
  constexpr float kWidth = 150, kHeight = 44;
  // kOwnNames must follow the order and number of kLanguageChoices.
  for (size_t k = 0; k < kLanguageChoices.size(); ++k) {
    const Language language = kLanguageChoices[k].first;
    // Subtracting 0.5 centres a pair: the buttons sit at -82 and 82.
    const float x = (static_cast<float>(k) - 0.5f) * (kWidth + 14);
    Button& b = AddButton(row, kLanguageChoices[k].second, {0.5f, 0.5f}, {x, -16, 0},
                          {kWidth, kHeight}, kOwnNames[k], 19, kBlue, kBlueDark);
    // Keeps the button's label out of translation; otherwise a language's own name would change
    // with the chosen language, and a player could no longer find theirs.
    b.Object().Find("Text")->GetComponent<Text>()->translated = false;
    b.SetOnClick([&ui, language] { ui.SetLanguage(language); });
    // Has its own picture name because this frame is 160 by 54, while "speed_frame" is 118 by 54.
    AddImage(b.Object(), "Chosen", {0.5f, 0.5f}, {}, {kWidth + 10, kHeight + 10}, "language_frame",
             pictures::ChoiceBar(kWidth + 10, kHeight + 10))
        .SetActive(false);
  }
}

GameObject& BuildSettingsPanel(GameObject& canvas, UiManager& ui) {
  GameObject& panel = AddUi(canvas, "Setting_Panel", {0.5f, 0.5f}, {}, {0, 0});
  panel.GetComponent<RectTransform>()->Stretch();
  // A tap on the dimmed screen closes the panel too.
  AddBackdrop(panel, "BG", kDim).Object().AddComponent<Button>();
  GameObject& card = AddCard(panel, "Card", {0, 0, 0}, 380, 520);
  AddText(card, "Title", {0.5f, 1}, {0, -28, 0}, {340, 44}, "Settings", 30, true);
  // Hangs under the panel and not the card, so its place is worked out from the card's size: the
  // corner is at (190, 260), and 34 in from it is (156, 226). A resized card needs new numbers
  // here.
  AddButton(panel, "Cancel_Setting", {0.5f, 0.5f}, {156, 226, 0}, {48, 48}, "x", 26, kRed,
            kRedDark);
  // Both switches rest in the middle and slide apart when the panel opens.
  AddSwitch(panel, "Vibration", {0.5f, 0.5f}, {0, 105, 0}, 96, false, "Vibration",
            [&ui] { ui.VibrateOnOffButton(); });
  AddSwitch(panel, "Music", {0.5f, 0.5f}, {0, 105, 0}, 96, true, "Sound",
            [&ui] { ui.MusicOnOffButton(); });
  AddSpeedChoice(panel, ui);
  AddLanguageChoice(panel, ui);
  AddButton(panel, "Privacy", {0.5f, 0.5f}, {0, -205, 0}, {220, 48}, "Privacy policy", 21, kBlue,
            kBlueDark)
      .SetOnClick([] {
        if (GoogleAdsPlugin::Instance) GoogleAdsPlugin::Instance->OpenPrivacy();
      });
  panel.SetActive(false);
  return panel;
}

}  // namespace

// A sound or vibration switch: "NAME/Button/On" and "NAME/Button/Off" are its two pictures.
GameObject& AddSwitch(GameObject& parent, const char* name, Vector2 anchor, Vector3 at, float size,
                      bool music, const char* caption, std::function<void()> onTap) {
  // Both pictures are built at once, with On showing and Off hidden, so a change of state only
  // needs one shown and the other hidden.
  GameObject& o = AddUi(parent, name, anchor, at, {size, size});
  AddPanel(o, static_cast<int>(size), static_cast<int>(size), kCream, kInk);
  // The whole square takes the tap. The child named "Button" below only holds the two pictures.
  Button& b = o.AddComponent<Button>();
  GameObject& pictures = AddUi(o, "Button", {0.5f, 0.5f}, {}, {size * 0.7f, size * 0.7f});
  const std::string kind = music ? "music" : "vibration";
  AddImage(pictures, "On", {0.5f, 0.5f}, {}, {size * 0.7f, size * 0.7f}, kind + "_on",
           music ? pictures::MusicOn() : pictures::VibrationOn());
  AddImage(pictures, "Off", {0.5f, 0.5f}, {}, {size * 0.7f, size * 0.7f}, kind + "_off",
           music ? pictures::MusicOff() : pictures::VibrationOff())
      .SetActive(false);
  // A null caption leaves the label out; otherwise it sits just under the square.
  if (caption) AddText(o, "Caption", {0.5f, 0}, {0, -16, 0}, {140, 28}, caption, 18, true);
  // The switch does not change its own pictures on a tap; that is left to onTap.
  b.SetOnClick(std::move(onTap));
  return o;
}

KeyFocus& AddKeyFocus(GameObject& dialog, std::initializer_list<Button*> buttons,
                      size_t byDefault) {
  // The band stands just outside the button, its corners parallel to the button's.
  constexpr float kMargin = 8;
  auto& focus = dialog.AddComponent<KeyFocus>();
  for (Button* button : buttons) {
    const Vector2 size = button->Object().GetComponent<RectTransform>()->sizeDelta;
    const int w = static_cast<int>(size.x + 2 * kMargin),
              h = static_cast<int>(size.y + 2 * kMargin);
    const double radius = std::min(std::min(size.x, size.y) / 3.0, 24.0) + kMargin;
    GameObject& ring = AddImage(button->Object(), "Key_Focus", {0.5f, 0.5f}, {},
                                {static_cast<float>(w), static_cast<float>(h)},
                                "focus_" + std::to_string(w) + "x" + std::to_string(h),
                                pictures::FocusBar(w, h, radius));
    ring.SetActive(false);
    focus.choices.push_back({button, &ring});
  }
  focus.defaultChoice = byDefault;
  return focus;
}

void BuildMenus(GameObject& canvas, UiManager& ui) {
  ui.main_Menu = &BuildMainMenu(canvas, ui);
  ui.qustion_Panel = &BuildQuestionPanel(canvas, ui);
  ui.setting_panel = &BuildSettingsPanel(canvas, ui);
  ui.statisticsPanel = &BuildStatisticsPanel(canvas, ui);
  ui.QuitPanelObject = &BuildDialog(
      canvas, "Quit_Panel", "Leave Vorandel?", "See you at the next game.", "Yes", "Quit", "No",
      "Stay", [&ui] { ui.Quit(); }, [&ui] { ui.CancelQuit(); },
      // Asked for by the back key on the menu, where quitting loses nothing: a kept game waits
      // for the next start.
      Answer::Yes);
  ui.askForConfirmation = &BuildDialog(
      canvas, "Ask_For_Confirmation", "Leave this game?",
      "The game ends here and cannot be resumed.", "Yes", "Leave", "No", "Play on",
      [&ui] {
        if (Present(SavedGame::instance, "SavedGame::instance"))
          SavedGame::instance->Forget();  // as the dialog says
        ui.BackButtonOk();
      },
      [&ui] { ui.CancelLobby(); },
      // Leaving ends the game for good: a hasty Enter plays on.
      Answer::No);
}

}  // namespace vorandel
