/*
 * Pins down the script format from both ends. ParseScript must turn text into events that carry
 * their line numbers, or into one error and no events; ScriptLine must turn an event into a line
 * that parses back to the same event. LoadScript is tested on real files for what a file adds:
 * errors that name the path, and a size limit. Where a test looks at an event by index, it first
 * asserts an empty error and the number of events. The file tests use a fixture that makes a
 * folder before each test and removes it afterwards, so no state passes between tests.
 */
#include "app/script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace vorandel {
namespace {

using Kind = ScriptEvent::Kind;

// Builds an expected event with every other field left at its default. Comparing whole events
// therefore also checks that the parser leaves alone the fields a kind does not use.
ScriptEvent Event(Kind kind, int line) {
  ScriptEvent e;
  e.kind = kind;
  e.line = line;
  return e;
}

TEST(Script, ParsesEveryEventKind) {
  const std::string text =
      "\xEF\xBB\xBF# opening the local game\r\n"
      "tap Canvas/Main_Menu/Local   # the big button\r\n"
      "\r\n"
      "  \t\r\n"
      "tap-at 10.5 0\r\n"
      "   # indented comment\n"
      "back\n"
      "type Ana\n"
      "\twait 0.25\n"
      "dice 6 1\n"
      "pick 0\n"
      "pick 1000\n"
      "wait 86400\n"
      "screenshot shots/End.PNG\n"
      "dump-state";  // no newline at the end

  ScriptEvent tap = Event(Kind::Tap, 2);
  tap.text = "Canvas/Main_Menu/Local";
  // The script's y is 0, which is what the default is expected to be, so just x is set. The same
  // goes for the entry number of pick 0 below.
  ScriptEvent tapAt = Event(Kind::TapAt, 5);
  tapAt.x = 10.5;
  ScriptEvent type = Event(Kind::Type, 8);
  type.text = "Ana";
  ScriptEvent wait = Event(Kind::Wait, 9);
  wait.x = 0.25;
  ScriptEvent dice = Event(Kind::Dice, 10);
  dice.a = 6, dice.b = 1;
  ScriptEvent pick0 = Event(Kind::Pick, 11);
  ScriptEvent pick1000 = Event(Kind::Pick, 12);
  pick1000.a = 1000;
  ScriptEvent longWait = Event(Kind::Wait, 13);
  longWait.x = 86400;
  ScriptEvent shot = Event(Kind::Screenshot, 14);
  shot.text = "shots/End.PNG";
  const std::vector<ScriptEvent> expected = {
      tap,      tapAt, Event(Kind::Back, 7),      type, wait, dice, pick0, pick1000,
      longWait, shot,  Event(Kind::DumpState, 15)};

  const ScriptParse parsed = ParseScript(text);
  ASSERT_EQ(parsed.error, "");
  // Fatal on purpose: the loop below indexes the parsed events by the expected count and would
  // read past the end of a shorter list.
  ASSERT_EQ(parsed.events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    // EXPECT_TRUE cannot print the two events, so the message gives the kind and line that were
    // parsed.
    EXPECT_TRUE(parsed.events[i] == expected[i])
        << KindName(parsed.events[i].kind) << " on line " << parsed.events[i].line;
  }
  // The names the game shows for events are the words a script uses.
  EXPECT_EQ(KindName(Kind::TapAt), "tap-at");
  EXPECT_EQ(KindName(Kind::DumpState), "dump-state");
  EXPECT_EQ(KindName(Kind::Screenshot), "screenshot");
}

TEST(Script, KeyNamesEachKey) {
  const struct {
    const char* word;
    Key key;
  } cases[] = {
      {"enter", Key::Enter},
      {"space", Key::Space},
      {"tab", Key::Tab},
      {"shift-tab", Key::BackTab},
      {"left", Key::Left},
      {"right", Key::Right},
      {"up", Key::Up},
      {"down", Key::Down},
      {"1", Key::Digit1},
      {"2", Key::Digit2},
      {"backspace", Key::Backspace},
      {"escape", Key::Escape},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // The blanks and the comment after the word must be dropped before the key is looked up,
    // unlike after type, where they would be part of the text.
    const ScriptParse parsed = ParseScript(std::string("key ") + c.word + "  # a comment\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), 1u);
    EXPECT_EQ(parsed.events[0].kind, Kind::Key);
    EXPECT_EQ(parsed.events[0].key, c.key);
  }
  EXPECT_EQ(KindName(Kind::Key), "key");
}

TEST(Script, TypeKeepsTheRestOfTheLine) {
  struct Case {
    std::string line;
    std::string typed;
  };
  // A final carriage return goes as part of the line ending, even with no newline after it, but
  // the blanks before it stay. The backslashes are doubled for C++: the script line a\\b types
  // a\b. An escape needs two hex digits, so \x4 and \xZZ stay as written. The expected text with a
  // zero byte is given its length, 5, because a plain literal would end at that byte.
  const Case cases[] = {
      {"type #1 fan", "#1 fan"},
      {"type a  b # not a comment", "a  b # not a comment"},
      {"  type x", "x"},
      {"type  leading", " leading"},  // only the one separating space goes
      {"type trailing  \r", "trailing  "},
      {"type\tby tab", "by tab"},
      {"type Ñandú 🎲", "Ñandú 🎲"},
      // Escapes: \\ and \xHH; any other backslash stands for itself.
      {"type a\\\\b", "a\\b"},
      {"type \\x41\\xff\\x0a\\x00!", std::string("A\xff\n\0!", 5)},
      {"type C:\\dir\\x4", "C:\\dir\\x4"},
      {"type \\xZZ \\", "\\xZZ \\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptParse parsed = ParseScript(c.line);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), 1u);
    EXPECT_EQ(parsed.events[0].kind, Kind::Type);
    EXPECT_EQ(parsed.events[0].text, c.typed);
  }
}

// What the monkey writes reads back as the event it played, whatever the bytes typed.
TEST(Script, EveryEventWrittenAsALineReadsBackTheSame) {
  // Holds tabs, line breaks, control characters and bytes that are not valid UTF-8. The parser
  // refuses or splits on these when they stand raw in a line, so the writer has to escape them.
  std::string everyByte;
  // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop would
  // never end.
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  auto make = [](Kind kind, auto set) {
    ScriptEvent e = Event(kind, 1);
    set(e);
    return e;
  };
  // The values are ones a careless writer would lose. A backslash before x41 must be escaped or it
  // reads back as the letter A, and a final carriage return would vanish with the line ending. 0.1
  // and one third need enough digits to give back exactly the same double.
  const ScriptEvent events[] = {
      make(Kind::Tap, [](ScriptEvent& e) { e.text = "Canvas/Main_Menu/Local"; }),
      make(Kind::TapAt, [](ScriptEvent& e) { e.x = 12, e.y = 34.5; }),
      make(Kind::Back, [](ScriptEvent&) {}),
      make(Kind::Key, [](ScriptEvent& e) { e.key = Key::BackTab; }),
      make(Kind::Type, [&](ScriptEvent& e) { e.text = everyByte; }),
      make(Kind::Type, [](ScriptEvent& e) { e.text = " \\x41 # \r"; }),
      make(Kind::Wait, [](ScriptEvent& e) { e.x = 0.1; }),
      make(Kind::Wait, [](ScriptEvent& e) { e.x = 1.0 / 3; }),
      make(Kind::Wait, [](ScriptEvent& e) { e.x = 86400; }),
      make(Kind::Dice, [](ScriptEvent& e) { e.a = 6, e.b = 1; }),
      make(Kind::Pick, [](ScriptEvent& e) { e.a = 1000; }),
      make(Kind::Screenshot, [](ScriptEvent& e) { e.text = "end.png"; }),
      make(Kind::DumpState, [](ScriptEvent&) {}),
      make(Kind::Size, [](ScriptEvent& e) { e.a = 4000, e.b = 1; }),
      make(Kind::Restart, [](ScriptEvent&) {}),
  };
  for (const ScriptEvent& e : events) {
    const std::string line = ScriptLine(e);
    SCOPED_TRACE(line);
    const ScriptParse parsed = ParseScript(line + "\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), 1u);
    EXPECT_TRUE(parsed.events[0] == e);
  }
}

TEST(Script, BadLinesNameTheLineAndTheProblem) {
  struct Case {
    std::string line;
    std::string fragment;
  };
  // Each fragment has to appear somewhere in the error, so some give just the offending value.
  // Many values sit just past a limit: 7 for dice, 1001 for pick, 8193 for size. One carriage
  // return belongs to the line ending, so the second in a row is reported. Control characters are
  // refused even in comments. The literal with \x01 is split because the b after it would be read
  // as another hex digit.
  const Case cases[] = {
      {"jump 3",
       "unknown event 'jump'; events are tap, tap-at, back, key, type, wait, dice, pick,"
       " screenshot, dump-state"},
      {"Tap a", "unknown event 'Tap'"},
      {"tap#x", "tap takes one scene path"},
      {"tap", "tap takes one scene path"},
      {"tap Main Menu", "tap takes one scene path without spaces"},
      {"tap a//b", "tap path 'a//b' has an empty part"},
      {"tap /Canvas", "tap path '/Canvas' has an empty part"},
      {"tap Canvas/", "has an empty part"},
      {"tap /", "has an empty part"},
      {"tap-at 1", "tap-at takes two numbers"},
      {"tap-at 1 2 3", "tap-at takes two numbers"},
      {"tap-at -1 5", "tap-at takes pixel positions of 0 or more, not '-1'"},
      {"tap-at 5 1e999", "not '1e999'"},
      {"tap-at nan 0", "not 'nan'"},
      {"tap-at 0 inf", "not 'inf'"},
      {"tap-at 3x 0", "not '3x'"},
      {"tap-at 0x10 0", "not '0x10'"},
      {"wait", "wait takes one number of seconds"},
      {"wait 1 2", "wait takes one number of seconds"},
      {"wait -1", "wait takes seconds from 0 to 86400, not '-1'"},
      {"wait 86400.5", "not '86400.5'"},
      {"wait +1", "not '+1'"},
      {"dice 3", "dice takes two values"},
      {"dice 0 3", "dice values are whole numbers 1 to 6, not '0'"},
      {"dice 1 7", "not '7'"},
      {"dice 1.5 2", "not '1.5'"},
      {"pick", "pick takes one entry number"},
      {"pick 1001", "pick takes an entry number from 0 to 1000, not '1001'"},
      {"pick -1", "not '-1'"},
      {"pick 99999999999", "not '99999999999'"},
      {"screenshot", "screenshot takes one file name"},
      {"screenshot a.jpg", "screenshot takes a file name ending in .png, not 'a.jpg'"},
      {"screenshot .png", "ending in .png"},
      {"screenshot my shot.png", "screenshot takes one file name without spaces"},
      {"type#x", "type needs a blank after it"},
      {"type", "type needs the text to type"},
      {"type ", "type needs the text to type"},
      {"type a\tb", "type text may not contain tabs"},
      {"back now", "back takes no arguments"},
      {"key", "key takes one key, e.g. key space; keys are enter, space, tab, shift-tab,"},
      {"key tab tab", "key takes one key"},
      {"key Space", "unknown key 'Space'; keys are enter, space, tab"},
      {"key 3", "unknown key '3'"},
      {"key esc", "unknown key 'esc'"},
      {"dump-state all", "dump-state takes no arguments"},
      {"restart now", "restart takes no arguments"},
      {"size", "size takes WIDTHxHEIGHT in pixels, each 1 to 8192"},
      {"size 0x10", "not '0x10'"},
      {"size 10x8193", "not '10x8193'"},
      {"size 10", "not '10'"},
      {"size 10x", "not '10x'"},
      {"size 10 10", "size takes WIDTHxHEIGHT"},
      {"type caf\xE9", "is not valid UTF-8"},           // Latin-1
      {"type \xC0\xAF", "is not valid UTF-8"},          // overlong '/'
      {"type \xED\xA0\x80", "is not valid UTF-8"},      // a lone surrogate
      {"type \xF4\x90\x80\x80", "is not valid UTF-8"},  // past U+10FFFF
      {"type ab\xE2\x82", "is not valid UTF-8"},        // cut short
      {"tap a\x01"
       "b",
       "contains the control character U+0001"},
      {"type a\x7F", "contains the control character U+007F"},
      {"type a\xC2\x85", "contains the control character U+0085"},
      {"wait 1\r\r", "contains the control character U+000D"},
      {"# note\x1B", "contains the control character U+001B"},
      {std::string("tap a\0b", 7), "contains a NUL byte"},
      {std::string(200, 'q'), "unknown event '" + std::string(40, 'q') + "...'"},
  };
  // Good lines, a blank one and a comment first, so the line number has to be counted.
  const std::string lead = "wait 1\r\n\n# comment\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The bad line comes fourth, between good ones. The wait before it and the back after it would
    // show up as events if the parser kept what it had read or carried on.
    const ScriptParse parsed = ParseScript(lead + c.line + "\nback\n");
    EXPECT_TRUE(parsed.error.starts_with("line 4: ")) << parsed.error;
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
    EXPECT_TRUE(parsed.events.empty()) << "a bad script must not be half run";
  }
}

TEST(Script, StopsAtTheFirstBadLine) {
  const ScriptParse parsed = ParseScript("back\nwait x\njump\n");
  EXPECT_EQ(parsed.error, "line 2: wait takes seconds from 0 to 86400, not 'x'");
}

TEST(Script, EmptyTextHasNoEvents) {
  for (const char* text : {"", "\n\n", "# only a comment\n", "\xEF\xBB\xBF"}) {
    const ScriptParse parsed = ParseScript(text);
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.events.empty());
  }
}

// The process id in the folder name keeps test processes running at the same time from deleting
// each other's files.
class ScriptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vorandel_script_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion as well, so the files do not pile up.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::string& name, const std::string& content) {
    const std::filesystem::path file = dir_ / name;
    // Binary mode writes line endings and zero bytes as given. The unnamed stream closes at the
    // end of this statement, so the content is on disk before the caller loads the path.
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  std::filesystem::path dir_;
};

TEST_F(ScriptFile, LoadsAFile) {
  const ScriptParse parsed = LoadScript(Write("good.txt", "back\r\ntype Ana # Ana\r\n"));
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.events.size(), 2u);
  EXPECT_EQ(parsed.events[1].text, "Ana # Ana");
  // The CRLF after back must count as one line break, not two.
  EXPECT_EQ(parsed.events[1].line, 2);
}

