// The game in Spanish: every text the game shows has its translation, the system's language is
// followed until the player chooses one, and the texts are drawn in the language chosen.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "game_fixture.h"
#include "platform/translations.h"
#include "scene/saved_game.h"
#include "scene/turn_cues.h"
#include "services/native_bridge.h"
#include "shell/statistics.h"

namespace vorandel {
namespace {

class LanguagesTest : public GameFixture {
 protected:
  static Translations Spanish() {
    std::ifstream in(std::string(VORANDEL_SOURCE_DIR) + "/../assets/strings/es.txt");
    std::stringstream text;
    text << in.rdbuf();
    Translations t;
    EXPECT_EQ(t.Parse(text.str()), "");
    return t;
  }

  // Every text of the scene, shown or not, that is drawn in the player's language.
  std::set<std::string> SceneTexts() {
    std::set<std::string> texts;
    auto walk = [&](const GameObject& o, auto& self) -> void {
      if (const auto* t = o.GetComponent<Text>(); t && t->translated && !t->GetText().empty())
        texts.insert(t->GetText());
      if (const auto* m = o.GetComponent<TextMesh>(); m && m->translated && !m->GetText().empty())
        texts.insert(m->GetText());
      for (const auto& child : o.Children()) self(*child, self);
    };
    walk(GetScene().Root(), walk);
    return texts;
  }
};

TEST_F(LanguagesTest, EveryTextTheGameShowsHasItsSpanish) {
  std::set<std::string> texts = SceneTexts();
  // What comes and goes: the turn's messages, notices, counts and figures.
  for (TableNews news : {TableNews::NoMove, TableNews::Doubles, TableNews::KillBonus,
                         TableNews::HomeBonus, TableNews::BonusLost, TableNews::ThirdDoubles})
    texts.insert(std::string(TurnCues::Words(news)));
  for (const char* text :
       {NativeBridge::kCopiedNotice, "No video avalible", "1 coin", "250 coins", "Video ends in 5",
        "3 of 4 won (75.0%)", "No games yet", "12 (16.7%)",
        "Faces thrown: 24. A fair die shows each about 1 time in 6 (16.7%).", "Player 3",
        "Computer 2", "Ad", "Advertisement", "Close", "Skip",
        "The game goes on when you close this.", "The winner list shows when you close this.",
        "Back to the menu when you close this."})
    texts.insert(text);
  const Translations spanish = Spanish();
  std::string missing;
  for (const std::string& text : texts) {
    const bool words = std::any_of(text.begin(), text.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c));
    });
    if (words && !spanish.Has(text)) missing += "en: " + text + "\n";
  }
  EXPECT_EQ(missing, "") << "texts with no Spanish";
}

// The system's language is followed until the player chooses one on the settings panel; the
// texts are then drawn in it, while the game's own texts (the state dump) stay English.
TEST_F(LanguagesTest, TheSystemsLanguageHoldsUntilThePlayerChoosesOne) {
  UiManager& ui = *UiManager::instance;
  const Text& local = *GetScene().Root().Find("Canvas/Main_Menu/Local/Text")->GetComponent<Text>();
  auto drawn = [&] { return GetScene().DrawnText(local)->text; };
  EXPECT_EQ(drawn(), "Play with friends") << "a system that says nothing: English";

  Device().preferredLanguage = "es";
  ui.SetLanguage(Language::System);
  EXPECT_EQ(drawn(), "Jugar con amigos");
  EXPECT_EQ(local.GetText(), "Play with friends");
  EXPECT_EQ(GetScene().Shown("250 coins"), "250 monedas");

  ui.Setting();
  engine->Advance(0.5);
  TapOn(*GetScene().Root().Find("Canvas/Setting_Panel/Language/English"));
  engine->Step();
  EXPECT_EQ(drawn(), "Play with friends") << "chosen over the system's";
  EXPECT_EQ(engine->Settings().GetInt(kLanguageKey, 0), static_cast<int>(Language::English));
  EXPECT_TRUE(GetScene().Root().Find("Canvas/Setting_Panel/Language/English/Chosen")->ActiveSelf());

  TapOn(*GetScene().Root().Find("Canvas/Setting_Panel/Language/Spanish"));
  engine->Step();
  EXPECT_EQ(drawn(), "Jugar con amigos");
  // A typed name is the player's own, in any language.
  ui.SettingPanelOff();
  engine->Advance(0.5);
  ui.Local();
  engine->Advance(0.5);
  auto& field = *BoardSetUP::instance->playerNameListInPutFilds[0];
  field.SetText("Normal");
  const auto typed = GetScene().DrawnText(*field.textComponent);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->text, "Normal");
}

