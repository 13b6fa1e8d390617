#include "scene/saved_game.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/utf8.h"
#include "rules/dice_controller.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "scene/kept_game.h"
#include "shell/computer_mode.h"
#include "shell/statistics.h"
#include "shell/ui_manager.h"

namespace vorandel {

SavedGame* SavedGame::instance = nullptr;

namespace {

using nlohmann::json;

// A kept game is about 7 kB, most of it the dice's state.
constexpr size_t kMostSaveBytes = size_t{64} * 1024;
// The copies set aside that are kept, the newest.
constexpr size_t kCopiesKept = 3;

// The menu's column with and without Continue above it (canvas units from the middle).
struct MenuPlace {
  const char* name;
  float y, yWithContinue;
};
constexpr std::array<MenuPlace, 4> kMenuColumn{{{"Local", 70, 24},
                                                {"Computer", -22, -68},
                                                {"Coins", -112, -158},
                                                {"Watch_Video", -172, -218}}};

// The value a profile's small die shows, 0 when it shows none.
int ShownValue(const DiceController& dice, size_t d) {
  const SpriteRenderer* face = dice.lastThrow[d];
  if (!face || !face->Enabled()) return 0;
  for (size_t v = 0; v < dice.normalDiceSprites.size(); ++v)
    if (face->GetSprite().picture == dice.normalDiceSprites[v].picture)
      return static_cast<int>(v) + 1;
  return 0;
}

void ShowLastThrow(DiceController& dice, const std::array<int, 2>& values) {
  for (size_t d = 0; d < dice.lastThrow.size(); ++d) {
    SpriteRenderer* face = dice.lastThrow[d];
    if (!face || values[d] < 1 || values[d] > kDieFaces) continue;
    const Vector2 size = face->GetSprite().size;
    face->SetSprite({dice.normalDiceSprites[static_cast<size_t>(values[d] - 1)].picture, size});
    face->SetEnabled(true);
  }
}

// The mover's dice still to spend, each its value or -1 once spent, as the dice count them: a
// value spent dims the first die showing it that is not dimmed yet.
std::array<int, 2> DiceLeft(const Table& t) {
  std::vector<int> store(t.store.begin(), t.store.end());
  std::array<int, 2> left = t.dice;
  for (size_t d = left.size(); d-- > 0;) {
    const auto at = std::find(store.begin(), store.end(), left[d]);
    if (at == store.end()) {
      left[d] = -1;
    } else {
      store.erase(at);
    }
  }
  return left;
}

// The thrown dice of the player to move as they stand: faces up, a spent one dimmed.
void ShowThrownDice(DiceController& dice, const Table& table) {
  const std::array<int, 2> left = DiceLeft(table);
  dice.IncreaseAlphaOfUsedDice();
  dice.HideTapHint();
  for (size_t d = 0; d < 2; ++d) {
    const int value = table.dice[d];
    if (value >= 1 && value <= kDieFaces)
      dice.dices[d]->SetSprite(dice.normalDiceSprites[static_cast<size_t>(value - 1)]);
    if (left[d] == -1) {
      Color dim = dice.dices[d]->GetColor();
      dim.a = 0.5f;
      dice.dices[d]->SetColor(dim);
    }
  }
  dice.FIRST_DICE = left[0];
  dice.SECOND_DICE = left[1];
}

// Where the game rests, as the table says. While events are still being played the table is
// ahead of the screen, and the table is what counts: the rest is the one the screen is on its
// way to. The two-value pop-up is the screen's alone, open only while nothing is played.
Rest RestOf(const GamePlayManager& game) {
  if (WaitsFor(game.table) != Awaiting::Choice) return Rest::kDice;
  if (!game.Presenting() && game.choiceDiceInMove && game.choiceDiceInMove->ActiveSelf())
    return Rest::kChoice;
  return Rest::kTokens;
}

// A game whose table waits for a throw or a move: one worth keeping.
bool InPlay(const GamePlayManager& game) {
  const Awaiting waits = WaitsFor(game.table);
  return game.IsGameRunning() && (waits == Awaiting::Throw || waits == Awaiting::Choice);
}

}  // namespace

void SavedGame::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SavedGame::KeepIn(std::filesystem::path file) {
  file_ = std::move(file);
  RemoveStaleTemporaries(file_);
  const FileRead read = ReadSmallFile(file_, kMostSaveBytes);
  if (read.status == FileRead::Status::kMissing) {
    RefreshMenu();
    return;
  }
  std::string why = read.status == FileRead::Status::kFailed ? read.problem
                    : read.truncated                         ? "it is far too long"
                                                             : "";
  if (why.empty()) ReadKeptGame(read.text, why, GetLog());
  if (!why.empty()) SetAside(why);
  RefreshMenu();
}

bool SavedGame::HasSave() const {
  std::error_code ec;
  return !file_.empty() && !stuck_ && std::filesystem::is_regular_file(file_, ec);
}

// The table as it stands and, beside it, what the table does not hold. A save may be taken
// while the screen still plays events back (a rest reached as the turn passes over a finished
// player, a save in the middle of a walk): the table is ahead of the screen then, and it is the
// table that is kept, with the wait it has reached (WaitsFor). Continued, the board shows that
// table and offers that wait; what the screen had still to show of the way there is not shown.
json SavedGame::Capture() const {
  const GamePlayManager* game = GamePlayManager::instance;
  const UiManager* ui = UiManager::instance;
  if (!game || !ui || !InPlay(*game)) return nullptr;
  KeptGame g;
  g.computer = ui->myMode == PlayerModeSelection::cpu;
  g.table = game->table;
  g.rest = RestOf(*game);
  for (int p = 0; p < g.table.players; ++p) {
    const PlayerController& player = game->Player(p);
    KeptPlayer& kp = g.players.emplace_back();
    kp.name = player.playerName;
    kp.typed = player.nameTyped;
    kp.level = static_cast<int>(ui->IsComputer(p) && game->hooks.computerLevel
                                    ? game->hooks.computerLevel(p)
                                    : ComputerLevel::Easy);
    kp.lastThrow = {ShownValue(game->Dice(p), 0), ShownValue(game->Dice(p), 1)};
    // A move is awaited after the mover's throw: its dice, whatever the screen shows yet.
    if (g.rest != Rest::kDice && p == g.table.turn) kp.lastThrow = g.table.dice;
  }
  if (const DiceOption* option = game->choiceDiceInMove->GetComponent<DiceOption>())
    g.choiceToken = option->tokenId;
  g.random = GetRandom().State();
  g.counted =
      Present(Statistics::instance, "Statistics::instance") && Statistics::instance->GameCounted();
  return KeptGameJson(g);
}

void SavedGame::SaveNow() {
  if (file_.empty()) return;
  const GamePlayManager* game = GamePlayManager::instance;
  if (!game || !game->IsGameRunning()) return;
  if (WaitsFor(game->table) == Awaiting::Nothing) {
    Forget();
    return;
  }
  const json kept = Capture();
  if (kept.is_null()) return;
  const std::string text = kept.dump() + "\n";
  if (text == written_) return;
  // A file that could not be set aside is never written over.
  const std::string problem = stuck_ ? "the file there cannot be continued nor put aside"
                                     : WriteFileAtomically(file_, text);
  if (!problem.empty()) {
    // Once: a folder that cannot be written would fail at every rest of the game.
    if (!std::exchange(saveFailed_, true)) {
      GetLog().Error("the game cannot be saved: " + problem + "; it plays on unsaved");
      ShowNotice(GetScene(), "The game cannot be saved.");
    }
    return;
  }
  saveFailed_ = false;
  written_ = text;
  browser::KeepWrittenFiles();  // a page keeps it in the browser's store
}

void SavedGame::SaveSoon() {
  if (file_.empty()) return;
  CancelInvoke("SaveOffer");
  Invoke("SaveOffer", 0, [this] {
    // Only a rest counts: a move that went ahead at once is saved where it ends.
    const GamePlayManager* game = GamePlayManager::instance;
    if (game && InPlay(*game) && !game->Presenting() && RestOf(*game) != Rest::kDice) SaveNow();
  });
}

void SavedGame::Forget() {
  written_.clear();
  if (file_.empty() || stuck_) return;
  std::error_code ec;
  if (std::filesystem::remove(file_, ec)) browser::KeepWrittenFiles();
}

void SavedGame::RefreshMenu() {
  if (!menu) return;
  const bool kept = HasSave();
  if (GameObject* button = menu->FindQuiet("Continue")) button->SetActive(kept);
  for (const MenuPlace& place : kMenuColumn)
    if (GameObject* o = menu->FindQuiet(place.name)) {
      Vector3 at = o->LocalPosition();
      at.y = kept ? place.yWithContinue : place.y;
      o->SetLocalPosition(at);
    }
}

namespace {

// The copies set aside beside `file`, FILE.bad-N, by N.
std::vector<std::pair<int, std::filesystem::path>> SetAsideCopies(
    const std::filesystem::path& file) {
  std::vector<std::pair<int, std::filesystem::path>> copies;
  const std::string prefix = file.filename().string() + ".bad-";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits at most: a number the game could have counted up to.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    copies.emplace_back(std::stoi(digits), it->path());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace

void SavedGame::SetAside(const std::string& why) {
  std::error_code ec;
  // Numbered on from the newest copy, so that the highest number is always the newest.
  const std::vector<std::pair<int, std::filesystem::path>> copies = SetAsideCopies(file_);
  std::filesystem::path aside;
  for (int n = copies.empty() ? 1 : copies.back().first + 1;; ++n) {
    aside = file_;
    aside += ".bad-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(file_, aside, ec);
  written_.clear();
  if (ec) {
    // Left as it is, and neither offered nor written over in this run.
    stuck_ = true;
    GetLog().Error("the saved game " + QuotedFile(file_) + " cannot be continued: " + why +
                   "; it cannot be put aside (" + ec.message() + ") and is left as it is");
    ShowNotice(GetScene(), "The saved game cannot be continued.");
    return;
  }
  // The newest few are enough to look into; a file set aside at every start would pile up.
  // A folder set aside with things in it stays: only a file or an empty folder goes.
  for (size_t i = 0; i + kCopiesKept - 1 < copies.size(); ++i)
    std::filesystem::remove(copies[i].second, ec);
  browser::KeepWrittenFiles();
  GetLog().Write("the saved game " + file_.string() + " cannot be continued: " + why +
                 "; it is now " + aside.string());
  ShowNotice(GetScene(), "The saved game cannot be continued and was put aside.");
}

bool SavedGame::Continue() {
  const FileRead read = ReadSmallFile(file_, kMostSaveBytes);
  std::string why;
  if (read.status != FileRead::Status::kRead)
    why = read.status == FileRead::Status::kMissing ? "it is gone" : read.problem;
  else if (read.truncated)
    why = "it is far too long";
  std::optional<KeptGame> kept;
  if (why.empty()) kept = ReadKeptGame(read.text, why, GetLog());
  if (kept) why = Restore(*kept);
  if (!why.empty()) {
    SetAside(why);
    RefreshMenu();
    return false;
  }
  written_ = read.text;
  return true;
}

namespace {

// A name as the set-up panel takes it typed: no control characters, at most kNameLimit
// characters; empty when nothing is left.
std::string NameAsTyped(const KeptGame& g, int p, Log& log) {
  const std::string& kept = g.players[static_cast<size_t>(p)].name;
  std::string name(CutToGraphemes(TypeableText(kept), kNameLimit));
  if (name != kept)
    log.Write("the saved game: player " + std::to_string(p + 1) +
              "'s name holds what cannot be typed or is too long; it is cut to what can");
  return name;
}

// The names into the seats just laid out, which must be the table's; why not, or empty.
std::string SeatPlayers(GamePlayManager& game, const KeptGame& g, Log& log) {
  const Table& table = g.table;
  if (game.SeatedCount() != table.players) return "its colours do not match its seats";
  for (int p = 0; p < table.players; ++p) {
    const auto i = static_cast<size_t>(p);
    PlayerController& player = game.Player(p);
    if (game.SeatOf(p) != table.seat[i] || player.colour != table.colour[i])
      return "its colours do not match its seats";
    // A placeholder is shown in the player's language, a typed name as typed.
    const KeptPlayer& kp = g.players[i];
    const std::string name = NameAsTyped(g, p, log);
    const std::string placeholder =
        kp.typed || name.empty() ? PlaceholderName(g.computer, g.players.size(), p) : name;
    player.SetName(kp.typed ? name : std::string(), placeholder);
  }
  return {};
}

}  // namespace

std::string SavedGame::Restore(const KeptGame& g) {
  GamePlayManager* game = GamePlayManager::instance;
  BoardSetUP* setUp = BoardSetUP::instance;
  UiManager* ui = UiManager::instance;
  if (!game || !setUp || !ui) return "the game is not ready";
  const Table& table = g.table;

  // Laid out as a new game is, but without its start: no first turn, no ad.
  if (game->IsGameRunning()) game->GameReset();
  ui->myMode = g.computer ? PlayerModeSelection::cpu : PlayerModeSelection::local;
  // The computer seats play on at the level they had; a person's seat says Easy.
  if (ComputerMode* computer = ComputerMode::instince; computer && g.computer) {
    computer->level = kComputerLevels[static_cast<size_t>(g.players.back().level)];
    computer->ShowLevel();
  }
  setUp->playerSize = table.players;
  setUp->playerTokenColorValue = table.colour[0];
  auto laidOut = std::exchange(setUp->onLaidOut, nullptr);
  setUp->BoardRotate();
  setUp->onLaidOut = std::move(laidOut);
  ui->ResumeTable();

  std::string why = SeatPlayers(*game, g, GetLog());
  if (why.empty() && !GetRandom().SetState(g.random)) why = "its dice cannot go on";
  if (!why.empty()) {
    ui->BackToMenu();
    return why;
  }
  game->table = table;
  game->ShowTable();
  for (int p = 0; p < table.players; ++p)
    ShowLastThrow(game->Dice(p), g.players[static_cast<size_t>(p)].lastThrow);
  if (Present(Statistics::instance, "Statistics::instance"))
    Statistics::instance->GameBegins(g.computer, ui->TableLevel(), g.counted);

  // And the wait it rested in.
  if (g.rest == Rest::kDice) {
    game->TurnManager();
    return {};
  }
  game->PlayerTurnDiceTrue(table.turn);
  if (game->hooks.turnBegins) game->hooks.turnBegins(table.turn);
  ShowThrownDice(game->Dice(table.turn), table);
  // The moves are offered once the tokens have started, on the next frame, as in a game laid
  // out: a computer seat chooses, a person's tokens are offered (and the pop-up's asked again).
  const int turn = table.turn, choiceToken = g.rest == Rest::kChoice ? g.choiceToken : -1;
  Invoke("OfferAgain", 0, [turn, choiceToken] {
    GamePlayManager* shown = GamePlayManager::instance;
    if (!shown || shown->TURN_INDEX != turn) return;
    shown->PerfomeDiceOnToken();
    if (choiceToken >= 0 && choiceToken < kTokensPerPlayer)
      shown->Token(turn, choiceToken).OnTokenTap();  // only an offered token answers
  });
  return {};
}

}  // namespace vorandel
