#pragma once

// Set positions for the table's tests, and what a command does to one, written short.
//
// A position is written as the lines of table text that matter; every line left out is that
// of a four-player table at player 0's turn, every token in its nest, the dice to be thrown.
// What happened is written as the events in a line, "; " between them:
//   turn 1            the turn is offered to player 1
//   throw 3-4         the dice
//   options[3 4] 0:3,4 2:4   the store, then each token offered and its values
//   leave 0:5         token 0 comes out with a 5 ("leave 0:sum" when both dice made the 5,
//                     "leave 0:kept" when a kill's bonus before a sum of 5 keeps both dice)
//   move 0:3          token 0 walks 3
//   kill 2.1          player 2's token 1 goes back to its nest
//   home 0, win 0     token 0 reaches home; player 0 has every token home
//   penalty 1         third doubles: token 1 goes back
//   over 1,0          the game is over, the finishing order
//   pass, bonus-lost  the values left move nothing; a bonus nobody can use is dropped
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/table/table.h"

namespace vorandel::table_test {

// The text of a table made of `lines` and the default lines of every key they leave out. The
// default seats, colours and tokens follow the number of players and of tokens given.
inline std::string PositionText(std::string_view lines) {
  std::map<std::string, std::string, std::less<>> given;
  std::istringstream in{std::string(lines)};
  for (std::string line; std::getline(in, line);) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    line.erase(0, start);
    given[line.substr(0, line.find(' '))] = line;
  }
  int players = 4, tokens = kTokensPerPlayer;
  if (const auto it = given.find("players"); it != given.end())
    std::istringstream(it->second.substr(8)) >> players;
  if (const auto it = given.find("rules"); it != given.end()) {
    std::istringstream rules(it->second.substr(6));
    for (int k = 0; k < 5; ++k) rules >> tokens;  // the fifth number
  }
  std::string nest;
  for (int k = 0; k < tokens; ++k) nest += k ? " -1" : "-1";
  const char* seats[] = {"", "", "0 2", "0 1 2", "0 1 2 3"};
  const char* flags[] = {"", "", "0 0", "0 0 0", "0 0 0 0"};
  std::ostringstream out;
  out << "vorandel-table " << kTableTextVersion << '\n';
  auto line = [&](const std::string& key, const std::string& value) {
    const auto it = given.find(key);
    out << (it != given.end() ? it->second : value.empty() ? key : key + ' ' + value) << '\n';
  };
  line("rules", "5 20 10 3 4 1");
  line("players", std::to_string(players));
  const int n = std::clamp(players, kMinPlayers, kSeats);  // the defaults need a count they know
  line("seats", seats[n]);
  line("colours", seats[n]);
  for (int p = 0; p < n; ++p) line("tokens" + std::to_string(p), nest);
  line("finished", flags[n]);
  for (const char* key : {"walls", "store", "winners"}) line(key, "");
  line("dice", "0 0");
  line("turn", "0");
  line("doubles", "0");
  line("repeat", "0");
  line("broken-wall", "-1");
  return out.str();
}

// The table of PositionText(lines); a position the table refuses fails the test.
inline Table Position(std::string_view lines) {
  const TableFromText read = FromText(PositionText(lines));
  if (!read.table) {
    ADD_FAILURE() << "the position is no table: " << read.error << "\n" << PositionText(lines);
    return {};
  }
  return *read.table;
}

// "0:3,4 2:4": each token offered and its values.
inline std::string MovesText(const MoveList& moves) {
  std::string out;
  for (const MovebleToken& m : moves) {
    out += (out.empty() ? "" : " ") + std::to_string(m.id) + ':';
    for (size_t i = 0; i < m.MovebleDiceList.size(); ++i)
      out += (i ? "," : "") + std::to_string(m.MovebleDiceList[i]);
  }
  return out;
}

template <class List>
std::string ListText(const List& list, const char* between = " ") {
  std::string out;
  for (int v : list) out += (out.empty() ? "" : between) + std::to_string(v);
  return out;
}

