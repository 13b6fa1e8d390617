/*
 * Pins what ParseOptions accepts, what it refuses and how it words the refusal, and checks the
 * usage text. The two big tests run tables of command lines through Parse, which adds the program
 * name and calls the parser. A good line must give the default Options plus the changes its case
 * makes; a bad one must give a one-line error holding the expected words, and untouched defaults.
 * The cases share no state, so their order does not matter and a new one is just another row.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vorandel {
namespace {

// The pointers in argv point into the strings of `args`, which outlive the call. No null pointer
// closes the list, so the parser has to stop at argc and not look for an end mark.
ParseResult Parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"vorandel"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Serves only to name the failing case in the test's output; an empty command line gives an empty
// text.
std::string Joined(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += " " + a;
  return out;
}

TEST(Options, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    // Applied to a fresh Options, so a field the case does not set is expected to keep its
    // default. That is how "--mode=local" with no change to mode also pins local as the default.
    std::function<void(Options&)> expect;  // changes from the defaults
  };
  const Case cases[] = {
      {{}, [](Options&) {}},
      {{"--help"}, [](Options& o) { o.help = true; }},
      {{"-h"}, [](Options& o) { o.help = true; }},
      // Help is shown even when the rest would not go together.
      {{"--script", "s.txt", "--help"}, [](Options& o) { o.help = true, o.script = "s.txt"; }},
      {{"--version"}, [](Options& o) { o.version = true; }},
      {{"--trace", "--version"}, [](Options& o) { o.trace = true, o.version = true; }},
      {{"--headless", "--script", "s.txt", "--screenshot", "out.PNG", "--dump-state", "--seed",
        "18446744073709551615", "--size", "1280x720", "--settings-dir", "cfg", "--font", "f.ttf"},
       [](Options& o) {
         // The upper-case ending of "out.PNG" is deliberate: the check for .png must not depend on
         // case.
         o.headless = true, o.script = "s.txt", o.screenshot = "out.PNG", o.dumpState = true;
         // This seed is 2^64 - 1, the largest that fits; the bad command lines hold the next
         // number, 18446744073709551616, which must be refused.
         o.seed = 18446744073709551615u, o.width = 1280, o.height = 720;
         o.settingsDir = "cfg", o.font = "f.ttf";
       }},
      {{"--seed=0", "--headless", "--script=a=b.txt", "--size=100X8192"},
       [](Options& o) {
         // Only the first = parts the option from its value, so "--script=a=b.txt" names the file
         // "a=b.txt". The size shows that a capital X works and that both limits, 100 and 8192,
         // are themselves allowed.
         o.seed = 0, o.headless = true, o.script = "a=b.txt", o.width = 100, o.height = 8192;
       }},
      // The = form is how a value that starts with -- is given.
      {{"--headless", "--script=--odd.txt"},
       [](Options& o) { o.headless = true, o.script = "--odd.txt"; }},
      {{"--simulate", "10", "--mode", "cpu", "--players", "2", "--colour", "3", "--trace"},
       [](Options& o) {
         o.simulate = 10, o.mode = "cpu", o.players = 2, o.colour = 3, o.trace = true;
       }},
      {{"--simulate=1", "--players=3", "--colour=0", "--mode=local"},
       [](Options& o) { o.simulate = 1, o.players = 3, o.colour = 0; }},
      {{"--simulate", "2147483647", "--headless", "--seed", "3", "--settings-dir", "cfg"},
       [](Options& o) {
         // 2147483647 is the largest int, and so the largest number of games. The case also shows
         // that --headless, --seed and --settings-dir may go with a simulation, unlike --size or
         // --font.
         o.simulate = 2147483647, o.headless = true, o.seed = 3, o.settingsDir = "cfg";
       }},
      {{"--verbose", "--simulate=5"}, [](Options& o) { o.verbose = true, o.simulate = 5; }},
      {{"--headless", "--monkey", "200000", "--seed=4", "--monkey-script", "m.txt"},
       [](Options& o) {
         o.headless = true, o.monkey = 200000, o.seed = 4, o.monkeyScript = "m.txt";
       }},
      {{"--simulate", "5", "--levels", "hard,easy,normal,easy"},
       [](Options& o) {
         o.simulate = 5;
         // One level for each seat, in the order given, and a level may come twice. Without
         // --players there are four seats, so four names are needed; the next case has two players
         // and two names.
         o.levels = {ComputerLevel::Hard, ComputerLevel::Easy, ComputerLevel::Normal,
                     ComputerLevel::Easy};
       }},
      {{"--simulate=5", "--mode=cpu", "--players=2", "--levels=normal,hard"},
       [](Options& o) {
         o.simulate = 5, o.mode = "cpu", o.players = 2;
         o.levels = {ComputerLevel::Normal, ComputerLevel::Hard};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ParseResult result = Parse(c.args);
    EXPECT_EQ(result.error, "");
    Options expected;
    c.expect(expected);
    // The whole struct is compared, so an option that also changes some other field fails here.
    // The failure does not say which field differs; the trace above names the command line.
    EXPECT_TRUE(result.options == expected);
  }
}

TEST(Options, BadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, so a case pins only the words that matter to it. Several hold just
    // the end, such as "not '800x'", which shows that the refused value is quoted back.
    std::string fragment;
  };
  // Many cases stand just outside a limit: 0 and 2147483648 games, 1 and 5 players, colour 4,
  // sizes 99 and 8193. Numbers are digits only, so "+5" and " 5" are refused as well as "12x". In
  // "--script --dump-state" the second word begins with -- and is not taken as the file name, so
  // the value counts as missing.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--color", "1"}, "unknown option '--color'"},
      {{"game.txt"}, "unexpected argument 'game.txt'"},
      {{"--headless", "--script", "a.txt", "b.txt"}, "unexpected argument 'b.txt'"},
      {{"--seed"}, "--seed needs a value (--seed S)"},
      {{"--headless", "--script", "--dump-state"}, "--script needs a value"},
      {{"--seed", "12x"}, "--seed takes a whole number from 0 to 18446744073709551615, not '12x'"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--seed", "+5"}, "--seed takes a whole number"},
      {{"--seed", " 5"}, "--seed takes a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--seed="}, "--seed takes a whole number from 0 to 18446744073709551615, not ''"},
      {{"--simulate", "0"}, "--simulate takes a number of games from 1 to 2147483647, not '0'"},
      {{"--simulate", "2147483648"}, "--simulate takes a number of games"},
      {{"--simulate", "3", "--players", "5"}, "--players takes 2, 3 or 4, not '5'"},
      {{"--simulate", "3", "--players", "1"}, "--players takes 2, 3 or 4, not '1'"},
      {{"--simulate", "3", "--colour", "4"}, "--colour takes a colour number 0-3, not '4'"},
      {{"--simulate", "3", "--colour", "red"}, "--colour takes a colour number 0-3, not 'red'"},
      {{"--simulate", "3", "--mode", "online"}, "--mode takes local or cpu, not 'online'"},
      {{"--size", "99x200"}, "--size takes WIDTHxHEIGHT, each 100 to 8192 pixels"},
      {{"--size", "8193x200"}, "not '8193x200'"},
      {{"--size", "800x"}, "not '800x'"},
      {{"--size", "800x600x1"}, "not '800x600x1'"},
      {{"--size", "800*600"}, "not '800*600'"},
      {{"--size", "-800x600"}, "not '-800x600'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--version=1"}, "--version takes no value"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"--seed=1", "--seed", "2"}, "--seed is given more than once"},
      {{"--headless", "--script="}, "--script needs a file name"},
      {{"--font="}, "--font needs a file name"},
      {{"--settings-dir="}, "--settings-dir needs a folder name"},
      {{"--headless", "--screenshot", "a.jpg"},
       "--screenshot takes a file name ending in .png, not 'a.jpg'"},
      {{"--headless", "--screenshot", ".png"}, "ending in .png"},
      {{"--script", "s.txt"}, "--script needs --headless"},
      {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
      {{"--dump-state"}, "--dump-state needs --headless"},
      {{"--trace"}, "--trace needs --simulate"},
      {{"--mode", "cpu"}, "--mode needs --simulate"},
      {{"--players", "4"}, "--players needs --simulate"},  // even at its default value
      {{"--colour", "1"}, "--colour needs --simulate"},
      {{"--levels", "easy,easy,easy,easy"}, "--levels needs --simulate"},
      {{"--simulate", "3", "--levels", "hard,easy"}, "--levels names 2 levels for 4 seats"},
      {{"--simulate", "3", "--levels", "hard"}, "--levels names 1 level for 4 seats"},
      {{"--simulate", "3", "--players", "2", "--levels", "hard,easy,easy"},
       "--levels names 3 levels for 2 seats"},
      {{"--simulate", "3", "--levels", "hard,easy,,easy"},
       "--levels takes easy, normal or hard for each seat, comma-separated, not "
       "'hard,easy,,easy'"},
      {{"--simulate", "3", "--levels", "Hard,easy,easy,easy"}, "not 'Hard,easy,easy,easy'"},
      {{"--simulate", "3", "--levels", "hard,easy,easy,easy,"}, "not 'hard,easy,easy,easy,'"},
      {{"--simulate", "3", "--levels", "easy,easy,easy,easy,easy"}, "--levels takes easy"},
      {{"--simulate", "3", "--levels="}, "--levels takes easy, normal or hard"},
      {{"--simulate", "3", "--headless", "--script", "s.txt"},
       "--simulate cannot be combined with --script"},
      {{"--simulate", "3", "--headless", "--screenshot", "a.png"},
       "--simulate cannot be combined with --screenshot"},
      {{"--monkey", "5"}, "--monkey needs --headless"},
      {{"--headless", "--monkey", "0"}, "--monkey takes a number of events from 1 to"},
      {{"--headless", "--monkey", "5", "--simulate", "3"},
       "--monkey cannot be combined with --simulate"},
      {{"--headless", "--monkey", "5", "--script", "s.txt"},
       "--monkey cannot be combined with --script"},
      {{"--headless", "--monkey", "5", "--dump-state"},
       "--monkey cannot be combined with --dump-state"},
      {{"--headless", "--monkey-script", "m.txt"}, "--monkey-script needs --monkey"},
      // Options a simulation would ignore.
      {{"--simulate", "3", "--headless", "--dump-state"},
       "--simulate cannot be combined with --dump-state"},
      {{"--simulate", "3", "--font", "f.ttf"}, "--simulate cannot be combined with --font"},
      {{"--simulate", "3", "--size", "800x600"}, "--simulate cannot be combined with --size"},
      // A value holding a newline must not break the message over two lines.
      {{"--simulate", "3", "--mode", "a\nb"}, "not 'a\\nb'"},
      {{"--simulate", "3", "--mode", std::string(200, 'z')},
       "not '" + std::string(40, 'z') + "...'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ParseResult result = Parse(c.args);
    // A bad command line that is accepted fails here too: its error is empty and cannot hold the
    // fragment.
    EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
    // Checked for each case, though it is the value "a\nb" that puts it to the test: the message
    // must show the newline as a backslash and an n. In the same way a value of 200 letters is cut
    // to 40 and three dots.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    // Options read before the mistake must not leak out. In "--headless --script a.txt b.txt" the
    // first two options are good, yet the result has to equal a fresh Options.
    EXPECT_TRUE(result.options == Options{}) << "a bad command line leaves only defaults";
  }
}

TEST(Options, ToleratesEmptyArgv) {
  // With argc 0 there is not even a program name, and argv is null, so the parser may not touch
  // argv[0]. The second call is the plain start without options, its argc not counting the closing
  // null.
  EXPECT_EQ(ParseOptions(0, nullptr).error, "");
  const char* argv[] = {"vorandel", nullptr};
  EXPECT_EQ(ParseOptions(1, argv).error, "");
}

TEST(Options, UsageTextCoversEveryOptionAndEvent) {
  const std::string usage = UsageText();
  EXPECT_TRUE(usage.starts_with("Usage: vorandel [options]\n"));
  // The list is kept by hand and does not come from the parser, so a new option or script event is
  // looked for only once its word is added here. The words are matched exactly, with the names of
  // their values.
  for (const char* word : {"--help",
                           "--headless",
                           "--seed S",
                           "--script FILE",
                           "--screenshot OUT.png",
                           "--dump-state",
                           "--simulate N",
                           "--mode MODE",
                           "--players N",
                           "--colour C",
                           "--trace",
                           "--settings-dir DIR",
                           "--font FILE",
                           "--size WxH",
                           "--verbose",
                           "--version",
                           "--monkey N",
                           "--monkey-script FILE",
                           "settings.txt",
                           "colour number 0-3",
                           "one event per line; '#' starts a comment:",
                           "tap PATH",
                           "Canvas/Main_Menu/Local",
                           "tap-at X Y",
                           "back",
                           "type TEXT",
                           "wait SECONDS",
                           "dice A B",
                           "pick N",
                           "screenshot OUT.png",
                           "dump-state",
                           "size WxH",
                           "restart"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    // getline has already taken off the newline, so a line of 79 characters passes and one of 80
    // fails, which keeps the text within a terminal 80 columns wide.
    EXPECT_LT(line.size(), 80u) << line;
  }
}

}  // namespace
}  // namespace vorandel
