// A game's command log: its text and back, what that text refuses, and the game replayed.
#include "rules/table/command_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorandel {
namespace {

// Plays a game of two to its end on fixed dice, keeping its commands and the table after each one,
// and uses that record as the reference. One test writes the log as text, reads it back and
// replays it to the same last table. Others spoil the text or swap in a bad command, and compare
// the reason given and the point where reading or replaying stops. Arrays of seats and colours go
// by player: player 1 sits in seat 2 with colour 3.
constexpr std::array<int, 2> kSeatsOf2{0, 2};
constexpr std::array<int, 2> kColoursOf2{1, 3};

// A whole game of two, the dice from a fixed sequence and always the first legal move: the
// tables after each command, and its log.
struct PlayedGame {
  CommandLog log;
  // One entry more than the log has commands, since tables[0] is the table before begin.
  std::vector<Table> tables;  // tables[k]: after the first k commands
};

// The same rules give the same game on each call, so tests can call it separately and still
// compare results.
PlayedGame PlayGame(const RuleSet& rules = {}) {
  Table table = NewTable(kSeatsOf2, kColoursOf2, rules);
  PlayedGame game{LogFor(table), {table}};
  // Unsigned, so the multiplication below wraps around by definition instead of overflowing.
  unsigned dice = 7;
  Events events;
  // The limit keeps a game that does not end from looping forever; the check after the loop then
  // fails.
  for (Command next = Begin{}; game.log.commands.size() < 20'000;) {
    if (!Apply(table, next, events)) ADD_FAILURE() << CommandText(next) << " refused";
    game.log.commands.push_back(next);
    game.tables.push_back(table);
    const Awaiting awaiting = WaitsFor(table);
    if (awaiting == Awaiting::Nothing) break;
    if (awaiting == Awaiting::Throw) {
      dice = dice * 1103515245u + 12345u;
      // The two dice use different bits of one number, and the remainder plus 1 gives 1 to 6. The
      // first value after 7 is 3429651764: shifted by 16 it is 52332, remainder 0, a 1; shifted by
      // 8 it is 13397077, remainder 1, a 2.
      next = Throw{1 + static_cast<int>(dice >> 16) % 6, 1 + static_cast<int>(dice >> 8) % 6};
    } else {
      const MoveList moves = LegalMoves(table);
      // Relies on a table that waits for a choice having at least one token with a value to offer.
      next = Choose{moves[0].id, moves[0].MovebleDiceList[0]};
    }
  }
  EXPECT_EQ(WaitsFor(table), Awaiting::Nothing) << "the game ends";
  return game;
}

TEST(CommandLogTest, ItsTextReadsBackAsTheSameLogAndReplaysTheGame) {
  RuleSet fewerTokens;
  fewerTokens.tokens = 2;
  fewerTokens.walls = false;
  for (const RuleSet& rules : {RuleSet{}, fewerTokens}) {
    const PlayedGame game = PlayGame(rules);
    const std::string text = ToText(game.log);
    // The last two numbers of the rules line are the tokens and the walls, so the smaller rule set
    // gives "rules 5 20 10 3 2 0".
    const std::string head = "vorandel-commands 1\nseats 0 2\ncolours 1 3\nrules 5 20 10 3 " +
                             std::to_string(rules.tokens) + (rules.walls ? " 1" : " 0") +
                             "\nbegin\nthrow ";
    // The commands after the first throw are left to the comparison of the logs below.
    EXPECT_EQ(text.substr(0, head.size()), head);

    const CommandLogFromText read = LogFromText(text);
    // An ASSERT, because the log is dereferenced next and is empty when the text was refused.
    ASSERT_TRUE(read.log) << read.error;
    EXPECT_EQ(*read.log, game.log);
    Events events;
    const Replayed replayed = Replay(*read.log, events);
    EXPECT_TRUE(replayed.Ok()) << replayed.error;
    EXPECT_EQ(replayed.refused, -1);
    EXPECT_EQ(replayed.table, game.tables.back());
    EXPECT_EQ(events.back().kind, EventKind::Over);
  }
}

TEST(CommandLogTest, BlankLinesAndWindowsLineEndsReadAsTheSameLog) {
  const CommandLog log = PlayGame().log;
  std::string loose;
  // Each line gets trailing blanks, a Windows line end and an empty line after it: "begin\n"
  // becomes "begin  \r\n\n".
  for (char c : ToText(log)) loose += c == '\n' ? std::string("  \r\n\n") : std::string(1, c);
  const CommandLogFromText read = LogFromText(loose);
  ASSERT_TRUE(read.log) << read.error;
  EXPECT_EQ(*read.log, log);
}

constexpr std::string_view kHead =
    "vorandel-commands 1\nseats 0 2\ncolours 1 3\nrules 5 20 10 3 4 1\n";

TEST(CommandLogTest, TextThatIsNoLogIsRefusedWithTheLineAndWhy) {
  const std::string head(kHead);
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "the text is empty"},
      {"vorandel-table 1\nplayers 2\n", "the text is no command log"},
      {"vorandel-commands one\n", "the text is no command log"},
      {std::string(100, 'x') + "\nseats 0 2\n", "the text is no command log"},
      {"vorandel-commands 2\nseats 0 2\n", "command log text version 2 is not 1"},
      {"vorandel-commands 1\nseats 0 2\ncolours 1 3\n", "rules is missing"},
      {"vorandel-commands 1\nseats 0 2\nrules 5 20 10 3 4 1\n",
       "line 3: colours expected, not rules"},
      {"vorandel-commands 1\nbegin\n", "line 2: seats expected, not begin"},
      {"vorandel-commands 1\nseats 0\n", "line 2: seats takes 2 to 4 numbers, not 1"},
      {"vorandel-commands 1\nseats 0 1 2 3 0\n", "line 2: seats takes 2 to 4 numbers, not 5"},
      {"vorandel-commands 1\nseats 0 2\ncolours 1 3\nrules 5 20 10 3 4 2\n",
       "line 4: rules: walls are 0 or 1, not 2"},
      {"vorandel-commands 1\nseats 0 2\ncolours 1 3\nrules 5 20 10 3 4\n",
       "line 4: rules takes 6 numbers, not 5"},
      {"vorandel-commands 1\nseats 0 0\ncolours 1 3\nrules 5 20 10 3 4 1\n",
       "player 1 shares a seat"},
      {"vorandel-commands 1\nseats 0 2\ncolours 1 7\nrules 5 20 10 3 4 1\n",
       "player 1 has no colour"},
      {"vorandel-commands 1\nseats 0 2\ncolours 1 3 2\nrules 5 20 10 3 4 1\n",
       "the players have 2 seats but 3 colours"},
      {"vorandel-commands 1\nseats 0 2\ncolours 1 3\nrules 5 20 10 3 9 1\n",
       "rules: tokens out of range"},
      {head + "begin 1\n", "line 5: begin takes 0 numbers, not 1"},
      {head + "begin\nthrow 3\n", "line 6: throw takes 2 numbers, not 1"},
      {head + "begin\nthrow 3 x\n", "line 6: x is not a number"},
      {head + "begin\nthrow 3 4x\n", "line 6: 4x is not a number"},
      {head + "begin\n\nthrow 99999999999 1\n", "line 7: 99999999999 is not a number"},
      {head + "begin\nmove 1 5\n", "line 6: move is no command (begin, throw or choose)"},
      {head + "begin\nThrow 1 5\n", "line 6: Throw is no command (begin, throw or choose)"},
      {head + "begin\nchoose 1 " + std::string(60, '5') + "\n",
       "line 6: longer than 64 characters"},
      {head + std::string(kMostLogTextBytes, '\n'), "the text is over 32 MiB"},
  };
  for (const auto& c : cases) {
    const CommandLogFromText read = LogFromText(c.text);
    // The message is cut short because one of the texts is longer than the largest a log may have.
    EXPECT_FALSE(read.log) << c.text.substr(0, 200);
    EXPECT_EQ(read.error, c.error) << c.text.substr(0, 200);
  }

  // As many commands as a log holds read; one more does not.
  std::string full = head;
  for (size_t k = 0; k < kMostLogCommands; ++k) full += "begin\n";
  // Reading checks the form of the commands and not whether they can be played: a second begin
  // reads here, though a table refuses it.
  EXPECT_TRUE(LogFromText(full).log);
  const CommandLogFromText over = LogFromText(full + "begin\n");
  // Four lines of head and a full set of commands come first, so the one too many stands on line
  // kMostLogCommands + 5.
  EXPECT_EQ(over.error, "line " + std::to_string(kMostLogCommands + 5) + ": more than " +
                            std::to_string(kMostLogCommands) + " commands");
}

