// The table's C functions, as a server's module calls them: command lines and table texts in
// through the handle's buffer, events, texts and reasons out.
#include "rules/table/wasm/table_abi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Freed {
  void operator()(VorandelTable* table) const { VorandelTableFree(table); }
};
using Handle = std::unique_ptr<VorandelTable, Freed>;

Handle New(int players) { return Handle(VorandelTableNew(players)); }

// Writes `text` into the handle's buffer (as much as fits) and tells its whole length.
size_t Put(VorandelTable* table, std::string_view text) {
  std::memcpy(VorandelTableInput(table), text.data(),
              std::min(text.size(), VorandelTableInputCapacity()));
  return text.size();
}

// The answer to a command line, refusals marked.
std::string Apply(VorandelTable* table, std::string_view line) {
  const int done = VorandelTableApply(table, Put(table, line));
  return (done == 1 ? "" : "refused: ") + std::string(VorandelTableAnswer(table));
}

std::string Text(VorandelTable* table) {
  EXPECT_EQ(VorandelTableText(table), 1);
  return VorandelTableAnswer(table);
}

// Loads `text`; the reader's reason when refused, "" when done.
std::string Load(VorandelTable* table, std::string_view text) {
  const int done = VorandelTableLoad(table, Put(table, text));
  return (done == 1 ? "" : "refused: ") + std::string(VorandelTableAnswer(table));
}

// A table's text with player 0 to move and the fields given in place of the usual ones.
std::string TableText(int players, std::string_view tokens, std::string_view store = "") {
  std::string text = "vorandel-table 1\nrules 5 20 10 3 4 1\nplayers " + std::to_string(players);
  text += players == 2 ? "\nseats 0 2\ncolours 0 2\n" : "\nseats 0 1 2\ncolours 0 1 2\n";
  text += tokens;
  text += players == 2 ? "finished 0 0\n" : "finished 0 0 0\n";
  text += "walls\nstore";
  text += store;
  text += "\ndice 0 0\nturn 0\ndoubles 0\nrepeat 0\nbroken-wall -1\nwinners\n";
  return text;
}

TEST(TableAbiTest, NewSeatsTwoToFourPlayersAndRefusesOtherCounts) {
  for (int players : {-1, 0, 1, 5}) EXPECT_EQ(New(players), nullptr) << players;
  const struct {
    int players;
    std::string_view seats;
  } cases[] = {{2, "seats 0 2\ncolours 0 2\n"},  // face to face
               {3, "seats 0 1 2\ncolours 0 1 2\n"},
               {4, "seats 0 1 2 3\ncolours 0 1 2 3\n"}};
  for (const auto& c : cases) {
    const Handle table = New(c.players);
    ASSERT_NE(table, nullptr);
    EXPECT_NE(Text(table.get()).find(c.seats), std::string::npos) << c.players;
    EXPECT_EQ(Apply(table.get(), "throw 1 2"), "refused: the game has not begun");
  }
}

TEST(TableAbiTest, CommandLinesAreReadOrRefusedWithTheirReason) {
  const struct {
    std::string line;
    std::string_view answer;
  } cases[] = {
      {"", "refused: the line is empty"},
      {" \t ", "refused: the line is empty"},
      {"Begin", "refused: unknown command 'Begin' (begin, throw A B or choose TOKEN VALUE)"},
      {"begin 1", "refused: begin takes no numbers"},
      {"throw 1", "refused: throw takes two numbers: throw A B"},
      {"choose 1 2 3", "refused: choose takes two numbers: choose TOKEN VALUE"},
      {"throw x 2", "refused: 'x' is not a number"},
      {"throw 1 2x", "refused: '2x' is not a number"},
      {"throw +1 2", "refused: '+1' is not a number"},
      {"throw 4294967297 1", "refused: '4294967297' is out of range"},
      {"begin\nbegin", "refused: one command a line"},
      {"begin\rx", "refused: one command a line"},
      {std::string("beg\0in", 6), "refused: byte 4 of the line is not plain text"},
      {"throw \xc3\xa9 1", "refused: byte 7 of the line is not plain text"},
      {std::string(65, ' '), "refused: the line is longer than 64 bytes"},
      // The rules' own refusals come through as they are.
      {"throw 1 2", "refused: the game has not begun"},
      {"choose 0 5", "refused: the game has not begun"},
      // Blanks around the words, and one line break at the end, are fine.
      {" \tbegin \r\n", "turn player=0\n"},
      {"begin", "refused: the game has begun"},
      {"throw 7 1", "refused: a die shows 1 to 6"},
      {"throw 0 1", "refused: a die shows 1 to 6"},
      {"choose 0 5", "refused: the dice are to be thrown, not a move chosen"},
      {"throw   1\t2" + std::string(53, ' '),
       "throw player=0 dice=1,2\npass player=0\nturn player=1\n"},
  };
  const Handle table = New(2);
  for (const auto& c : cases) EXPECT_EQ(Apply(table.get(), c.line), c.answer) << c.line;
}

