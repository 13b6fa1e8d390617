#include "scene/kept_game.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "board/board_set_up.h"
#include "platform/log.h"
#include "rules/computer_levels.h"

namespace vorandel {

namespace {

using nlohmann::json;

constexpr std::array<const char*, 3> kRestNames{"dice", "tokens", "choice"};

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

Rest ReadRest(const json& j) {
  const std::string rest = j.at("rest").get<std::string>();
  const auto at = std::find(kRestNames.begin(), kRestNames.end(), rest);
  if (at == kRestNames.end()) throw std::out_of_range("rest");
  return static_cast<Rest>(at - kRestNames.begin());
}

KeptPlayer ReadPlayer(const json& pj) {
  KeptPlayer kp;
  kp.name = pj.at("name").get<std::string>();
  kp.typed = pj.at("typed").get<bool>();
  kp.level = Ranged(pj, "level", 0, static_cast<int>(kComputerLevels.size()) - 1);
  kp.lastThrow = pj.at("last_throw").get<std::array<int, 2>>();
  return kp;
}

// Version 2: the table's own text, one line a field, and beside it what the table does not
// hold (the names, the computer's levels and seats, the last throws shown, where the screen
// waited, the dice's random state, whether the game counts already).
std::optional<KeptGame> ReadVersion2(const json& j, std::string& why) {
  KeptGame g;
  std::string text;
  if (!j.at("table").is_array()) throw std::out_of_range("table");
  for (const json& line : j.at("table")) text += line.get<std::string>() + "\n";
  TableFromText read = FromText(text);
  if (!read.table) {
    why = "its table does not read: " + read.error;
    return std::nullopt;
  }
  g.table = *read.table;
  g.computer = j.at("mode").get<std::string>() == "cpu";
  const json& players = j.at("players");
  if (static_cast<int>(players.size()) != g.table.players) throw std::out_of_range("players");
  for (const json& pj : players) g.players.push_back(ReadPlayer(pj));
  g.rest = ReadRest(j);
  g.choiceToken = j.at("choice_token").get<int>();
  g.random = j.at("random").get<std::string>();
  g.counted = j.at("counted").get<bool>();
  return g;
}

// A version-1 player's tokens, `[local, cell]` each, onto its table; a cell that is not the one
// its path puts at that step is told in `broken`.
void ReadTokens(const json& tokens, int p, Table& t, std::vector<std::string>& broken) {
  if (tokens.size() != kTokensPerPlayer) throw std::out_of_range("tokens");
  for (size_t k = 0; k < kTokensPerPlayer; ++k) {
    const int local = tokens[k].at(0).get<int>(), cell = tokens[k].at(1).get<int>();
    t.local[static_cast<size_t>(p)][k] = local;
    if (local < -1 || local > kHomeIndex) continue;  // the table's check says so
    const int path = local < 0 ? -1 : t.Cell(p, local);
    if (cell != path)
      broken.push_back("player " + std::to_string(p) + " token " + std::to_string(k) +
                       " at local " + std::to_string(local) + " is on cell " +
                       std::to_string(cell) + ", not " + std::to_string(path));
  }
}

// Version 1 kept what the screen showed, field by field: its table is built from those and
// judged as any table is. Its `pace` is not read (a game goes on at the pace the settings hold
// now), nor its `dice_left` (the dice still to spend are those in the store).
std::optional<KeptGame> ReadVersion1(const json& j, std::string& why, Log& log) {
  KeptGame g;
  g.computer = j.at("mode").get<std::string>() == "cpu";
  const json& players = j.at("players");
  const int n = static_cast<int>(players.size());
  if (n < kMinPlayers || n > kSeats) throw std::out_of_range("players");
  std::vector<int> seats, colours;
  for (int p = 0; p < n; ++p) {
    const json& pj = players[static_cast<size_t>(p)];
    seats.push_back(Ranged(pj, "seat", 0, kSeats - 1));
    if (seats.back() != SeatOfPlayer(n, p)) throw std::out_of_range("seat");
    colours.push_back(Ranged(pj, "colour", 0, kColours - 1));
    json kept = pj;
    // Kept since names typed and placeholders are told apart; in an older game a name is a
    // placeholder when it is the one the set-up panel gives that seat.
    if (!kept.contains("typed"))
      kept["typed"] = kept.at("name") != PlaceholderName(g.computer, players.size(), p);
    g.players.push_back(ReadPlayer(kept));
  }
  if (Ranged(j, "first_colour", 0, kColours - 1) != colours[0]) {
    why = "its colours do not match its seats";
    return std::nullopt;
  }
  g.rest = ReadRest(j);
  Table& t = g.table = NewTable(seats, colours);
  std::vector<std::string> broken;
  for (size_t p = 0; p < players.size(); ++p) {
    t.finished[p] = players[p].at("is_win").get<bool>();
    ReadTokens(players[p].at("tokens"), static_cast<int>(p), t, broken);
  }
  t.turn = Ranged(j, "turn", 0, n - 1);
  t.doubles = Ranged(j, "doubles", 0, kPenaltyDoubles);
  // Kept as the screen showed it: only a turn whose throw is still being played throws again.
  t.repeat = g.rest != Rest::kDice && j.at("repeat").get<bool>();
  t.brokenWall = j.at("broken_wall").get<int>();
  t.dice = j.at("dice").get<std::array<int, 2>>();
  const std::vector<int> store = Ints(j, "dice_store", 16), walls = Ints(j, "walls", kMostWalls),
                         winners = Ints(j, "winners", kSeats);
  t.store = DiceStore(store.begin(), store.end());
  t.walls = WallList(walls.begin(), walls.end());
  t.winners = PlayerList(winners.begin(), winners.end());
  g.choiceToken = j.at("choice_token").get<int>();
  g.random = j.at("random").get<std::string>();
  // Earlier versions counted a game at its end only.
  if (j.contains("counted")) g.counted = j.at("counted").get<bool>();
  for (const std::string& line : CheckInvariants(t)) broken.push_back(line);
  if (!broken.empty()) {
    why = "its board is one no game could reach";
    for (const std::string& line : broken) log.Write("the saved game: " + line);
    return std::nullopt;
  }
  return g;
}

// Why a game read whole cannot be played on from, or empty.
std::string Unplayable(const KeptGame& g) {
  const Awaiting waits = WaitsFor(g.table);
  if (waits != Awaiting::Throw && waits != Awaiting::Choice)
    return "it does not hold a game in play";
  // The board, the messages and the computer's judgement are this game's rules'.
  if (g.table.rules != RuleSet{}) return "it is played by other rules than this game's";
  if ((g.rest == Rest::kDice) != (waits == Awaiting::Throw))
    return "where it waited is not where its table waits";
  return {};
}

}  // namespace

std::optional<KeptGame> ReadKeptGame(const std::string& text, std::string& why, Log& log) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !HoldsOnlyInts(j)) {
    why = "it is not a saved game";
    return std::nullopt;
  }
  try {
    const int version = j.at("version").get<int>();
    if (version > kKeptGameVersion) {
      why = "it was saved by a newer version of the game";
      return std::nullopt;
    }
    std::optional<KeptGame> g = version == 2 ? ReadVersion2(j, why) : ReadVersion1(j, why, log);
    if (g) why = Unplayable(*g);
    if (!why.empty()) return std::nullopt;
    return g;
  } catch (const std::exception&) {
    why = "it is not a whole saved game";
    return std::nullopt;
  }
}

json KeptGameJson(const KeptGame& g) {
  json players = json::array();
  for (const KeptPlayer& kp : g.players)
    players.push_back({{"name", kp.name},
                       {"typed", kp.typed},
                       {"level", kp.level},
                       {"last_throw", kp.lastThrow}});
  // A string a line: each field of the table readable, and found, by its key.
  json table = json::array();
  std::istringstream text(ToText(g.table));
  for (std::string line; std::getline(text, line);) table.push_back(line);
  return {{"version", kKeptGameVersion},
          {"mode", g.computer ? "cpu" : "local"},
          {"players", players},
          {"table", table},
          {"rest", kRestNames[static_cast<size_t>(g.rest)]},
          {"choice_token", g.rest == Rest::kChoice ? g.choiceToken : -1},
          {"random", g.random},
          {"counted", g.counted}};
}

std::string PlaceholderName(bool computer, size_t players, int p) {
  if (!computer) return "Player " + std::to_string(p + 1);
  if (p == 0) return "Player";
  return players == 2 ? "Computer" : "Computer " + std::to_string(p);
}

}  // namespace vorandel