// A command the table refuses stops the replay at its index: the table stands as it did
// before it, with the events of the commands before it.
TEST(CommandLogTest, ACommandTheTableRefusesStopsTheReplayAtItsIndex) {
  const PlayedGame game = PlayGame();
  const CommandLog& log = game.log;
  // A throw and a choice from the middle of the game.
  size_t aThrow = log.commands.size() / 2, aChoice = aThrow;
  while (!std::holds_alternative<Throw>(log.commands[aThrow])) ++aThrow;
  while (!std::holds_alternative<Choose>(log.commands[aChoice])) ++aChoice;
  // The token is offered this value at that point, so the cases below can spoil one half of the
  // choice and keep the other.
  const Choose chosen = std::get<Choose>(log.commands[aChoice]);

  const struct {
    // Index of the command to replace; the log's size means that the command is added at the end.
    size_t at;
    Command command;
    // Empty where the exact reason is not compared; the test then asks merely that some reason is
    // given.
    std::string why;
  } cases[] = {
      {0, Throw{3, 4}, "the game has not begun"},
      {1, Begin{}, "the game has begun"},
      {aThrow, Throw{7, 1}, "a die shows 1 to 6"},
      {aThrow, Throw{0, 6}, "a die shows 1 to 6"},
      {aThrow, Choose{0, 5}, "the dice are to be thrown, not a move chosen"},
      {aChoice, Throw{1, 2}, "a move is to be chosen, not a throw"},
      {aChoice, Choose{chosen.token, 13}, ""},  // a value the token is not offered
      {aChoice, Choose{9, chosen.value}, ""},   // no such token
      {log.commands.size(), Throw{1, 2}, "the game is over"},
  };
  for (const auto& c : cases) {
    CommandLog broken = log;
    if (c.at == broken.commands.size())
      broken.commands.push_back(c.command);
    else
      broken.commands[c.at] = c.command;
    Events events;
    const Replayed replayed = Replay(broken, events);
    const std::string name = "command " + std::to_string(c.at) + ": " + CommandText(c.command);
    EXPECT_EQ(replayed.refused, static_cast<long>(c.at)) << name;
    // The text counts commands from 1 while `refused` counts from 0, so index 0 is reported as
    // "command 1 of".
    const std::string start = "command " + std::to_string(c.at + 1) + " of " +
                              std::to_string(broken.commands.size()) + " (" +
                              CommandText(c.command) + ") is refused: ";
    EXPECT_EQ(replayed.error.substr(0, start.size()), start) << name;
    if (!c.why.empty()) {
      EXPECT_EQ(replayed.error.substr(start.size()), c.why) << name;
    }
    EXPECT_GT(replayed.error.size(), start.size()) << name;
    // tables[c.at] is the table after the c.at commands before the refused one, so a refusal that
    // changed the table would show here.
    EXPECT_EQ(replayed.table, game.tables[c.at]) << name;

    Events before;
    Table table = NewTable(log);
    // Plays the accepted commands again from a fresh table to learn how many events they give; an
    // event left by the refused command would make the counts differ.
    for (size_t k = 0; k < c.at; ++k) Apply(table, log.commands[k], before);
    EXPECT_EQ(events.size(), before.size()) << name;
  }
}

TEST(CommandLogTest, ALogNoTableCouldStartFromReplaysNothing) {
  CommandLog log = PlayGame().log;
  log.colours = {1, 1};
  Events events;
  const Replayed replayed = Replay(log, events);
  // No command was refused because none was tried, so -1 alone does not mean that the replay
  // worked; the error has to be looked at too.
  EXPECT_EQ(replayed.refused, -1);
  EXPECT_EQ(replayed.error, "player 1 shares a colour");
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace vorandel
