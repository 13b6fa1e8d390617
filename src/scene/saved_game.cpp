#include "scene/saved_game.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "board/global_positions.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/utf8.h"
#include "rules/dice_controller.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"
#include "shell/computer_mode.h"
#include "shell/statistics.h"
#include "shell/ui_manager.h"

namespace vorandel {

SavedGame* SavedGame::instance = nullptr;

namespace {

using nlohmann::json;

// A kept game is about 7 kB, most of it the dice's state.
constexpr size_t kMostSaveBytes = size_t{64} * 1024;
constexpr float kHomeScale = 0.25f;  // a token home, as its last step leaves it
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

}  // namespace

// Where a game rests: the dice wait for a throw, a person's tokens are offered, or the
// two-value pop-up waits on one of them.
enum class Rest { kDice, kTokens, kChoice };
constexpr std::array<const char*, 3> kRestNames{"dice", "tokens", "choice"};

struct KeptPlayer {
  int seat = 0;
  std::string name;
  bool typed = false;  // the player's own words, not a placeholder
  int colour = 0;
  bool isWin = false;
  int level = 0;
  std::array<std::pair<int, int>, kTokensPerPlayer> tokens{};  // local, global
  std::array<int, 2> lastThrow{};                              // 0: none shown
};

struct KeptGame {
  bool computer = false;
  int firstColour = 0;
  std::vector<KeptPlayer> players;
  int turn = 0, doubles = 0, brokenWall = -1;
  bool repeat = false;
  std::array<int, 2> dice{}, diceLeft{};
  std::vector<int> store, walls, winners;
  Rest rest = Rest::kDice;
  int choiceToken = -1;
  std::string random;
  bool counted = false;  // in the player's statistics already
};

namespace {

int Ranged(const json& j, const char* key, int lo, int hi) {
  const int v = j.at(key).get<int>();
  if (v < lo || v > hi) throw std::out_of_range(std::string(key) + " out of range");
  return v;
}

std::vector<int> Ints(const json& j, const char* key, size_t most) {
  auto v = j.at(key).get<std::vector<int>>();
  if (v.size() > most) throw std::out_of_range(std::string(key) + " too long");
  return v;
}

// The name the set-up panel gives an empty field, for player `p` of a game of `computer` mode
// and `players` seats.
std::string PlaceholderName(bool computer, size_t players, int p) {
  if (!computer) return "Player " + std::to_string(p + 1);
  if (p == 0) return "Player";
  return players == 2 ? "Computer" : "Computer " + std::to_string(p);
}

// Whether every number in `j` is a whole number that fits an int, as the game writes them all: any
// other (2.5, 1e10, 4294967296) would be cast to an int, wrapped or, out of range, undefined. A
// kept game nests four deep; far deeper is no saved game either.
bool HoldsOnlyInts(const json& j, int depth = 0) {
  if (j.is_number_float()) return false;
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t{INT_MAX};
  if (j.is_number_integer()) return j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  if (!j.is_structured()) return true;
  return depth < 8 && std::all_of(j.begin(), j.end(),
                                  [&](const json& v) { return HoldsOnlyInts(v, depth + 1); });
}

// The file's text as a game, or why it is none. Ranges are checked here only as far as the
// board needs to be laid out safely; the game's invariants judge the rest once it is.
std::optional<KeptGame> Parse(const std::string& text, std::string& why) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !HoldsOnlyInts(j)) {
    why = "it is not a saved game";
    return std::nullopt;
  }
  try {
    if (j.at("version").get<int>() > SavedGame::kVersion) {
      why = "it was saved by a newer version of the game";
      return std::nullopt;
    }
    KeptGame g;
    g.computer = j.at("mode").get<std::string>() == "cpu";
    g.firstColour = Ranged(j, "first_colour", 0, kColours - 1);
    // The pace it was played at is not read: a game goes on at the player's pace as the
    // settings hold it now.
    const json& players = j.at("players");
    const size_t n = players.size();
    if (n < kMinPlayers || n > kSeats) throw std::out_of_range("players");
    for (size_t p = 0; p < n; ++p) {
      const json& pj = players[p];
      KeptPlayer kp;
      kp.seat = Ranged(pj, "seat", 0, kSeats - 1);
      if (kp.seat != (n == 2 ? 2 * static_cast<int>(p) : static_cast<int>(p)))
        throw std::out_of_range("seat");
      kp.name = pj.at("name").get<std::string>();
      // Kept since names typed and placeholders are told apart; in an older game a name is a
      // placeholder when it is the one the set-up panel gives that seat.
      kp.typed = pj.contains("typed")
                     ? pj.at("typed").get<bool>()
                     : kp.name != PlaceholderName(g.computer, n, static_cast<int>(p));
      kp.colour = Ranged(pj, "colour", 0, kColours - 1);
      kp.isWin = pj.at("is_win").get<bool>();
      kp.level = Ranged(pj, "level", 0, static_cast<int>(kComputerLevels.size()) - 1);
      const json& tokens = pj.at("tokens");
      if (tokens.size() != kTokensPerPlayer) throw std::out_of_range("tokens");
      for (size_t t = 0; t < kTokensPerPlayer; ++t)
        kp.tokens[t] = {tokens[t].at(0).get<int>(), tokens[t].at(1).get<int>()};
      kp.lastThrow = pj.at("last_throw").get<std::array<int, 2>>();
      g.players.push_back(std::move(kp));
    }
    g.turn = Ranged(j, "turn", 0, static_cast<int>(n) - 1);
    g.doubles = Ranged(j, "doubles", 0, kPenaltyDoubles);
    g.repeat = j.at("repeat").get<bool>();
    g.brokenWall = j.at("broken_wall").get<int>();
    g.dice = j.at("dice").get<std::array<int, 2>>();
    g.diceLeft = j.at("dice_left").get<std::array<int, 2>>();
    g.store = Ints(j, "dice_store", 16);
    g.walls = Ints(j, "walls", kRingCells);
    g.winners = Ints(j, "winners", kSeats);
    const std::string rest = j.at("rest").get<std::string>();
    const auto at = std::find(kRestNames.begin(), kRestNames.end(), rest);
    if (at == kRestNames.end()) throw std::out_of_range("rest");
    g.rest = static_cast<Rest>(at - kRestNames.begin());
    g.choiceToken = j.at("choice_token").get<int>();
    g.random = j.at("random").get<std::string>();
    // Earlier versions counted a game at its end only.
    if (j.contains("counted")) g.counted = j.at("counted").get<bool>();
    return g;
  } catch (const std::exception&) {
    why = "it is not a whole saved game";
    return std::nullopt;
  }
}

