#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rules/computer_levels.h"

namespace vorandel {

// What the command line asked for. Defaults are what a plain `vorandel` does: open a window.
struct Options {
  bool help = false;                                // --help, -h
  bool version = false;                             // --version
  bool headless = false;                            // --headless
  std::optional<uint64_t> seed;                     // --seed S
  std::optional<std::filesystem::path> script;      // --script FILE
  std::optional<std::filesystem::path> screenshot;  // --screenshot OUT.png
  bool dumpState = false;                           // --dump-state
  std::optional<int> simulate;                      // --simulate N, N >= 1
  std::string mode = "local";                       // --mode local|cpu
  int players = 4;                                  // --players 2|3|4
  std::optional<int> colour;                        // --colour C, 0-3, of the first seat
  bool trace = false;                               // --trace
  bool scene = false;                 // --scene: simulated games played through the whole scene
  std::vector<ComputerLevel> levels;  // --levels L,L,...: one a seat
  std::optional<std::filesystem::path> settingsDir;  // --settings-dir DIR, holds settings.txt
  std::optional<std::filesystem::path> font;         // --font FILE, a .ttf instead of the default
  int width = 0, height = 0;                         // --size WxH, 0 = default
  bool verbose = false;                              // --verbose: diagnostic lines too

  std::optional<int> monkey;                          // --monkey N, N >= 1 random events
  std::optional<std::filesystem::path> monkeyScript;  // --monkey-script FILE

  friend bool operator==(const Options&, const Options&) = default;
};

// A non-empty error means the command line was bad; `options` is then all defaults.
struct ParseResult {
  Options options;
  std::string error;  // one line, names the option and what it takes
};

// argv[0] is the program name and is skipped. Options are `--opt value` or `--opt=value`.
// With --help or --version the rules about which options go together are not checked, so
// `vorandel --script x --help` still shows the help.
ParseResult ParseOptions(int argc, const char* const* argv);

// The --help text, lines under 80 columns, ending in a newline.
std::string UsageText();

}  // namespace vorandel
