#include "app/simulator.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"
#include "scene/menu_driver.h"

namespace vorandel {

namespace {

constexpr double kMaxGameSeconds = 24 * 3600;  // virtual; a game that runs longer has stalled
constexpr size_t kMaxProblems = 20;

// Adds a game played to its end on `table` to `result`: each seat's place (the winners in their
// order, then whoever did not finish) and the game's throws.
void Tally(SimulationResult& result, const Table& table, long throws) {
  std::vector<int> order(table.winners.begin(), table.winners.end());
  for (int p = 0; p < table.players; ++p)
    if (std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
  for (size_t k = 0; k < order.size(); ++k)
    ++result.place[static_cast<size_t>(table.seat[static_cast<size_t>(order[k])])][k];
  result.throws += throws;
  const int t = static_cast<int>(throws);
  result.fewestThrows = result.games == 0 ? t : std::min(result.fewestThrows, t);
  result.mostThrows = std::max(result.mostThrows, t);
  ++result.games;
}

// Everything a person could tap: each seat's dice, each of its tokens, then the pop-up's two
// buttons, in the order the random tap draws from. Found once a game, since the tokens are made
// anew for each (the dice and the pop-up stay); at each decision only asked which are shown
// and enabled.
class PersonTaps {
 public:
  // After the game's tokens are laid out.
  void Find(const GamePlayManager& game) {
    all_.clear();
    for (int p = 0; p < game.SeatedCount(); ++p) {
      GameObject& dice = game.DiceObject(p);
      if (auto* area = dice.GetComponent<TapArea>()) all_.push_back({&dice, area});
      for (int t = 0; t < kTokensPerPlayer; ++t) {
        TokenController& token = game.Token(p, t);
        if (auto* area = token.Object().GetComponent<TapArea>())
          all_.push_back({&token.Object(), area, &token});
      }
    }
    for (const char* path : {"Canvas/Panel/Dice_One", "Canvas/Panel/Dice_Two"})
      if (GameObject* o = game.choiceDiceInMove->Find(path))
        all_.push_back({game.choiceDiceInMove, nullptr, nullptr, o->GetComponent<Button>()});
    now_.reserve(all_.size());
    found_ = true;
  }
  void Forget() { found_ = false; }
  bool Found() const { return found_; }

  // Gathers what can be tapped now; returns how many.
  int Gather() {
    now_.clear();
    for (const Tappable& tappable : all_)
      if (tappable.CanTap()) now_.push_back(&tappable);
    return static_cast<int>(now_.size());
  }
  // Taps the k-th of those gathered.
  void Tap(int k) const { now_[static_cast<size_t>(k)]->Tap(); }

 private:
  struct Tappable {
    const GameObject* shown;                 // tappable while shown
    TapArea* area = nullptr;                 // and while enabled; none for a button
    const TokenController* token = nullptr;  // and while offered a move
    Button* button = nullptr;                // clicked, where there is no tap area

    // Most tokens are not offered a move: that flag is asked first, as it is the cheapest.
    bool CanTap() const {
      return (!token || token->isEligibleToRoted) && (!area || area->Enabled()) &&
             shown->ActiveInHierarchy();
    }
    void Tap() const {
      if (button)
        button->Click();
      else
        area->onTap();
    }
  };

  std::vector<Tappable> all_;
  std::vector<const Tappable*> now_;  // reused, decision after decision
  bool found_ = false;
};

// One run of Simulate: the games played so far, and what went wrong in them.
class Simulation {
 public:
  Simulation(Engine& engine, const SimulationConfig& config)
      : engine_(engine), config_(config), game_(*GamePlayManager::instance) {}

  SimulationResult Run() {
    result_.place.assign(kSeats, std::vector<int>(static_cast<size_t>(config_.players), 0));
    const auto started = std::chrono::steady_clock::now();
    game_.onRulesEvent = [this](const Event& event) { OnRulesEvent(event); };
    const TableHooks hooks = game_.hooks;
    if (!config_.levels.empty()) {
      game_.hooks.isComputer = [](int) { return true; };
      game_.hooks.computerLevel = [this](int playerIndex) {
        return config_.levels[static_cast<size_t>(playerIndex)];
      };
    }
    for (; gameNumber_ < config_.games && result_.Ok() && !TraceLost(); ++gameNumber_) {
      if (!PlayOneGame()) break;
    }
    game_.onRulesEvent = nullptr;
    game_.hooks = hooks;
    const auto taken = std::chrono::steady_clock::now() - started;
    result_.seconds = std::chrono::duration<double>(taken).count();
    return result_;
  }

 private:
  void Problem(const std::string& what) {
    if (result_.problems.size() < kMaxProblems)
      result_.problems.push_back("game " + std::to_string(gameNumber_ + 1) + ": " + what);
  }

  void Check(std::string_view when) {
    for (const std::string& broken : CheckInvariants(game_))
      Problem(std::string(when) + ": " + broken);
    for (const std::string& broken : CheckScreenShowsTable(game_))
      Problem(std::string(when) + ": " + broken);
  }

  void OnRulesEvent(const Event& event) {
    const EventKind kind = event.kind;
    if (kind == EventKind::Throw) ++throwsThisGame_;
    const bool checkpoint =
        kind == EventKind::Turn || kind == EventKind::Options || kind == EventKind::Over;
    if (config_.checkInvariants && checkpoint) Check(EventName(kind));
    if (config_.onEvent) config_.onEvent(event);
    if (config_.trace) {
      line_.clear();
      if (AppendTraceLine(line_, event)) *config_.trace << line_;
    }
  }

  // The commands the scene gave the table play the same game again on a table alone.
  void CheckCommandLog() {
    replayEvents_.clear();
    const Replayed replayed = Replay(game_.commandLog, replayEvents_);
    if (!replayed.Ok())
      Problem("the command log does not replay: " + replayed.error);
    else if (!(replayed.table == game_.table))
      Problem("the command log replays to another table");
  }

  // A trace that can no longer be written is not worth playing on for.
  bool TraceLost() const { return config_.trace && !*config_.trace; }

  // From the menu to the game's end and back; false when the game did not reach its end.
  bool PlayOneGame() {
    throwsThisGame_ = 0;
    taps_.Forget();  // this game's tokens are new
    PlayFromMenu(config_.mode, config_.players, config_.colour);
    engine_.Step();
    PlayUntilOver();
    if (!game_.IsGameOver()) return false;
    if (config_.checkInvariants) {
      Check("game over");
      CheckCommandLog();
    }
    if (config_.gameOver) config_.gameOver(game_.commandLog, game_.table);
    Tally(result_, game_.table, throwsThisGame_);
    LeaveToMenu();
    engine_.Step();
    if (config_.checkInvariants) Check("after leaving");
    return true;
  }

  // Stops at the game's end, or with a problem when it stalls.
  void PlayUntilOver() {
    const double deadline = engine_.GetScene().Time() + kMaxGameSeconds;
    for (;;) {
      // Walks, throws, bounces and computer turns run out first; then a person acts.
      const double left = deadline - engine_.GetScene().Time();
      if (!engine_.RunUntil([&] { return game_.IsGameOver(); }, left)) {
        Problem("still running after a day of play");
        return;
      }
      if (game_.IsGameOver()) return;
      if (!taps_.Found()) taps_.Find(game_);
      const int count = taps_.Gather();
      if (count == 0) {
        Problem("stalled: nothing to tap and nothing to wait for");
        return;
      }
      taps_.Tap(engine_.GetRandom().Range(0, count, "person"));
      engine_.Step();
    }
  }

  // Adds the finished game's places and throws to the result.
  Engine& engine_;
  const SimulationConfig& config_;
  GamePlayManager& game_;
  SimulationResult result_;
  PersonTaps taps_;
  Events replayEvents_;  // reused, game after game
  std::string line_;     // the trace line being written
  int gameNumber_ = 0;
  long throwsThisGame_ = 0;
};

// Games on the table alone. A person's seat draws as the scene's person does: one tap of its
// dice at a throw; at a choice, one of the offered tokens (in token order) or, once a token with
// two values has opened the pop-up, one of its two values too.
class TableSimulation {
 public:
  TableSimulation(Random& random, const SimulationConfig& config, ComputerLevel level)
      : random_(random), config_(config), level_(level) {}

  SimulationResult Run() {
    result_.place.assign(kSeats, std::vector<int>(static_cast<size_t>(config_.players), 0));
    const auto started = std::chrono::steady_clock::now();
    for (; gameNumber_ < config_.games && result_.Ok() && !TraceLost(); ++gameNumber_)
      if (!PlayOneGame()) break;
    const auto taken = std::chrono::steady_clock::now() - started;
    result_.seconds = std::chrono::duration<double>(taken).count();
    return result_;
  }

 private:
  bool PlayOneGame() {
    std::array<int, kSeats> seats{}, colours{};
    for (int i = 0; i < config_.players; ++i) {
      seats[static_cast<size_t>(i)] = SeatOfPlayer(config_.players, i);
      colours[static_cast<size_t>(i)] = ColourOfPlayer(config_.players, config_.colour, i);
    }
    const auto n = static_cast<size_t>(config_.players);
    table_ = NewTable(std::span(seats).first(n), std::span(colours).first(n));
    log_ = LogFor(table_);
    throwsThisGame_ = 0;
    Play(Begin{});
    while (WaitsFor(table_) != Awaiting::Nothing) {
      if (log_.commands.size() == kMostLogCommands || !result_.Ok()) {
        Problem("stalled after " + std::to_string(log_.commands.size()) + " commands");
        return false;
      }
      Play(WaitsFor(table_) == Awaiting::Throw ? NextThrow() : NextChoice());
    }
    if (config_.gameOver) config_.gameOver(log_, table_);
    Tally(result_, table_, throwsThisGame_);
    return true;
  }

  bool IsComputer(int p) const {
    return !config_.levels.empty() || (config_.mode == PlayerModeSelection::cpu && p != 0);
  }
  ComputerLevel LevelOf(int p) const {
    return config_.levels.empty() ? level_ : config_.levels[static_cast<size_t>(p)];
  }

  Command NextThrow() {
    if (!IsComputer(table_.turn)) random_.Range(0, 1, "person");  // the tap on its dice
    const int one = random_.Range(1, kDieFaces + 1, "dice");
    const int two = random_.Range(1, kDieFaces + 1, "dice");
    return Throw{one, two};
  }

  // Among the moves of the options event that the last command ended on, as a screen offers
  // them (Play has checked that there is one).
  Command NextChoice() {
    const MoveList& moves = events_.back().moves;
    const int me = table_.turn;
    if (IsComputer(me)) {
      if (LevelOf(me) != ComputerLevel::Easy) {
        const ChosenMove chosen = ChooseMove(LevelOf(me), table_, moves);
        return Choose{chosen.token, chosen.value};
      }
      const MovebleToken& pick =
          moves[static_cast<size_t>(random_.Range(0, static_cast<int>(moves.size()), "pick"))];
      return Choose{pick.id, pick.MovebleDiceList[0]};
    }
    const MovebleToken* popUp = nullptr;  // the token whose two values the pop-up shows
    for (;;) {
      const int offered = static_cast<int>(moves.size());
      const int k = random_.Range(0, offered + (popUp ? 2 : 0), "person");
      if (popUp && k >= offered)  // one of the pop-up's two values, the only draws past the tokens
        return Choose{popUp->id, popUp->MovebleDiceList[static_cast<size_t>(k - offered)]};
      const MovebleToken& m = moves[static_cast<size_t>(k)];
      if (m.MovebleDiceList.size() == 1) return Choose{m.id, m.MovebleDiceList[0]};
      popUp = &m;
    }
  }

  void Play(const Command& command) {
    events_.clear();
    if (!Apply(table_, command, events_)) {
      Problem(std::string("a command was refused: ") + std::string(*Refusal(table_, command)));
      return;
    }
    log_.commands.push_back(command);
    for (const Event& event : events_) {
      if (event.kind == EventKind::Throw) ++throwsThisGame_;
      if (config_.onEvent) config_.onEvent(event);
      if (config_.trace) {
        line_.clear();
        if (AppendTraceLine(line_, event)) *config_.trace << line_;
      }
    }
    // A choice waits on the moves of the options event it ended on. The next command is one of
    // them, which Apply refuses unless it is legal: the check takes them as the legal moves
    // instead of working them out again.
    const MoveList* offered = nullptr;
    if (WaitsFor(table_) == Awaiting::Choice) {
      if (!events_.empty() && events_.back().kind == EventKind::Options)
        offered = &events_.back().moves;
      else
        Problem("a choice waits, but its options were not told");
    }
    if (config_.checkInvariants)
      for (const std::string& broken :
           offered ? CheckInvariants(table_, *offered) : CheckInvariants(table_))
        Problem(broken);
  }

  void Problem(const std::string& what) {
    if (result_.problems.size() < kMaxProblems)
      result_.problems.push_back("game " + std::to_string(gameNumber_ + 1) + ": " + what);
  }
  bool TraceLost() const { return config_.trace && !*config_.trace; }

  Random& random_;
  const SimulationConfig& config_;
  ComputerLevel level_;
  SimulationResult result_;
  Table table_;
  CommandLog log_;  // this game's commands
  Events events_;
  std::string line_;  // the trace line being written
  int gameNumber_ = 0;
  long throwsThisGame_ = 0;
};

}  // namespace

nlohmann::json TraceLine(const Event& event) {
  if (static_cast<int>(event.kind) >= kTracedEventKinds) return nullptr;
  nlohmann::json line = {{"t", EventName(event.kind)}, {"player", event.player}};
  switch (event.kind) {
    case EventKind::Throw:
      line["dice"] = {event.dice[0], event.dice[1]};
      break;
    case EventKind::Options: {
      line["store"] = std::vector<int>(event.store.begin(), event.store.end());
      nlohmann::json moves = nlohmann::json::array();
      for (const MovebleToken& m : event.moves)
        moves.push_back(
            {m.id, std::vector<int>(m.MovebleDiceList.begin(), m.MovebleDiceList.end())});
      line["moves"] = moves;
      break;
    }
    case EventKind::Move:
      line["token"] = event.token;
      line["value"] = event.value;
      break;
    case EventKind::Leave:
    case EventKind::Home:
    case EventKind::Penalty:
      line["token"] = event.token;
      break;
    case EventKind::Kill:
      line["victim_player"] = event.victimPlayer;
      line["victim_token"] = event.victimToken;
      break;
    case EventKind::Over:
      line["winners"] = std::vector<int>(event.winners.begin(), event.winners.end());
      break;
    default:
      break;
  }
  return line;
}

namespace {

void AppendNumber(std::string& out, int value) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, error == std::errc() ? end : digits);
}

template <class List>
void AppendArray(std::string& out, const List& values) {
  out += '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    AppendNumber(out, values[i]);
  }
  out += ']';
}