Vector3 CellPoint(int cell) {
  const Vector2 p = GlobalPositions::globalPositionsList[static_cast<size_t>(cell)];
  return {p.x, p.y, 0};
}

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

// The thrown dice of the player to move as they stood: faces up, a spent one dimmed.
void ShowThrownDice(DiceController& dice, const std::array<int, 2>& values,
                    const std::array<int, 2>& left) {
  dice.IncreaseAlphaOfUsedDice();
  dice.HideTapHint();
  for (size_t d = 0; d < 2; ++d) {
    if (values[d] >= 1 && values[d] <= kDieFaces)
      dice.dices[d]->SetSprite(dice.normalDiceSprites[static_cast<size_t>(values[d] - 1)]);
    if (left[d] == -1) {
      Color dim = dice.dices[d]->GetColor();
      dim.a = 0.5f;
      dice.dices[d]->SetColor(dim);
    }
  }
  dice.FIRST_DICE = left[0];
  dice.SECOND_DICE = left[1];
}

Rest RestOf(const GamePlayManager& game, const UiManager& ui) {
  const int turn = GamePlayManager::instance->TURN_INDEX;
  if (ui.IsComputer(turn)) return Rest::kDice;
  if (game.choiceDiceInMove && game.choiceDiceInMove->ActiveSelf()) return Rest::kChoice;
  for (int t = 0; t < kTokensPerPlayer; ++t)
    if (game.Token(turn, t).isEligibleToRoted) return Rest::kTokens;
  return Rest::kDice;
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
  if (why.empty()) Parse(read.text, why);
  if (!why.empty()) SetAside(why);
  RefreshMenu();
}

bool SavedGame::HasSave() const {
  std::error_code ec;
  return !file_.empty() && !stuck_ && std::filesystem::is_regular_file(file_, ec);
}

