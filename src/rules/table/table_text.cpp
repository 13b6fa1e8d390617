// A table as text and back: one line a field, `key value…`, under a versioned first line.
#include <charconv>
#include <map>
#include <sstream>
#include <vector>

#include "rules/table/table.h"

namespace vorandel {

namespace {

// The first word of the text. ReadFields looks for it before anything else, so text of another
// kind is refused without its lines being read as fields.
constexpr std::string_view kMagic = "vorandel-table";

// An empty list leaves the key alone on its line. That line must still be written, since Take
// tells an empty list, which it accepts when any count will do, from a missing key, which it
// refuses.
template <class List>
void Line(std::ostringstream& out, std::string_view key, const List& values) {
  out << key;
  for (int v : values) out << ' ' << v;
  out << '\n';
}

void Line(std::ostringstream& out, std::string_view key, int value) {
  out << key << ' ' << value << '\n';
}

// The fields of a text, by key: each a list of numbers.
using Fields = std::map<std::string, std::vector<int>, std::less<>>;

// Splits the text without judging its keys or how many numbers each has; that is left to Take and
// Known. Returns the reason for a refusal, or nullopt with `fields` and `version` filled in. The
// version is only read here, and FromText compares it.
std::optional<std::string> ReadFields(std::string_view text, Fields& fields, int& version) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line)) return "the text is empty";
  {
    std::istringstream head(line);
    std::string magic;
    if (!(head >> magic >> version) || magic != kMagic) return "the text is no table";
  }
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string key, word;
    words >> key;
    std::vector<int> values;
    while (words >> word) {
      int v = 0;
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
      // The whole word must be used up: "12x" parses as 12 but stops at the x, so it is refused. A
      // number too big for an int comes back as an error.
      if (error != std::errc() || end != word.data() + word.size())
        return "line " + std::to_string(number) + ": " + word + " is not a number";
      values.push_back(v);
    }
    // emplace keeps the first entry and reports failure when the key is already there, so a
    // repeated key is refused and neither line silently wins.
    if (!fields.emplace(key, std::move(values)).second)
      return "line " + std::to_string(number) + ": " + key + " given twice";
  }
  return std::nullopt;
}

// Reads `key` with exactly `count` numbers (any count when -1) into `out`.
std::optional<std::string> Take(const Fields& fields, std::string_view key, int count,
                                std::vector<int>& out) {
  const auto it = fields.find(key);
  if (it == fields.end()) return std::string(key) + " is missing";
  if (count >= 0 && static_cast<int>(it->second.size()) != count)
    return std::string(key) + " takes " + std::to_string(count) +
           (count == 1 ? " number" : " numbers");
  // Replaces what `out` held, so the readers can use one vector for field after field.
  out = it->second;
  return std::nullopt;
}

template <class List>
std::optional<std::string> Fill(List& list, const std::vector<int>& values, std::string_view key) {
  // Tested before the list is built, as its capacity is fixed while the text may give any number
  // of values.
  if (values.size() > List::capacity()) return std::string(key) + " holds too many values";
  list = List(values.begin(), values.end());
  return std::nullopt;
}

// The tokens keys depend on the number seated: with two players tokens0 and tokens1 are known, and
// tokens2 is refused.
bool Known(std::string_view key, int players) {
  for (std::string_view k : {"rules", "players", "seats", "colours", "finished", "walls", "store",
                             "dice", "turn", "doubles", "repeat", "broken-wall", "winners"})
    if (key == k) return true;
  for (int p = 0; p < players; ++p)
    if (key == "tokens" + std::to_string(p)) return true;
  return false;
}

}  // namespace

// Only the seated players and the tokens in play are written, so `players` and `rules.tokens` must
// already be within the arrays' sizes; neither is checked here.
std::string ToText(const Table& t) {
  std::ostringstream out;
  out << kMagic << ' ' << kTableTextVersion << '\n';
  const RuleSet& r = t.rules;
  // ReadPlayers takes these six numbers by position, so a change of order or count here must be
  // made there too.
  out << "rules " << r.leaveNestValue << ' ' << r.killBonus << ' ' << r.homeBonus << ' '
      << r.penaltyDoubles << ' ' << r.tokens << ' ' << (r.walls ? 1 : 0) << '\n';
  Line(out, "players", t.players);
  const auto players = static_cast<size_t>(t.players);
  Line(out, "seats", std::span(t.seat).first(players));
  Line(out, "colours", std::span(t.colour).first(players));
  for (size_t p = 0; p < players; ++p)
    Line(out, "tokens" + std::to_string(p), std::span(t.local[p]).first(size_t(r.tokens)));
  std::vector<int> finished;
  for (size_t p = 0; p < players; ++p) finished.push_back(t.finished[p] ? 1 : 0);
  Line(out, "finished", finished);
  Line(out, "walls", t.walls);
  Line(out, "store", t.store);
  Line(out, "dice", t.dice);
  Line(out, "turn", t.turn);
  Line(out, "doubles", t.doubles);
  Line(out, "repeat", t.repeat ? 1 : 0);
  Line(out, "broken-wall", t.brokenWall);
  Line(out, "winners", t.winners);
  return out.str();
}

