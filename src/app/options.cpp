/*
 * Turns the command line into an Options value, or into one complaint saying what is wrong with
 * it, and holds the help text. Each argument is looked up in a table that tells whether the option
 * takes a value and which function parses and stores it. The names met so far are kept in a set,
 * which catches repeats and later feeds the rules on which options go together. Those rules run
 * once, after the last argument, because an option may stand before the one it needs. An empty
 * string means success; the first non-empty one ends the parsing and becomes the error.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <set>
#include <span>
#include <string_view>

#include "app/script.h"
#include "board/game_numbers.h"
#include "platform/log.h"

namespace vorandel {

namespace {

constexpr size_t kShownMax = 40;
// Bounds of each side in --size, both inclusive. SetSize builds its complaint from them, but
// UsageText has 100 and 8192 typed in, so a change here has to be made there as well.
constexpr int kMinSize = 100;
constexpr int kMaxSize = 8192;

std::string QuotedShort(std::string_view text) { return Quoted(text, kShownMax); }

// Plain decimal digits only: no sign, no spaces, no trailing junk, no overflow.
std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  // all_of holds for an empty range, so the digit test below would let empty text through.
  if (text.empty()) return std::nullopt;
  // Comparing with the characters themselves gives a plain no for bytes above 127, which are
  // negative where char is signed; std::isdigit has undefined behaviour for those.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  uint64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // With only digits left, what can still fail is overflow: 18446744073709551615 is the largest
  // value taken, and one more gives result_out_of_range. Leading zeros do no harm: 007 reads as 7.
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Both bounds are inclusive, and `low` must not be negative: cast to uint64_t it would become huge
// and no sensible value would reach it. The comparison is made in 64 bits before narrowing, so
// 4294967298 is refused instead of wrapping round to 2.
std::optional<int> ParseInRange(std::string_view text, int low, int high) {
  const auto value = ParseUnsigned(text);
  if (!value || *value < static_cast<uint64_t>(low) || *value > static_cast<uint64_t>(high)) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// Each stores one option's value and returns the complaint when the value is not acceptable.

std::string SetSeed(Options& o, std::string_view value) {
  o.seed = ParseUnsigned(value);
  // Tests whether a number was read, not the number itself, so seed 0 is accepted. SetColour
  // relies on the same thing for colour 0.
  if (!o.seed) {
    return "--seed takes a whole number from 0 to 18446744073709551615, not " + QuotedShort(value);
  }
  return {};
}

// Only an empty name is refused, as `--script=` gives; the file is not opened here, so a missing
// one goes unnoticed at this stage.
std::string SetScript(Options& o, std::string_view value) {
  if (value.empty()) return "--script needs a file name";
  o.script = std::filesystem::path(value);
  return {};
}

std::string SetScreenshot(Options& o, std::string_view value) {
  if (!EndsWithPng(value)) {
    return "--screenshot takes a file name ending in .png, not " + QuotedShort(value);
  }
  o.screenshot = std::filesystem::path(value);
  return {};
}

std::string SetSimulate(Options& o, std::string_view value) {
  // Starting at 1 means that a count of 0 is refused, so o.simulate, once set, holds at least one
  // game. SetMonkey does the same for events.
  o.simulate = ParseInRange(value, 1, INT_MAX);
  if (!o.simulate) {
    return "--simulate takes a number of games from 1 to " + std::to_string(INT_MAX) + ", not " +
           QuotedShort(value);
  }
  return {};
}

std::string SetMonkey(Options& o, std::string_view value) {
  o.monkey = ParseInRange(value, 1, INT_MAX);
  if (!o.monkey) {
    return "--monkey takes a number of events from 1 to " + std::to_string(INT_MAX) + ", not " +
           QuotedShort(value);
  }
  return {};
}

std::string SetMonkeyScript(Options& o, std::string_view value) {
  if (value.empty()) return "--monkey-script needs a file name";
  o.monkeyScript = std::filesystem::path(value);
  return {};
}

// The match is exact, so `CPU` is refused. CheckSimulatedSeats compares the stored text with "cpu"
// again, so a renamed mode must change in both places.
std::string SetMode(Options& o, std::string_view value) {
  if (value != "local" && value != "cpu") {
    return "--mode takes local or cpu, not " + QuotedShort(value);
  }
  o.mode = std::string(value);
  return {};
}

std::string SetPlayers(Options& o, std::string_view value) {
  // Parsed into a local because o.players is a plain number whose default must stand when the
  // option is absent. The range comes from constants while the complaint spells out 2, 3 or 4, so
  // the two have to change together.
  const auto players = ParseInRange(value, kMinPlayers, kSeats);
  if (!players) return "--players takes 2, 3 or 4, not " + QuotedShort(value);
  o.players = *players;
  return {};
}

std::string SetColour(Options& o, std::string_view value) {
  o.colour = ParseInRange(value, 0, 3);
  if (!o.colour) return "--colour takes a colour number 0-3, not " + QuotedShort(value);
  return {};
}

std::string SetSettingsDir(Options& o, std::string_view value) {
  if (value.empty()) return "--settings-dir needs a folder name";
  o.settingsDir = std::filesystem::path(value);
  return {};
}

std::string SetFont(Options& o, std::string_view value) {
  if (value.empty()) return "--font needs a file name";
  o.font = std::filesystem::path(value);
  return {};
}

// Splits at the first x of either case: 540x960 gives x = 3, then "540" and "960". In 540x960x2
// the second part is "960x2", which fails the digit test.
std::string SetSize(Options& o, std::string_view value) {
  const size_t x = value.find_first_of("xX");
  const auto width = x == std::string_view::npos
                         ? std::nullopt
                         : ParseInRange(value.substr(0, x), kMinSize, kMaxSize);
  // Height is tried only after a good width, so an empty height stands for every failure, and
  // *width below can be read without a test of its own. It also keeps x + 1 from being used when
  // there is no x, where npos + 1 would wrap to 0 and read the whole text as the height. Nothing
  // is stored until both sides are good.
  const auto height = width ? ParseInRange(value.substr(x + 1), kMinSize, kMaxSize) : std::nullopt;
  if (!height) {
    return "--size takes WIDTHxHEIGHT, each " + std::to_string(kMinSize) + " to " +
           std::to_string(kMaxSize) + " pixels (e.g. 540x960), not " + QuotedShort(value);
  }
  o.width = *width;
  o.height = *height;
  return {};
}

// Checks the names and their upper limit only. Whether there is one for each player waits for
// CheckSimulatedSeats, since --players may come later on the line.
std::string SetLevels(Options& o, std::string_view value) {
  const std::string complaint =
      "--levels takes easy, normal or hard for each seat, comma-separated, not ";
  o.levels.clear();
  for (size_t from = 0;;) {
    const size_t comma = value.find(',', from);
    // At the last name `comma` is npos, and the huge length is cut by substr to what remains. For
    // "hard,easy" the first pass takes 4 characters from 0, the second takes everything from 5. An
    // empty value or a trailing comma hands ParseLevel an empty name.
    const std::string_view name = value.substr(from, comma - from);
    const auto level = ParseLevel(name);
    // The size is tested before the push, so the list never grows past kSeats: one name too many
    // is refused even when it is a valid level.
    if (!level || o.levels.size() == kSeats) return complaint + QuotedShort(value);
    o.levels.push_back(*level);
    if (comma == std::string_view::npos) return {};
    from = comma + 1;
  }
}

// The two last fields go together: ReadOption tells a switch by its empty valueName and otherwise
// calls setValue without a null test, so an entry with a valueName must have a setter.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty: a switch that takes no value
  std::string (*setValue)(Options&, std::string_view value) = nullptr;  // null for a switch
};

// Names must be unique, as FindOption takes the first match; otherwise the order is free. The
// short form -h has no entry because ReadOption rewrites it to --help. A new option also needs its
// text in UsageText, and a rule below if it depends on another.
constexpr OptionSpec kOptionSpecs[] = {
    {"--help", ""},
    {"--headless", ""},
    {"--seed", "S", SetSeed},
    {"--script", "FILE", SetScript},
    {"--screenshot", "OUT.png", SetScreenshot},
    {"--dump-state", ""},
    {"--simulate", "N", SetSimulate},
    {"--mode", "MODE", SetMode},
    {"--players", "N", SetPlayers},
    {"--colour", "C", SetColour},
    {"--trace", ""},
    {"--scene", ""},
    {"--levels", "LIST", SetLevels},
    {"--settings-dir", "DIR", SetSettingsDir},
    {"--font", "FILE", SetFont},
    {"--size", "WxH", SetSize},
    {"--verbose", ""},
    {"--version", ""},
    {"--monkey", "N", SetMonkey},
    {"--monkey-script", "FILE", SetMonkeyScript},
};

// A name without a line here is accepted on the command line and then does nothing, so each new
// switch in kOptionSpecs needs one.
void ApplySwitch(Options& o, std::string_view name) {
  if (name == "--help") o.help = true;
  if (name == "--headless") o.headless = true;
  if (name == "--dump-state") o.dumpState = true;
  if (name == "--trace") o.trace = true;
  if (name == "--scene") o.scene = true;
  if (name == "--verbose") o.verbose = true;
  if (name == "--version") o.version = true;
}

// One option's need of another, or its refusal of it.
struct OptionRule {
  // kRefuses is broken when both options are given, so one row covers the pair whichever is named
  // first. kNeeds works one way: `option` without `other` breaks it, `other` alone does not.
  enum Relation { kRefuses, kNeeds };
  std::string_view option;  // the rule holds when this is given
  Relation relation;
  std::string_view other;
};

// Simulated games draw nothing and end with a summary: these would be ignored.
constexpr OptionRule kSimulationRules[] = {
    {"--simulate", OptionRule::kRefuses, "--script"},
    {"--simulate", OptionRule::kRefuses, "--screenshot"},
    {"--simulate", OptionRule::kRefuses, "--dump-state"},
    {"--simulate", OptionRule::kRefuses, "--font"},
    {"--simulate", OptionRule::kRefuses, "--size"},
};

// The order picks the complaint when several rules are broken. With `--monkey 10 --script f` and
// no --headless, the refusal of --script is told before any need of --headless. Names must match
// kOptionSpecs letter for letter: a misspelt `option` makes its rule silently idle, and a misspelt
// `other` makes a need impossible to meet.
constexpr OptionRule kOptionRules[] = {
    // The monkey makes its own events and checks; a script or a picture at the end has no place.
    {"--monkey", OptionRule::kRefuses, "--simulate"},
    {"--monkey", OptionRule::kRefuses, "--script"},
    {"--monkey", OptionRule::kRefuses, "--screenshot"},
    {"--monkey", OptionRule::kRefuses, "--dump-state"},
    {"--monkey-script", OptionRule::kNeeds, "--monkey"},
    // What only a run without a window does.
    {"--script", OptionRule::kNeeds, "--headless"},
    {"--screenshot", OptionRule::kNeeds, "--headless"},
    {"--dump-state", OptionRule::kNeeds, "--headless"},
    {"--monkey", OptionRule::kNeeds, "--headless"},
    // What sets the simulated games up.
    {"--trace", OptionRule::kNeeds, "--simulate"},
    {"--scene", OptionRule::kNeeds, "--simulate"},
    {"--mode", OptionRule::kNeeds, "--simulate"},
    {"--players", OptionRule::kNeeds, "--simulate"},
    {"--colour", OptionRule::kNeeds, "--simulate"},
    {"--levels", OptionRule::kNeeds, "--simulate"},
};

// The complaint about the first of `rules` that the options given break, or empty.
std::string FirstBroken(std::span<const OptionRule> rules,
                        const std::set<std::string_view>& given) {
  for (const OptionRule& rule : rules) {
    if (!given.count(rule.option)) continue;
    const bool withOther = given.count(rule.other) > 0;
    if (rule.relation == OptionRule::kRefuses && withOther)
      return std::string(rule.option) + " cannot be combined with " + std::string(rule.other);
    if (rule.relation == OptionRule::kNeeds && !withOther)
      return std::string(rule.option) + " needs " + std::string(rule.other);
  }
  return {};
}

// The seats of simulated games: the computer plays 2 or 4 of them, and the levels name one each.
std::string CheckSimulatedSeats(const Options& o, const std::set<std::string_view>& given) {
  // Uses the values in `o`, so a default counts like a given one: `--mode cpu` is tested against
  // the default number of players when --players is absent.
  if (o.mode == "cpu" && o.players == 3) return "--mode cpu plays 2 or 4 seats, not 3";
  // Asks `given`, since without --levels there is nothing to match. `--levels hard,easy --players
  // 3` gives "--levels names 2 levels for 3 seats".
  if (given.count("--levels") && static_cast<int>(o.levels.size()) != o.players)
    return "--levels names " + std::to_string(o.levels.size()) +
           (o.levels.size() == 1 ? " level" : " levels") + " for " + std::to_string(o.players) +
           " seats";
  return {};
}

// Options that only make sense together; checked once the whole line is read, and the first
// fault found is the one told. The rules look only at which options are given: --simulate,
// --monkey and --headless are set exactly when they are given.
std::string CheckCombinations(const Options& o, const std::set<std::string_view>& given) {
  // These come before kOptionRules so that `--simulate 5 --script f` is told that the two cannot
  // be combined. The later table would say that --script needs --headless, and adding that would
  // only lead to the next refusal.
  if (std::string broken = FirstBroken(kSimulationRules, given); !broken.empty()) return broken;
  // Without --simulate the seats are not looked at, so a stray --levels is told that it needs
  // --simulate instead of getting a complaint about its count.
  if (o.simulate) {
    if (std::string wrong = CheckSimulatedSeats(o, given); !wrong.empty()) return wrong;
  }
  return FirstBroken(kOptionRules, given);
}

// The complaint about an argument that does not start with --.
std::string NotAnOption(std::string_view arg) {
  // `-v` counts as a mistyped option; a lone `-`, an empty argument and a bare word such as
  // `game.txt` are called unexpected arguments.
  if (arg.starts_with("-") && arg.size() > 1) {
    return "unknown option " + QuotedShort(arg) + " (see --help)";
  }
  return "unexpected argument " + QuotedShort(arg) + " (options start with --; see --help)";
}

// Whole names only: an abbreviation such as `--sim` gives null. The pointer leads into the
// constant table and stays valid for the whole run.
const OptionSpec* FindOption(std::string_view name) {
  const auto spec = std::find_if(std::begin(kOptionSpecs), std::end(kOptionSpecs),
                                 [&](const OptionSpec& s) { return s.name == name; });
  return spec == std::end(kOptionSpecs) ? nullptr : spec;
}

// Reads the option at argv[i] into `o`, moving i on past a value given as the next argument;
// returns the complaint when the option or its value is not acceptable.
std::string ReadOption(int argc, const char* const* argv, int& i, Options& o,
                       std::set<std::string_view>& given) {
  std::string_view arg = argv[i];
  // Rewritten before anything else, so -h and --help count as the same option and giving both is a
  // repeat.
  if (arg == "-h") arg = "--help";
  if (!arg.starts_with("--")) return NotAnOption(arg);

  // The first = ends the name, so a value may hold more of them: `--font=a=b.ttf` gives "a=b.ttf".
  // With no = at all, substr to npos takes the whole argument as the name.
  const size_t eq = arg.find('=');
  const std::string_view name = arg.substr(0, eq);
  const OptionSpec* spec = FindOption(name);
  if (!spec) return "unknown option " + QuotedShort(name) + " (see --help)";
  // The set gets the table's own name, a view of a literal that outlives the parsing. A repeat is
  // an error even with the same value; neither the first nor the last one wins.
  if (!given.insert(spec->name).second) return std::string(name) + " is given more than once";

  if (spec->valueName.empty()) {
    // Looks for the = itself, so `--trace=` is refused too, though its value is empty.
    if (eq != std::string_view::npos) return std::string(name) + " takes no value";
    ApplySwitch(o, name);
    return {};
  }

  // An = settles the matter even with nothing after it: `--script=` passes an empty value to the
  // setter and does not reach for the next argument. Only a leading -- stops the next argument
  // from being taken, so `--seed -5` hands "-5" to SetSeed, which refuses it with its own message.
  std::string_view value;
  if (eq != std::string_view::npos) {
    value = arg.substr(eq + 1);
  } else if (i + 1 < argc && argv[i + 1] && !std::string_view(argv[i + 1]).starts_with("--")) {
    // A following option is not taken as the value: `--script --headless` is a
    // forgotten file name. A value that really starts with -- needs the = form.
    value = argv[++i];
  } else {
    return std::string(name) + " needs a value (" + std::string(name) + " " +
           std::string(spec->valueName) + ")";
  }
  return spec->setValue(o, value);
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult result;
  Options& o = result.options;
  std::set<std::string_view> given;
  // Returns fresh Options with the error, so the caller never sees settings from a line that was
  // only half read.
  const auto fail = [&](std::string error) { return ParseResult{Options{}, std::move(error)}; };

  // Starts after the program name and stops at a null entry as well as at argc. ReadOption moves
  // `i` onto a value it took from the next argument, and the ++i here then steps past it.
  for (int i = 1; i < argc && argv && argv[i]; ++i) {
    if (std::string error = ReadOption(argc, argv, i, o, given); !error.empty()) return fail(error);
  }

  // Asking for help or the version waives only the rules between options: `--help --script f`
  // passes where `--script f` alone fails. An unknown option or a bad value is still an error,
  // wherever --help stands.
  if (!o.help && !o.version) {
    if (std::string error = CheckCombinations(o, given); !error.empty()) return fail(error);
  }
  return result;
}

// The ranges, defaults and option names are typed out by hand and must be kept in step with the
// constants, setters and rules above.
std::string UsageText() {
  // A raw string, so the backslashes in the `type` entry print as written. The text starts right
  // after the parenthesis to avoid a blank first line, and it must not contain a closing
  // parenthesis followed directly by a double quote, which would end it.
  return R"(Usage: vorandel [options]

Play Vorandel, a pass-and-play board game for 2 to 4 players. With no options
the game opens in a window. Options are written --opt VALUE or --opt=VALUE.

Options:
  -h, --help             show this help and exit
      --headless         run without a window, drawing to an off-screen surface
      --seed S           seed the random numbers with S (0 to 2^64-1), so a run
                         can be repeated exactly
      --script FILE      play the events in FILE (needs --headless)
      --screenshot OUT.png
                         save a picture of the screen to OUT.png at the end of
                         the run (needs --headless)
      --dump-state       print the state of the game at the end of the run
                         (needs --headless)
      --simulate N       play N whole games without drawing and print a
                         summary; cannot be used with --script, --screenshot,
                         --dump-state, --font or --size
      --mode MODE        with --simulate: local (pass-and-play) or cpu
                         (against the computer); default local
      --players N        with --simulate: 2, 3 or 4 players; default 4
      --colour C         with --simulate: colour number 0-3 of the first seat
      --trace            with --simulate: print a trace of every game
      --scene            with --simulate: play the games through the whole
                         scene in virtual time, animations and all (slower;
                         the same games, line for line)
      --levels LIST      with --simulate: the computer plays every seat, each
                         at its level in LIST, one a seat in turn order:
                         easy, normal or hard, comma-separated (e.g.
                         hard,easy,easy,easy); the summary adds each seat's
                         share of wins
      --settings-dir DIR
                         keep settings.txt and the saved game in DIR
      --font FILE        draw text with the .ttf font FILE instead of the
                         default one
      --size WxH         window or off-screen surface size in pixels, each
                         100 to 8192 (e.g. 540x960)
      --verbose          also print the game's diagnostic lines on standard
                         error (errors are always printed)
      --version          show the program's version and exit
      --monkey N         play N random events on the game (needs --headless):
                         taps, keys, typing, resizes, waits and restarts,
                         checking the game after each; ends with a summary,
                         or on a failure writes a script that replays it and
                         exits 1
      --monkey-script FILE
                         write the monkey's events to FILE as they happen
                         (default: a file under $TMPDIR or /tmp, removed
                         when the run passes)

The window keeps settings.txt and the saved game (game.save) in
$XDG_CONFIG_HOME/vorandel, or ~/.config/vorandel, and at its first start moves
them there from ~/.local/share/Vorandel/vorandel, where earlier versions kept
them. Without --settings-dir, --headless and --simulate runs keep theirs in a
temporary folder of their own, removed when the run ends, and never touch the
player's.

A script is a text file with one event per line; '#' starts a comment:
  tap PATH               tap the centre of the named scene object; the path
                         goes from the scene root, e.g. Canvas/Main_Menu/Local;
                         a line fails when something else would take the tap
  tap-at X Y             tap the screen at pixel X, Y
  back                   press the back key
  key KEY                press a key: enter, space, tab, shift-tab, left,
                         right, up, down, 1, 2, backspace or escape (the back
                         key, pressed on a keyboard)
  type TEXT              type TEXT into the focused field; TEXT is the rest of
                         the line, so it may hold spaces and '#'; \\ is a
                         backslash and \xHH the byte HH
  wait SECONDS           let SECONDS of virtual time pass (0 to 86400)
  dice A B               the next throw of the dice shows A and B (1 to 6)
  pick N                 the next random pick of a computer seat is entry N
                         (0 to 1000)
  screenshot OUT.png     save a picture of the screen to OUT.png
  dump-state             print the state of the game
  size WxH               the screen becomes W x H pixels (1 to 8192 each)
  restart                close the game and open it again on the same
                         settings, as a player quitting and coming back
)";
}

}  // namespace vorandel