inline std::string EventText(const Event& e) {
  const std::string token = std::to_string(e.token);
  switch (e.kind) {
    case EventKind::Turn:
      return "turn " + std::to_string(e.player);
    case EventKind::Throw:
      return "throw " + std::to_string(e.dice[0]) + '-' + std::to_string(e.dice[1]);
    case EventKind::Options:
      return "options[" + ListText(e.store) + "] " + MovesText(e.moves);
    case EventKind::Leave:
      return "leave " + token + ':' +
             (e.value > 0    ? std::to_string(e.value)
              : e.value == 0 ? "sum"
                             : "kept");
    case EventKind::Move:
      return "move " + token + ':' + std::to_string(e.value);
    case EventKind::Kill:
      return "kill " + std::to_string(e.victimPlayer) + '.' + std::to_string(e.victimToken);
    case EventKind::Home:
      return "home " + token;
    case EventKind::Win:
      return "win " + std::to_string(e.player);
    case EventKind::Penalty:
      return "penalty " + token;
    case EventKind::Over:
      return "over " + ListText(e.winners, ",");
    case EventKind::Pass:
      return "pass";
    case EventKind::BonusLost:
      return "bonus-lost";
  }
  return "?";
}

inline std::string EventsText(const Events& events) {
  std::string out;
  for (const Event& e : events) out += (out.empty() ? "" : "; ") + EventText(e);
  return out;
}

// Carries out `command` on `table` and tells what happened; a refused command, or a table that
// then breaks a rule, fails the test.
inline std::string Play(Table& table, const Command& command) {
  Events events;
  if (!Apply(table, command, events)) {
    ADD_FAILURE() << "refused: " << Refusal(table, command).value_or("?") << "\n" << ToText(table);
    return "refused";
  }
  for (const std::string& broken : CheckInvariants(table))
    ADD_FAILURE() << "after " << EventsText(events) << ": " << broken;
  return EventsText(events);
}

// The rest of the table that events do not tell, as the perft-like digests hash it.
inline std::string StateText(const Table& t) {
  std::string out;
  for (int p = 0; p < t.players; ++p)
    out += "tokens" + std::to_string(p) + " " + ListText(t.local[static_cast<size_t>(p)]) + "; ";
  out += "walls " + ListText(t.walls) + "; store " + ListText(t.store) + "; turn " +
         std::to_string(t.turn) + "; doubles " + std::to_string(t.doubles) + "; repeat " +
         std::to_string(t.repeat) + "; broken-wall " + std::to_string(t.brokenWall) + "; winners " +
         ListText(t.winners);
  return out;
}

// FNV-1a, 64 bits: the same on every machine.
inline uint64_t Fnv1a(std::string_view text, uint64_t hash = 0xcbf29ce484222325ull) {
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// A game played on from `table` to its end: dice from `random`, and at each choice one of the
// legal (token, value) pairs, each as likely. `atRest` sees the table after every command.
// Gives the number of commands, or -1 (and a failure) when one was refused or the game did not
// end within `most`.
template <class AtRest>
long PlayToTheEnd(Table& table, std::mt19937_64& random, AtRest&& atRest, long most = 20000) {
  Events events;
  for (long commands = 1; commands <= most; ++commands) {
    Command command = Begin{};
    switch (WaitsFor(table)) {
      case Awaiting::Nothing:
        return commands - 1;
      case Awaiting::Begin:
        break;
      case Awaiting::Throw:
        command = Throw{static_cast<int>(random() % kDieFaces) + 1,
                        static_cast<int>(random() % kDieFaces) + 1};
        break;
      case Awaiting::Choice: {
        std::vector<std::pair<int, int>> choices;
        for (const MovebleToken& m : LegalMoves(table))
          for (int v : m.MovebleDiceList) choices.emplace_back(m.id, v);
        const auto& [token, value] = choices[random() % choices.size()];
        command = Choose{token, value};
        break;
      }
    }
    events.clear();
    if (!Apply(table, command, events)) {
      ADD_FAILURE() << "refused: " << Refusal(table, command).value_or("?") << "\n"
                    << ToText(table);
      return -1;
    }
    atRest(table, events);
  }
  ADD_FAILURE() << "no end after " << most << " commands\n" << ToText(table);
  return -1;
}

}  // namespace vorandel::table_test