namespace {

// The rules and the players: their seats, colours, tokens and who has finished.
std::optional<std::string> ReadPlayers(const Fields& fields, Table& t) {
  std::vector<int> v;
  if (auto e = Take(fields, "rules", 6, v)) return e;
  t.rules = {v[0], v[1], v[2], v[3], v[4], v[5] != 0};
  // Checked before it serves as a count: a negative one would turn off Take's count check, and one
  // too large would let the copy below run past a player's row.
  if (t.rules.tokens < 1 || t.rules.tokens > kTokensPerPlayer)
    return "rules: tokens must be 1 to " + std::to_string(kTokensPerPlayer);
  if (auto e = Take(fields, "players", 1, v)) return e;
  t.players = v[0];
  // Likewise checked before the seats and colours are copied into arrays of kSeats.
  if (t.players < kMinPlayers || t.players > kSeats) return "players must be 2 to 4";
  if (auto e = Take(fields, "seats", t.players, v)) return e;
  std::copy(v.begin(), v.end(), t.seat.begin());
  if (auto e = Take(fields, "colours", t.players, v)) return e;
  std::copy(v.begin(), v.end(), t.colour.begin());
  // A new Table has zeros here, which would be tokens on the first step of the path.
  // CheckInvariants wants -1 for each token beyond the rules' count.
  for (auto& tokens : t.local) tokens.fill(-1);
  for (size_t p = 0; p < static_cast<size_t>(t.players); ++p) {
    if (auto e = Take(fields, "tokens" + std::to_string(p), t.rules.tokens, v)) return e;
    std::copy(v.begin(), v.end(), t.local[p].begin());
  }
  if (auto e = Take(fields, "finished", t.players, v)) return e;
  for (size_t p = 0; p < static_cast<size_t>(t.players); ++p) t.finished[p] = v[p] != 0;
  return std::nullopt;
}

// The board's walls and the turn: the store, the dice, whose turn, the doubles, the winners.
std::optional<std::string> ReadTurn(const Fields& fields, Table& t) {
  std::vector<int> v;
  if (auto e = Take(fields, "walls", -1, v)) return e;
  if (auto e = Fill(t.walls, v, "walls")) return e;
  if (auto e = Take(fields, "store", -1, v)) return e;
  if (auto e = Fill(t.store, v, "store")) return e;
  if (auto e = Take(fields, "dice", 2, v)) return e;
  t.dice = {v[0], v[1]};
  // Each pair holds a pointer into `t`, so writing through `field` sets the table itself.
  for (auto [key, field] : {std::pair{"turn", &t.turn}, std::pair{"doubles", &t.doubles},
                            std::pair{"broken-wall", &t.brokenWall}}) {
    if (auto e = Take(fields, key, 1, v)) return e;
    *field = v[0];
  }
  if (auto e = Take(fields, "repeat", 1, v)) return e;
  t.repeat = v[0] != 0;
  if (auto e = Take(fields, "winners", -1, v)) return e;
  return Fill(t.winners, v, "winners");
}

}  // namespace

TableFromText FromText(std::string_view text) {
  Fields fields;
  int version = 0;
  auto fail = [](std::string why) { return TableFromText{std::nullopt, std::move(why)}; };
  if (auto error = ReadFields(text, fields, version)) return fail(*error);
  if (version != kTableTextVersion)
    return fail("table text version " + std::to_string(version) + " is not " +
                std::to_string(kTableTextVersion));
  // Filled locally and returned only at the end, so a refusal never hands out a half-read table.
  Table t;
  if (auto e = ReadPlayers(fields, t)) return fail(*e);
  if (auto e = ReadTurn(fields, t)) return fail(*e);
  // Every key read above, and no other: a key this version does not know is refused.
  for (const auto& [key, values] : fields)
    if (!Known(key, t.players)) return fail("unknown key " + key);
  // The readers check only counts and sizes. Two players on one seat, or walls that don't match
  // the tokens, get this far and are refused here, with the first broken rule as the reason.
  if (const auto broken = CheckInvariants(t); !broken.empty()) return fail(broken.front());
  return {t, ""};
}

}  // namespace vorandel