// `"key":value`, then a comma unless it is the last.
void AppendField(std::string& out, std::string_view key, int value, bool last = false) {
  out += '"';
  out += key;
  out += "\":";
  AppendNumber(out, value);
  if (!last) out += ',';
}

}  // namespace

// nlohmann::json keeps an object's keys in order: dice, moves, player, store, t, token, value,
// victim_player, victim_token, winners. The line is written in that order.
bool AppendTraceLine(std::string& out, const Event& event) {
  if (static_cast<int>(event.kind) >= kTracedEventKinds) return false;
  out += '{';
  if (event.kind == EventKind::Throw) {
    out += "\"dice\":";
    AppendArray(out, event.dice);
    out += ',';
  }
  if (event.kind == EventKind::Options) {
    out += "\"moves\":[";
    for (size_t i = 0; i < event.moves.size(); ++i) {
      if (i > 0) out += ',';
      out += '[';
      AppendNumber(out, event.moves[i].id);
      out += ',';
      AppendArray(out, event.moves[i].MovebleDiceList);
      out += ']';
    }
    out += "],";
  }
  AppendField(out, "player", event.player);
  if (event.kind == EventKind::Options) {
    out += "\"store\":";
    AppendArray(out, event.store);
    out += ',';
  }
  out += "\"t\":\"";
  out += EventName(event.kind);
  out += '"';
  switch (event.kind) {
    case EventKind::Move:
      out += ',';
      AppendField(out, "token", event.token);
      AppendField(out, "value", event.value, true);
      break;
    case EventKind::Leave:
    case EventKind::Home:
    case EventKind::Penalty:
      out += ',';
      AppendField(out, "token", event.token, true);
      break;
    case EventKind::Kill:
      out += ',';
      AppendField(out, "victim_player", event.victimPlayer);
      AppendField(out, "victim_token", event.victimToken, true);
      break;
    case EventKind::Over:
      out += ",\"winners\":";
      AppendArray(out, event.winners);
      break;
    default:
      break;
  }
  out += "}\n";
  return true;
}

