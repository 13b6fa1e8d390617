// The command line: the input's bytes split at each NUL or line break are the arguments after
// the program's name. Any arguments are taken or refused in one line, and what is taken keeps
// every value in its range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"vorandel"};
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  if (!arg.empty()) args.push_back(arg);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);  // as a real argv ends

  const vorandel::ParseResult r =
      vorandel::ParseOptions(static_cast<int>(args.size()), argv.data());
  if (!r.error.empty()) {
    if (r.error.find('\n') != std::string::npos) fuzz::Fail("an error is more than one line");
    if (!(r.options == vorandel::Options{})) fuzz::Fail("a refused command line left options set");
    return 0;
  }
  const vorandel::Options& o = r.options;
  if (o.players < 2 || o.players > 4) fuzz::Fail("players out of range");
  if (o.colour && (*o.colour < 0 || *o.colour > 3)) fuzz::Fail("colour out of range");
  if (o.simulate && *o.simulate < 1) fuzz::Fail("simulate below 1");
  if (o.mode != "local" && o.mode != "cpu") fuzz::Fail("an unknown mode");
  if (o.levels.size() > 4) fuzz::Fail("more levels than seats");
  if ((o.width == 0) != (o.height == 0)) fuzz::Fail("a size with one side");
  if (o.width != 0 && (o.width < 100 || o.width > 8192 || o.height < 100 || o.height > 8192))
    fuzz::Fail("a size out of range");
  if (o.script && o.script->empty()) fuzz::Fail("an empty script name");
  // As with --help, which options go together is not asked when only the version is shown.
  const bool checked = !o.help && !o.version;
  if (checked && (o.script || o.screenshot || o.dumpState || o.monkey) && !o.headless)
    fuzz::Fail("a headless-only option without --headless");
  if (checked && o.monkeyScript && !o.monkey) fuzz::Fail("a monkey's script without the monkey");
  // --help at the end still shows the help, with everything before it read the same.
  if (!o.help) {
    std::vector<const char*> withHelp(argv.begin(), argv.end() - 1);
    withHelp.push_back("--help");
    withHelp.push_back(nullptr);
    vorandel::ParseResult help =
        vorandel::ParseOptions(static_cast<int>(withHelp.size() - 1), withHelp.data());
    if (!help.error.empty() || !help.options.help) fuzz::Fail("--help at the end was refused");
    help.options.help = false;
    if (!(help.options == o)) fuzz::Fail("--help at the end changed the other options");
  }
  return 0;
}