json SavedGame::Capture() const {
  const GamePlayManager* game = GamePlayManager::instance;
  const BoardSetUP* setUp = BoardSetUP::instance;
  const UiManager* ui = UiManager::instance;
  if (!game || !setUp || !ui || !game->IsGameRunning() || game->IsGameOver()) return nullptr;
  const int turn = GamePlayManager::instance->TURN_INDEX;
  json players = json::array();
  for (int p = 0; p < game->SeatedCount(); ++p) {
    const PlayerController& player = game->Player(p);
    json tokens = json::array();
    for (int t = 0; t < kTokensPerPlayer; ++t)
      tokens.push_back({player.Token(t).tokenLocalIndex, player.Token(t).tokenGlobalIndex});
    const DiceController& dice = game->Dice(p);
    players.push_back({{"seat", game->SeatOf(p)},
                       {"name", player.playerName},
                       {"typed", player.nameTyped},
                       {"colour", player.colour},
                       {"is_win", player.isWin},
                       // How well the computer plays this seat (Easy for a person's).
                       {"level", static_cast<int>(ui->IsComputer(p) && game->hooks.computerLevel
                                                      ? game->hooks.computerLevel(p)
                                                      : ComputerLevel::Easy)},
                       {"tokens", tokens},
                       {"last_throw", {ShownValue(dice, 0), ShownValue(dice, 1)}}});
  }
  const Rest rest = RestOf(*game, *ui);
  const DiceOption* option = game->choiceDiceInMove->GetComponent<DiceOption>();
  const DiceController& dice = game->Dice(turn);
  return {{"version", kVersion},
          {"mode", ui->myMode == PlayerModeSelection::cpu ? "cpu" : "local"},
          {"first_colour", setUp->playerTokenColorValue},
          // Not read back: the settings' pace holds. Written for the earlier versions, which
          // need it to continue a game.
          {"pace", game->pace},
          {"players", players},
          {"turn", turn},
          {"doubles", game->turnCounter},
          {"repeat", game->isTurnRepet},
          {"broken_wall", game->last_wall_broken_token_pos},
          {"dice", {game->DICE_ONE, game->DICE_TWO}},
          {"dice_left", {dice.FIRST_DICE, dice.SECOND_DICE}},
          {"dice_store", game->diceStoreInList},
          {"walls", game->wallPositionList},
          {"winners", game->winnerPlayerIndex},
          {"rest", kRestNames[static_cast<size_t>(rest)]},
          {"choice_token", rest == Rest::kChoice && option ? option->tokenId : -1},
          {"random", GetRandom().State()},
          {"counted", Statistics::instance && Statistics::instance->GameCounted()}};
}

void SavedGame::SaveNow() {
  if (file_.empty()) return;
  const GamePlayManager* game = GamePlayManager::instance;
  if (!game || !game->IsGameRunning()) return;
  if (game->IsGameOver()) {
    Forget();
    return;
  }
  const std::string text = Capture().dump() + "\n";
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
    if (game && UiManager::instance && game->IsGameRunning() && !game->IsGameOver() &&
        RestOf(*game, *UiManager::instance) != Rest::kDice)
      SaveNow();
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
  if (why.empty()) kept = Parse(read.text, why);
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

// The kept values into the game just laid out; why they cannot stand, or empty.
std::string PutKept(GamePlayManager& game, const KeptGame& g, Random& random, Log& log) {
  std::string why;
  const int n = static_cast<int>(g.players.size());
  GamePlayManager::instance->TURN_INDEX = g.turn;
  for (int p = 0; p < n; ++p) {
    const KeptPlayer& kp = g.players[static_cast<size_t>(p)];
    PlayerController& player = game.Player(p);
    if (player.colour != kp.colour) why = "its colours do not match its seats";
    // A placeholder is shown in the player's language, a typed name as typed.
    const std::string name = NameAsTyped(g, p, log);
    const std::string placeholder =
        kp.typed || name.empty() ? PlaceholderName(g.computer, g.players.size(), p) : name;
    player.SetName(kp.typed ? name : std::string(), placeholder);
    player.isWin = kp.isWin;
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      game.Token(p, t).tokenLocalIndex = kp.tokens[static_cast<size_t>(t)].first;
      game.Token(p, t).tokenGlobalIndex = kp.tokens[static_cast<size_t>(t)].second;
    }
  }
  game.diceStoreInList = g.store;
  game.wallPositionList = g.walls;
  game.winnerPlayerIndex = g.winners;
  if (const std::vector<std::string> broken = CheckInvariants(game); !broken.empty()) {
    why = "its board is one no game could reach";
    for (const std::string& line : broken) log.Write("the saved game: " + line);
  } else if (std::any_of(g.winners.begin(), g.winners.end(), [](int w) { return w < 0; }) ||
             static_cast<int>(g.winners.size()) >= n - 1 || game.Player(g.turn).isWin)
    why = "it does not hold a game in play";
  else if (!random.SetState(g.random))
    why = "its dice cannot go on";
  return why;
}