namespace {

// The 95% Wilson score interval of `wins` in `games`.
std::pair<double, double> WilsonInterval(int wins, int games) {
  constexpr double z = 1.959964;
  const double n = games, p = wins / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {centre - half, centre + half};
}

std::string Percent(double share) { return FormatFixed(100 * share, 1) + "%"; }

void WinShares(std::ostream& out, const SimulationConfig& config, const SimulationResult& result) {
  out << "wins by seat (level: share, 95% Wilson interval):\n";
  size_t player = 0;
  for (size_t seat = 0; seat < result.place.size(); ++seat) {
    const auto& places = result.place[seat];
    if (std::all_of(places.begin(), places.end(), [](int n) { return n == 0; })) continue;
    const int wins = places[0];
    out << "  seat " << seat << " (" << LevelName(config.levels[player++]) << "): ";
    if (result.games == 0) {
      out << "no games\n";
      continue;
    }
    const auto [low, high] = WilsonInterval(wins, result.games);
    out << Percent(static_cast<double>(wins) / result.games) << " (" << Percent(low) << " to "
        << Percent(high) << ")\n";
  }
}

}  // namespace

SimulationResult SimulateOnTable(Random& random, const SimulationConfig& config,
                                 ComputerLevel computerLevel) {
  return TableSimulation(random, config, computerLevel).Run();
}

