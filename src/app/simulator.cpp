#include "app/simulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/format.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"
#include "scene/menu_driver.h"

namespace vorandel {

namespace {

constexpr double kMaxGameSeconds = 24 * 3600;  // virtual; a game that runs longer has stalled
constexpr size_t kMaxProblems = 20;

// Everything a person could tap now, as the handlers those taps would reach.
std::vector<std::function<void()>> PersonTaps(const GamePlayManager& game) {
  std::vector<std::function<void()>> taps;
  for (int p = 0; p < game.SeatedCount(); ++p) {
    GameObject& dice = game.DiceObject(p);
    if (auto* area = dice.GetComponent<TapArea>(); area && dice.ActiveInHierarchy() && area->Enabled())
      taps.push_back(area->onTap);
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      TokenController& token = game.Token(p, t);
      auto* area = token.Object().GetComponent<TapArea>();
      if (token.isEligibleToRoted && area->Enabled() && token.Object().ActiveInHierarchy()) taps.push_back(area->onTap);
    }
  }
  if (game.choiceDiceInMove->ActiveInHierarchy())
    for (const char* path : {"Canvas/Panel/Dice_One", "Canvas/Panel/Dice_Two"})
      if (GameObject* o = game.choiceDiceInMove->Find(path)) {
        Button* b = o->GetComponent<Button>();
        taps.push_back([b] { b->Click(); });
      }
  return taps;
}

}  // namespace

nlohmann::json TraceLine(const GamePlayManager& game, const RulesEvent& event) {
  nlohmann::json line = {{"t", event.kind}, {"player", GamePlayManager::TURN_INDEX}};
  const std::string_view kind = event.kind;
  if (kind == "throw") line["dice"] = {game.DICE_ONE, game.DICE_TWO};
  if (kind == "options") {
    line["store"] = game.diceStoreInList;
    nlohmann::json moves = nlohmann::json::array();
    for (const MovebleToken& m : *event.moves) moves.push_back({m.id, m.MovebleDiceList});
    line["moves"] = moves;
  }
  if (kind == "leave" || kind == "move" || kind == "home" || kind == "penalty") line["token"] = event.token;
  if (kind == "move") line["value"] = event.value;
  if (kind == "kill") {
    line["victim_player"] = event.victimPlayer;
    line["victim_token"] = event.victimToken;
  }
  if (kind == "over") line["winners"] = game.winnerPlayerIndex;
  return line;
}

SimulationResult Simulate(Engine& engine, const SimulationConfig& config) {
  SimulationResult result;
  result.place.assign(kSeats, std::vector<int>(static_cast<size_t>(config.players), 0));
  GamePlayManager& game = *GamePlayManager::instance;
  const auto started = std::chrono::steady_clock::now();

  int gameNumber = 0;
  long throwsThisGame = 0;
  auto problem = [&](const std::string& what) {
    if (result.problems.size() < kMaxProblems)
      result.problems.push_back("game " + std::to_string(gameNumber + 1) + ": " + what);
  };
  auto check = [&](std::string_view when) {
    for (const std::string& broken : CheckInvariants(game)) problem(std::string(when) + ": " + broken);
  };
  game.onRulesEvent = [&](const RulesEvent& event) {
    const std::string_view kind = event.kind;
    if (kind == "throw") ++throwsThisGame;
    if (config.checkInvariants && (kind == "turn" || kind == "options" || kind == "over")) check(kind);
    if (config.trace) *config.trace << TraceLine(game, event).dump() << '\n';
  };

  Random& random = engine.GetRandom();
  // A trace that can no longer be written is not worth playing on for.
  auto traceLost = [&] { return config.trace && !*config.trace; };
  for (; gameNumber < config.games && result.Ok() && !traceLost(); ++gameNumber) {
    throwsThisGame = 0;
    PlayFromMenu(config.mode, config.players, config.colour);
    engine.Step();
    const double deadline = engine.GetScene().Time() + kMaxGameSeconds;
    for (;;) {
      // Walks, throws, bounces and computer turns run out first; then a person acts.
      if (!engine.RunUntil([&] { return game.IsGameOver(); }, deadline - engine.GetScene().Time())) {
        problem("still running after a day of play");
        break;
      }
      if (game.IsGameOver()) break;
      const auto taps = PersonTaps(game);
      if (taps.empty()) {
        problem("stalled: nothing to tap and nothing to wait for");
        break;
      }
      taps[static_cast<size_t>(random.Range(0, static_cast<int>(taps.size()), "person"))]();
      engine.Step();
    }
    if (!game.IsGameOver()) break;
    if (config.checkInvariants) check("game over");

    std::vector<int> order = game.winnerPlayerIndex;
    for (int p = 0; p < game.SeatedCount(); ++p)
      if (std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
    for (size_t k = 0; k < order.size(); ++k) ++result.place[static_cast<size_t>(game.SeatOf(order[k]))][k];
    result.throws += throwsThisGame;
    const int t = static_cast<int>(throwsThisGame);
    result.fewestThrows = result.games == 0 ? t : std::min(result.fewestThrows, t);
    result.mostThrows = std::max(result.mostThrows, t);
    ++result.games;
    LeaveToMenu();
    engine.Step();
    if (config.checkInvariants) check("after leaving");
  }
  game.onRulesEvent = nullptr;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

std::string SimulationSummary(const SimulationConfig& config, const SimulationResult& result) {
  std::ostringstream out;
  out << "games: " << result.games << " (" << config.players << " players, "
      << (config.mode == PlayerModeSelection::cpu ? "cpu" : "local") << " mode, colour " << config.colour << ")\n";
  const double perGame = result.games ? static_cast<double>(result.throws) / result.games : 0;
  out << "throws per game: " << FormatFixed(perGame, 1) << " (fewest " << result.fewestThrows << ", most " << result.mostThrows << ")\n";
  out << "finishing order by seat (times 1st";
  for (int k = 2; k <= config.players; ++k) out << ", " << k << (k == 2 ? "nd" : k == 3 ? "rd" : "th");
  out << "):\n";
  for (size_t seat = 0; seat < result.place.size(); ++seat) {
    const auto& places = result.place[seat];
    if (std::all_of(places.begin(), places.end(), [](int n) { return n == 0; })) continue;
    out << "  seat " << seat << ":";
    for (int n : places) out << ' ' << n;
    out << '\n';
  }
  out << "games per second: " << FormatFixed(result.seconds > 0 ? result.games / result.seconds : 0.0, 1) << '\n';
  return out.str();
}

}  // namespace vorandel
