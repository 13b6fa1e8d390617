// The game's languages: every text the game shows has its Spanish, the system's language is
// followed until the player chooses one, the texts are drawn in the language chosen, and each
// table in the assets is a language offered, unless it does not read.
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

  // The game built again on `assets` (the shipped ones when empty), with `settings` as the
  // settings file's text (none when empty), where the system's language is `system`.
  void Rebuild(const std::filesystem::path& assets, const std::string& settings = {},
               const std::string& system = {}) {
    const std::filesystem::path file =
        engine->Settings().File().parent_path() / "rebuilt-settings.txt";
    engine.reset();
    phone.reset();
    std::filesystem::remove(file);
    if (!settings.empty()) std::ofstream(file) << settings;
    EngineConfig config = EngineConfig::Quiet(file);
    config.assets = assets;
    std::string error;
    engine = Engine::Create(config, error);
    ASSERT_NE(engine, nullptr) << error;
    engine->GetLog().SetCapture(true);
    Device().preferredLanguage = system;
    phone = PhoneServices::Local(GetScene());
    engine->Build([](Scene& s) { BuildGameScene(s); });
    engine->Step();
  }

  // A copy of the game's assets with its own language tables, `tables` (file name and text; no
  // text: a folder in the file's place), removed when the test ends.
  std::filesystem::path AssetsWith(
      const std::vector<std::pair<std::string, std::optional<std::string>>>& tables) {
    namespace fs = std::filesystem;
    const fs::path shipped = GetScene().AssetPath("fonts").parent_path();
    const fs::path assets =
        engine->Settings().File().parent_path() / ("assets-" + std::to_string(++assetCopies_));
    fs::create_directories(assets / "strings");
    for (const char* folder : {"fonts", "sounds"})
      fs::create_directory_symlink(fs::absolute(shipped / folder), assets / folder);
    for (const auto& [name, text] : tables) {
      if (text)
        std::ofstream(assets / "strings" / name) << *text;
      else
        fs::create_directory(assets / "strings" / name);
    }
    return assets;
  }

  static std::string Shipped(const char* name) {
    std::ifstream in(std::string(VORANDEL_SOURCE_DIR) + "/../assets/strings/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The buttons of the settings panel's language row, by name, and their labels.
  std::vector<std::pair<std::string, std::string>> LanguageButtons() {
    std::vector<std::pair<std::string, std::string>> buttons;
    for (const auto& child : GetScene().Root().Find("Canvas/Setting_Panel/Language")->Children())
      if (const GameObject* label = child->FindQuiet("Text"))
        buttons.emplace_back(child->Name(), label->GetComponent<Text>()->GetText());
    return buttons;
  }

  std::string DrawnLocal() {
    const Text& local =
        *GetScene().Root().Find("Canvas/Main_Menu/Local/Text")->GetComponent<Text>();
    return GetScene().DrawnText(local)->text;
  }

  int assetCopies_ = 0;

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
  ui.SetLanguage("");
  EXPECT_EQ(drawn(), "Jugar con amigos");
  EXPECT_EQ(local.GetText(), "Play with friends");
  EXPECT_EQ(GetScene().Shown("250 coins"), "250 monedas");

  ui.Setting();
  engine->Advance(0.5);
  EXPECT_TRUE(GetScene().Root().Find("Canvas/Setting_Panel/Language/es/Chosen")->ActiveSelf())
      << "the system's, as shown";
  TapOn(*GetScene().Root().Find("Canvas/Setting_Panel/Language/en"));
  engine->Step();
  EXPECT_EQ(drawn(), "Play with friends") << "chosen over the system's";
  EXPECT_EQ(engine->Settings().GetText(kLanguageKey, ""), "en");
  EXPECT_TRUE(GetScene().Root().Find("Canvas/Setting_Panel/Language/en/Chosen")->ActiveSelf());
  EXPECT_FALSE(GetScene().Root().Find("Canvas/Setting_Panel/Language/es/Chosen")->ActiveSelf());

  TapOn(*GetScene().Root().Find("Canvas/Setting_Panel/Language/es"));
  engine->Step();
  EXPECT_EQ(drawn(), "Jugar con amigos");
  EXPECT_EQ(engine->Settings().GetText(kLanguageKey, ""), "es");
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
  UiManager::instance->SetLanguage("");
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

// Each table in the assets' strings folder is a language offered, on a button of its own under
// the name it gives itself; the game's own language is offered with no table of its own.
TEST_F(LanguagesTest, EachTableInTheAssetsIsALanguageOffered) {
  EXPECT_EQ(LanguageButtons(), (std::vector<std::pair<std::string, std::string>>{
                                   {"en", "English"}, {"es", "Español"}}))
      << "the shipped tables";

  Rebuild(AssetsWith({{"es.txt", Shipped("es.txt")},
                      {"fr.txt", "name: Français\nen: Play with friends\nfr: Jouer entre amis\n"},
                      {"README", "not a table"}}));
  EXPECT_EQ(LanguageButtons(), (std::vector<std::pair<std::string, std::string>>{
                                   {"en", "English"}, {"es", "Español"}, {"fr", "Français"}}));
  UiManager::instance->Setting();
  engine->Advance(0.5);
  TapOn(*GetScene().Root().Find("Canvas/Setting_Panel/Language/fr"));
  engine->Step();
  EXPECT_EQ(DrawnLocal(), "Jouer entre amis");
  EXPECT_EQ(GetScene().Shown("250 coins"), "250 coins") << "a text it lacks stays English";
  EXPECT_TRUE(GetScene().Root().Find("Canvas/Setting_Panel/Language/fr/Chosen")->ActiveSelf());
  for (const char* other : {"en", "es"})
    EXPECT_FALSE(GetScene()
                     .Root()
                     .Find(std::string("Canvas/Setting_Panel/Language/") + other + "/Chosen")
                     ->ActiveSelf());
  EXPECT_FALSE(GetLog().Contains("not offered")) << GetLog().Lines().back();
}

// A table that does not read is not offered, and one line of the log says which file and why; the
// other tables are offered all the same.
TEST_F(LanguagesTest, ATableThatDoesNotReadIsNotOffered) {
  const std::string good = Shipped("es.txt");
  const auto changed = [&good](const std::string& line, const std::string& to) {
    std::string table = good;
    const size_t at = table.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return table.replace(at, line.size(), to);
  };
  const auto lineOf = [&good](const std::string& line) {
    return "line " +
           std::to_string(1 + std::count(good.begin(), good.begin() + good.find(line), '\n'));
  };
  struct Case {
    const char* what;
    std::optional<std::string> table;  // none: a folder in the file's place
    std::string why;
  };
  const Case cases[] = {
      {"one bad line after the menu's texts",
       changed("es: Hasta la próxima partida.\n", "Hasta la próxima partida.\n"),
       lineOf("es: Hasta la próxima partida.\n") + ": not 'language: text'"},
      {"a '{}' more than the text has", changed("es: {} monedas\n", "es: {} {} monedas\n"),
       lineOf("es: {} monedas\n") +
           ": the translation of '{} coins' has 2 '{}' where the text has 1"},
      {"a folder", std::nullopt, "it is a folder, not a file"},
      {"no name", changed("name: Español\n", ""), "it gives no 'name: ' line"},
      {"in another language", "name: Español\nen: Play with friends\nfr: Jouer entre amis\n",
       "its translations are in 'fr:', not in 'es:'"},
      {"only a name", "name: Español\n", "it holds no texts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(
        AssetsWith({{"es.txt", c.table},
                    {"fr.txt", "name: Français\nen: Play with friends\nfr: Jouer entre amis\n"}}));
    EXPECT_EQ(LanguageButtons(), (std::vector<std::pair<std::string, std::string>>{
                                     {"en", "English"}, {"fr", "Français"}}));
    std::vector<std::string> lines;
    for (const std::string& line : GetLog().Lines())
      if (line.find("not offered") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'" + (GetScene().AssetPath("strings") / "es.txt").string() +
                            "' is not offered: " + c.why),
              std::string::npos)
        << lines[0];
    UiManager::instance->SetLanguage("es");
    engine->Step();
    EXPECT_EQ(DrawnLocal(), "Play with friends");
    EXPECT_EQ(GetScene().Shown("250 coins"), "250 coins");
  }
}

// The settings of the game before kept the language as a number (0 the system's, 1 English,
// 2 Spanish): it holds as chosen, and a choice made since is kept as the table's code. A chosen
// language whose table is gone gives way to the system's, as the log says once.
TEST_F(LanguagesTest, AChosenLanguageHoldsFromOlderSettingsAndGivesWayWhenItsTableIsGone) {
  struct Case {
    const char* setting;
    const char* system;
    const char* drawn;
    bool gone;
  };
  const Case cases[] = {
      {"Language=0", "es", "Jugar con amigos", false},
      {"Language=1", "es", "Play with friends", false},
      {"Language=2", "", "Jugar con amigos", false},
      {"Language=7", "es", "Jugar con amigos", false},
      {"Language=\"es\"", "", "Jugar con amigos", false},
      {"Language=\"\"", "es", "Jugar con amigos", false},
      {"Language=\"de\"", "es", "Jugar con amigos", true},
      {"Language=\"de\"", "", "Play with friends", true},
      {"Language=\"de\"", "fr", "Play with friends", true},  // a system the game cannot speak
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + ", the system's " + c.system);
    Rebuild({}, std::string("vorandel-settings 1\n") + c.setting + "\n", c.system);
    EXPECT_EQ(DrawnLocal(), c.drawn);
    EXPECT_EQ(GetLog().Count("the language 'de' chosen in the settings has no table in '" +
                             GetScene().AssetPath("strings").string() +
                             "' that reads; the game speaks the system's language"),
              c.gone ? 1 : 0);

    // A choice is kept as the code, over the number.
    UiManager::instance->Setting();
    engine->Advance(0.5);
    TapOn(*GetScene().Root().Find("Canvas/Setting_Panel/Language/es"));
    engine->Step();
    EXPECT_EQ(DrawnLocal(), "Jugar con amigos");
    std::ifstream in(engine->Settings().File());
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_NE(kept.str().find("\nLanguage=\"es\"\n"), std::string::npos) << kept.str();
  }
}

}  // namespace
}  // namespace vorandel