TEST_F(ScriptFile, UnreadableFilesAreNamed) {
  const ScriptParse missing = LoadScript(dir_ / "missing.txt");
  EXPECT_NE(missing.error.find("cannot read script '"), std::string::npos) << missing.error;
  EXPECT_NE(missing.error.find("missing.txt'"), std::string::npos) << missing.error;

  const ScriptParse folder = LoadScript(dir_);
  EXPECT_NE(folder.error.find("is a folder"), std::string::npos) << folder.error;

  // A line break in a name must not split the message.
  const ScriptParse odd = LoadScript(dir_ / "two\nlines\x1b.txt");
  // The name holds a real newline and escape character; the message must show them as the visible
  // text \n and \x1B.
  EXPECT_NE(odd.error.find("two\\nlines\\x1B.txt'"), std::string::npos) << odd.error;
  EXPECT_EQ(odd.error.find('\n'), std::string::npos) << odd.error;
}

TEST_F(ScriptFile, RefusesFilesOverOneMiB) {
  // Exactly 1 MiB of comment lines is still a script; one byte more is not.
  std::string text;
  while (text.size() < 1024 * 1024) text += "# padding padding padding padding padding\n";
  // The loop overshoots, as 42-byte lines end at 1,048,614 bytes. Cutting to one byte under the
  // limit and adding a newline gives exactly 1,048,576, and the shortened last line still starts
  // with # and stays a comment.
  text.resize(1024 * 1024 - 1);
  text += '\n';
  EXPECT_EQ(LoadScript(Write("limit.txt", text)).error, "");

  // The extra # would be a valid comment by itself, so size is the one reason left to refuse the
  // file.
  const ScriptParse big = LoadScript(Write("big.txt", text + "#"));
  EXPECT_NE(big.error.find("big.txt' is larger than 1 MiB"), std::string::npos) << big.error;
  EXPECT_TRUE(big.events.empty());
}

TEST_F(ScriptFile, NulByteIsReportedWithItsLine) {
  constexpr char kText[] = "back\nwait 1\0\nback\n";
  const ScriptParse parsed = LoadScript(Write("nul.txt", std::string(kText, sizeof kText - 1)));
  EXPECT_EQ(parsed.error, "line 2: contains a NUL byte; a script must be a plain text file");
}

}  // namespace
}  // namespace vorandel