SimulationResult Simulate(Engine& engine, const SimulationConfig& config) {
  return Simulation(engine, config).Run();
}

std::string SimulationSummary(const SimulationConfig& config, const SimulationResult& result) {
  std::ostringstream out;
  out << "games: " << result.games << " (" << config.players << " players, "
      << (config.mode == PlayerModeSelection::cpu ? "cpu" : "local") << " mode, colour "
      << config.colour << ")\n";
  const double perGame = result.games ? static_cast<double>(result.throws) / result.games : 0;
  out << "throws per game: " << FormatFixed(perGame, 1) << " (fewest " << result.fewestThrows
      << ", most " << result.mostThrows << ")\n";
  out << "finishing order by seat (times 1st";
  for (int k = 2; k <= config.players; ++k)
    out << ", " << k << (k == 2 ? "nd" : k == 3 ? "rd" : "th");
  out << "):\n";
  for (size_t seat = 0; seat < result.place.size(); ++seat) {
    const auto& places = result.place[seat];
    if (std::all_of(places.begin(), places.end(), [](int n) { return n == 0; })) continue;
    out << "  seat " << seat << ":";
    for (int n : places) out << ' ' << n;
    out << '\n';
  }
  if (!config.levels.empty()) WinShares(out, config, result);
  out << "games per second: "
      << FormatFixed(result.seconds > 0 ? result.games / result.seconds : 0.0, 1) << '\n';
  return out.str();
}

}  // namespace vorandel