// A typed name is the player's own: shown as typed on the plates, in a continued game and in the
// winner list, though it reads like a text of the game; the placeholder names are translated.
TEST_F(LanguagesTest, TypedNamesAreShownAsTypedAndPlaceholdersInTheLanguage) {
  Device().preferredLanguage = "es";
  UiManager::instance->SetLanguage(Language::System);
  StartNamed(3, PlayerModeSelection::local, {"Home", nullptr, "Computer 2", nullptr});
  const std::vector<std::string> shown{"Home", "Jugador 2", "Computer 2"};
  auto plates = [&] {
    std::vector<std::string> drawn;
    for (int p = 0; p < 3; ++p) {
      const auto text =
          GetScene().DrawnText(*Player(p).myProfile->Find("Text")->GetComponent<TextMesh>());
      drawn.push_back(text ? text->text : "");
    }
    return drawn;
  };
  EXPECT_EQ(plates(), shown);

  const nlohmann::json kept = SavedGame::instance->Capture();
  ASSERT_FALSE(kept.is_null());
  UiManager::instance->BackToMenu();
  const std::filesystem::path file = engine->Settings().File().parent_path() / SavedGame::kFileName;
  std::ofstream(file) << kept.dump() << '\n';
  SavedGame::instance->KeepIn(file);
  ASSERT_TRUE(SavedGame::instance->Continue());
  engine->Step();
  EXPECT_EQ(plates(), shown) << "continued";

  // A game kept before typed names were told apart (this game, as the version before kept it,
  // without `typed`): a name is a placeholder when it is the one the set-up panel gives that seat.
  std::ifstream olderFile(std::string(VORANDEL_TEST_DATA) + "/game-v1-two-values.save");
  nlohmann::json older = nlohmann::json::parse(olderFile);
  for (auto& player : older["players"]) player.erase("typed");
  UiManager::instance->BackToMenu();
  std::ofstream(file) << older.dump() << '\n';
  SavedGame::instance->KeepIn(file);
  ASSERT_TRUE(SavedGame::instance->Continue());
  engine->Step();
  EXPECT_EQ(plates()[0], "Home") << "an older game";
  EXPECT_EQ(plates()[1], "Jugador 2") << "an older game";
  EXPECT_EQ(plates()[2], "Computer 2") << "an older game: no placeholder of a game of friends";
  UiManager::instance->BackToMenu();
  std::ofstream(file) << kept.dump() << '\n';
  SavedGame::instance->KeepIn(file);
  ASSERT_TRUE(SavedGame::instance->Continue());
  engine->Step();

  for (int p : {0, 2}) {
    for (int t = 0; t < 4; ++t) Place(p, t, 71);
    Player(p).isWin = true;
  }
  Game().WinnerDisaid();
  engine->Advance(1);
  ASSERT_TRUE(UiManager::instance->winnerPanel->ActiveSelf());
  std::vector<std::string> rows;
  for (const char* row : {"0", "1", "2"}) {
    const auto text = GetScene().DrawnText(
        *UiManager::instance->winnerPanel->Find(std::string(row) + "/Eclips/Text")
             ->GetComponent<Text>());
    rows.push_back(text ? text->text : "");
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Home", "Computer 2", "Jugador 2"}));
}

// A Spanish table that does not read whole is not used at all: every text shows in English, as
// the one line that says why tells.
TEST_F(LanguagesTest, ASpanishTableThatDoesNotReadWholeIsNotUsed) {
  namespace fs = std::filesystem;
  const fs::path shipped = GetScene().AssetPath("strings/es.txt");
  std::ifstream in(shipped);
  std::stringstream read;
  read << in.rdbuf();
  const std::string good = read.str();
  const auto changed = [&good](const std::string& line, const std::string& to) {
    std::string table = good;
    const size_t at = table.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return table.replace(at, line.size(), to);
  };
  struct Case {
    const char* what;
    std::optional<std::string> table;  // none: a folder in the file's place
    const char* why;
  };
  const Case cases[] = {
      {"one bad line after the menu's texts",
       changed("es: Hasta la próxima partida.\n", "Hasta la próxima partida.\n"),
       "not 'language: text'"},
      {"a '{}' more than the text has", changed("es: {} monedas\n", "es: {} {} monedas\n"),
       "has 2 '{}' where the text has 1"},
      {"a folder", std::nullopt, "it is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The game's assets, but for the Spanish table.
    const fs::path assets =
        fs::temp_directory_path() / ("vorandel-broken-spanish-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets / "strings");
    for (const char* folder : {"fonts", "sounds"})
      fs::create_directory_symlink(shipped.parent_path().parent_path() / folder, assets / folder);
    if (c.table) {
      std::ofstream(assets / "strings" / "es.txt") << *c.table;
    } else {
      fs::create_directory(assets / "strings" / "es.txt");
    }
    engine.reset();
    phone.reset();
    EngineConfig config = EngineConfig::Quiet(assets / "settings.txt");
    config.assets = assets;
    std::string error;
    engine = Engine::Create(config, error);
    ASSERT_NE(engine, nullptr) << error;
    engine->GetLog().SetCapture(true);
    phone = PhoneServices::Local(GetScene());
    engine->Build([](Scene& s) { BuildGameScene(s); });
    engine->Step();
    UiManager::instance->SetLanguage(Language::Spanish);
    engine->Step();

    const Text& local =
        *GetScene().Root().Find("Canvas/Main_Menu/Local/Text")->GetComponent<Text>();
    EXPECT_EQ(GetScene().DrawnText(local)->text, "Play with friends");
    EXPECT_EQ(GetScene().Shown("250 coins"), "250 coins");
    std::vector<std::string> lines;
    for (const std::string& line : GetLog().Lines())
      if (line.find("Spanish") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'" + (assets / "strings" / "es.txt").string() + "' are not used: "),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("the game speaks English"), std::string::npos) << lines[0];
    engine.reset();
    fs::remove_all(assets);
  }
}

}  // namespace
}  // namespace vorandel