// The board's pictures as the kept game stood: tokens on their cells, a pair side by side, the
// walls, the finished, the last throws.
void ShowKept(GamePlayManager& game, const KeptGame& g) {
  const int n = static_cast<int>(g.players.size());
  for (int p = 0; p < n; ++p) {
    const KeptPlayer& kp = g.players[static_cast<size_t>(p)];
    PlayerController& player = game.Player(p);
    std::array<std::vector<int>, kCells> onCell;
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      const TokenController& token = game.Token(p, t);
      if (token.IsAtNest()) continue;
      game.TokenObject(p, t).SetLocalPosition(CellPoint(token.tokenGlobalIndex));
      game.TokenScale(p, t);
      if (token.tokenLocalIndex == GamePlayManager::LAST_TOKEN_HOME_POSITION) {
        GameObject& picture = token.Object();
        picture.SetLocalScale(Vector3{kHomeScale, kHomeScale, 0});
        const Vector2 spot = (*player.playerTokenLastPosition)[static_cast<size_t>(t)];
        picture.SetLocalPosition({spot.x, spot.y, 0});
      } else {
        onCell[static_cast<size_t>(token.tokenGlobalIndex)].push_back(t);
      }
    }
    for (size_t cell = 0; cell < onCell.size(); ++cell)
      if (onCell[cell].size() == 2)
        game.SetTokenPositionInSamePosition(static_cast<int>(cell), p, onCell[cell]);
    ShowLastThrow(game.Dice(p), kp.lastThrow);
  }
  for (int wall : g.walls) game.WallHighlighterOn(wall);
  for (int w : g.winners) {
    game.Player(w).ShowWinImage(true);
    game.PlayerTurnDiceFalse(w);
  }
}

}  // namespace

std::string SavedGame::Restore(const KeptGame& g) {
  GamePlayManager* game = GamePlayManager::instance;
  BoardSetUP* setUp = BoardSetUP::instance;
  UiManager* ui = UiManager::instance;
  if (!game || !setUp || !ui) return "the game is not ready";
  const int n = static_cast<int>(g.players.size());

  // Laid out as a new game is, but without its start: no first turn, no ad.
  if (game->IsGameRunning()) game->GameReset();
  ui->myMode = g.computer ? PlayerModeSelection::cpu : PlayerModeSelection::local;
  // The computer seats play on at the level they had; a person's seat says Easy.
  if (ComputerMode* computer = ComputerMode::instince; computer && g.computer && n > 1) {
    computer->level = kComputerLevels[static_cast<size_t>(g.players.back().level)];
    computer->ShowLevel();
  }
  BoardSetUP::instance->playerSize = n;
  setUp->playerTokenColorValue = g.firstColour;
  auto laidOut = std::exchange(setUp->onLaidOut, nullptr);
  setUp->BoardRotate();
  setUp->onLaidOut = std::move(laidOut);
  ui->ResumeTable();

  if (std::string why = PutKept(*game, g, GetRandom(), GetLog()); !why.empty()) {
    ui->BackToMenu();
    return why;
  }

  ShowKept(*game, g);
  if (Statistics::instance)
    Statistics::instance->GameBegins(g.computer, ui->TableLevel(), g.counted);
  game->turnCounter = g.doubles;
  game->last_wall_broken_token_pos = g.brokenWall;
  game->DICE_ONE = g.dice[0];
  game->DICE_TWO = g.dice[1];
  game->isTurnRepet = g.rest != Rest::kDice && g.repeat;
  game->table = game->TableAsShown();

  // And the wait it rested in.
  if (g.rest == Rest::kDice) {
    game->Dice(g.turn).FIRST_DICE = g.diceLeft[0];
    game->Dice(g.turn).SECOND_DICE = g.diceLeft[1];
    game->isTurnRepet = true;  // offers the same turn again, its doubles counted
    game->TurnManager();
    return {};
  }
  game->isTurnRepet = g.repeat;
  game->PlayerTurnDiceTrue(g.turn);
  if (game->hooks.turnBegins) game->hooks.turnBegins(g.turn);
  ShowThrownDice(game->Dice(g.turn), g.dice, g.diceLeft);
  // The tokens are offered once they have started, on the next frame, as in a game laid out.
  const int turn = g.turn, choiceToken = g.rest == Rest::kChoice ? g.choiceToken : -1;
  Invoke("OfferAgain", 0, [turn, choiceToken] {
    GamePlayManager* table = GamePlayManager::instance;
    if (!table || GamePlayManager::instance->TURN_INDEX != turn) return;
    table->PerfomeDiceOnToken();
    if (choiceToken >= 0 && choiceToken < kTokensPerPlayer)
      table->Token(turn, choiceToken).OnTokenTap();  // only an offered token answers
  });
  return {};
}

}  // namespace vorandel
