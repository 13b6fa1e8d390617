// The behaviour of the whole game pinned to a number: seeded simulated games through the real
// program, hashed event by event. A change anywhere that alters one event of one game (a rule,
// the order of two calls, a random draw taken at another moment) changes the hash.
//
// When a change of the rules is intended: run the two commands below with the new build, take
// the printed hashes from this test's failure message, put them in kRuns, and say in the
// commit which rule changed and why the games differ.
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

#include "program_runner.h"

namespace vorandel {
namespace {

// FNV-1a, 64 bits: enough to tell two runs apart, and the same on every machine.
uint64_t Fnv1a(const std::string& text, uint64_t hash = 0xcbf29ce484222325ull) {
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string Hex(uint64_t v) {
  std::ostringstream s;
  s << std::hex << std::setw(16) << std::setfill('0') << v;
  return s.str();
}

struct PinnedRun {
  const char* args;
  const char* summaryHash;  // the summary without its games-per-second line
  const char* traceHash;    // every trace line, in order
};

constexpr PinnedRun kRuns[] = {
    {"--simulate 200 --players 4 --seed 7 --trace", "55864ad2be4f41a5", "0024454003fdd912"},
    {"--simulate 100 --mode cpu --players 4 --seed 7 --trace", "4c373c743457a6dd",
     "251d8c9a25f2c625"},
};

using BehaviourSignatureTest = ProgramRunner;

TEST_F(BehaviourSignatureTest, SeededGamesPlayExactlyAsPinned) {
#ifdef VORANDEL_SANITIZED
  GTEST_SKIP() << "the optimised build pins the behaviour; here the same games take half a minute";
#endif
  for (const PinnedRun& run : kRuns) {
    const Outcome o = Vorandel(run.args);
    ASSERT_EQ(o.code, 0) << run.args << "\n" << o.err;
    std::istringstream lines(o.out);
    std::string line, summary;
    uint64_t trace = Fnv1a("");
    int events = 0;
    while (std::getline(lines, line)) {
      if (line.starts_with("{")) {
        trace = Fnv1a(line + "\n", trace);
        ++events;
      } else if (!line.starts_with("games per second")) {
        summary += line + "\n";
      }
    }
    EXPECT_GT(events, 1000) << run.args;
    EXPECT_EQ(Hex(Fnv1a(summary)), run.summaryHash) << run.args << "\n" << summary;
    EXPECT_EQ(Hex(trace), run.traceHash) << run.args;
  }
}

}  // namespace
}  // namespace vorandel