TEST(TableAbiTest, EachEventIsALineWithItsFields) {
  const Handle table = New(2);
  // Player 0's token on cell 1; player 1's (seat 2) on cell 4, three cells ahead.
  ASSERT_EQ(Load(table.get(), TableText(2, "tokens0 1 -1 -1 -1\ntokens1 38 -1 -1 -1\n")), "");
  EXPECT_EQ(Apply(table.get(), "throw 3 4"),
            "throw player=0 dice=3,4\n"
            "options player=0 store=3,4 moves=0:3,4\n");
  EXPECT_EQ(Apply(table.get(), "choose 0 3"),
            "move player=0 token=0 value=3\n"
            "kill player=0 victim_player=1 victim_token=0\n"
            "options player=0 store=20,4 moves=0:20\n"
            "move player=0 token=0 value=20\n"
            "options player=0 store=4 moves=0:4\n"
            "move player=0 token=0 value=4\n"
            "turn player=1\n");
  EXPECT_EQ(Apply(table.get(), "throw 5 5"),
            "throw player=1 dice=5,5\n"
            "leave player=1 token=0 value=5\n"
            "leave player=1 token=1 value=5\n"
            "turn player=1\n");

  // Three tokens home, the last three cells short.
  ASSERT_EQ(Load(table.get(), TableText(2, "tokens0 71 71 71 68\ntokens1 -1 -1 -1 -1\n")), "");
  EXPECT_EQ(Apply(table.get(), "throw 2 1"),
            "throw player=0 dice=2,1\n"
            "options player=0 store=2,1 moves=3:2,1\n");
  EXPECT_EQ(Apply(table.get(), "choose 3 1"),
            "move player=0 token=3 value=1\n"
            "options player=0 store=2 moves=3:2\n"
            "move player=0 token=3 value=2\n"
            "home player=0 token=3\n"
            "win player=0\n"
            "turn player=1\n"
            "over player=1 winners=0\n");
  EXPECT_EQ(Apply(table.get(), "throw 1 2"), "refused: the game is over");
}

TEST(TableAbiTest, ALengthBeyondTheBufferIsRefusedAndNothingPastItIsRead) {
  const Handle table = New(4);
  const std::string before = Text(table.get());
  const size_t capacity = VorandelTableInputCapacity();
  for (size_t length : {capacity, capacity + 1, size_t{SIZE_MAX}}) {
    EXPECT_EQ(VorandelTableApply(table.get(), length), 0);
    EXPECT_STREQ(VorandelTableAnswer(table.get()), "the line is longer than 64 bytes");
  }
  for (size_t length : {capacity + 1, size_t{SIZE_MAX}}) {
    EXPECT_EQ(VorandelTableLoad(table.get(), length), 0);
    EXPECT_EQ(VorandelTableAnswer(table.get()),
              "the table text is longer than " + std::to_string(capacity) + " bytes");
  }
  EXPECT_EQ(Text(table.get()), before);
}

TEST(TableAbiTest, LoadTakesATablesTextOrKeepsTheTableWithTheReadersReason) {
  const Handle table = New(3);
  for (std::string_view line : {"begin", "throw 5 3", "throw 5 2"})
    ASSERT_EQ(Apply(table.get(), line).rfind("refused", 0), std::string::npos) << line;
  const std::string text = Text(table.get());

  const Handle copy = New(2);
  EXPECT_EQ(Load(copy.get(), text), "");
  EXPECT_EQ(Text(copy.get()), text);
  EXPECT_EQ(Apply(copy.get(), "throw 1 1"), Apply(table.get(), "throw 1 1"));

  const std::string kept = Text(copy.get());
  const struct {
    std::string text;
    std::string_view reason;
  } cases[] = {
      {"", "the text is empty"},
      {"vorandel-table 2\n", "table text version 2 is not 1"},
      {TableText(2, "tokens0 -1 -1 -1 -1\n"), "tokens1 is missing"},
      {TableText(2, "tokens0 -1 -1 -1 -1\ntokens1 -1 -1 -1 1x\n"), "line 7: 1x is not a number"},
      {TableText(2, "tokens0 72 -1 -1 -1\ntokens1 -1 -1 -1 -1\n"),
       "player 0 token 0 is off its path"},
      {"vorandel-table 1\n\xff", "byte 18 of the table text is not plain text"},
      {std::string(VorandelTableInputCapacity(), '\n'), "the text is no table"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Load(copy.get(), c.text), "refused: " + std::string(c.reason)) << c.text;
    EXPECT_EQ(Text(copy.get()), kept);
  }
}

// A table no game reaches but whose text reads: a full dice store, where a move that kills two
// tokens would put a bonus past the store's capacity. The rules throw; the call must not.
// A store that the next turn's kills could overfill is refused as the table is read, so that
// no command can fail half-way.
TEST(TableAbiTest, ATableTheRulesCouldFailOnIsRefusedAsItIsRead) {
  std::string store;
  for (int i = 0; i < 32; ++i) store += " 3";
  const Handle table = New(3);
  EXPECT_EQ(Load(table.get(), TableText(3,
                                        "tokens0 1 -1 -1 -1\ntokens1 55 -1 -1 -1\n"
                                        "tokens2 38 -1 -1 -1\n",
                                        store)),
            "refused: the dice store holds more than one throw and one turn's bonuses");
}

TEST(TableAbiTest, ANullHandleIsRefusedEverywhere) {
  EXPECT_EQ(VorandelTableInput(nullptr), nullptr);
  EXPECT_EQ(VorandelTableApply(nullptr, 5), 0);
  EXPECT_EQ(VorandelTableLoad(nullptr, 5), 0);
  EXPECT_EQ(VorandelTableText(nullptr), 0);
  EXPECT_STREQ(VorandelTableAnswer(nullptr), "");
  VorandelTableFree(nullptr);
}

}  // namespace
