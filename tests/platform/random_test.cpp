#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace vorandel {
namespace {

// Takes the generator by reference, so each call carries on its sequence instead of restarting it.
std::vector<int> Draws(Random& random, int count, int min = 0, int max = 1000000) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.Range(min, max));
  return draws;
}

TEST(RandomTest, SeedDecidesTheSequence) {
  Random a(42), b(42), c(43);
  const std::vector<int> first = Draws(a, 100);
  EXPECT_EQ(first, Draws(b, 100));
  EXPECT_NE(first, Draws(c, 100));
  a.Seed(42);
  EXPECT_EQ(Draws(a, 100), first);
}

// Saved games and scripted runs replay from a seed, so these numbers must never change with the
// compiler or standard library.
TEST(RandomTest, SequenceIsTheSameEverywhere) {
  Random random(20240611);
  EXPECT_EQ(Draws(random, 8, 1, 7), (std::vector<int>{6, 1, 6, 6, 3, 4, 5, 5}));
  EXPECT_EQ(random.Range(-1000000, 1000000), 561569);
  EXPECT_EQ(random.Range(INT_MIN, INT_MAX), -12945761);
  // Spans of one value, powers of two, small and large ones, each reduced its own short way.
  const struct {
    int min, max, drawn;
  } spans[] = {{0, 1, 0},
               {0, 2, 0},
               {0, 4, 0},
               {0, 3, 1},
               {10, 15, 12},
               {0, 16, 10},
               {0, 1 << 30, 998586867},
               {-8, 8, -3},
               {0, 17, 11},
               {0, 100, 68}};
  for (const auto& s : spans)
    EXPECT_EQ(random.Range(s.min, s.max), s.drawn) << s.min << ".." << s.max;
}

TEST(RandomTest, RangeStaysInBoundsAndReachesEveryValue) {
  Random random(7);
  const struct {
    int min, max;
  } ranges[] = {{1, 7}, {-3, 2}, {0, 2}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 4}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(std::to_string(r.min) + ".." + std::to_string(r.max));
    std::set<int> seen;
    // The widest range here holds six values, so 2000 draws reach each of them, and the fixed seed
    // makes the outcome repeat.
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(r.min, r.max);
      ASSERT_GE(value, r.min);
      ASSERT_LT(value, r.max);
      seen.insert(value);
    }
    // Widened before subtracting so that a range spanning more than INT_MAX would not overflow;
    // -3..2 gives 5.
    EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<long long>(r.max) - r.min));
  }
  for (int i = 0; i < 2000; ++i) ASSERT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, EmptyRangeGivesMinWithoutDrawing) {
  Random random(5), reference(5);
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(5, 2), 5);
  // The reference has drawn nothing yet, so equal sequences prove that both empty ranges used up
  // no draw.
  EXPECT_EQ(Draws(random, 10), Draws(reference, 10));
}

TEST(RandomTest, ScriptedValuesComeFirstPerChannelAndLeaveTheGeneratorAlone) {
  Random random(99), reference(99);
  random.Script("dice", 6);
  random.Script("dice", 2);
  random.Script("pick", 0);
  EXPECT_EQ(random.Pending("dice"), 2u);
  EXPECT_EQ(random.Pending("pick"), 1u);
  EXPECT_EQ(random.Pending("other"), 0u);

  EXPECT_EQ(random.Range(0, 100), reference.Range(0, 100));  // the default channel is not scripted
  EXPECT_EQ(random.Range(1, 7, "dice"), 6);
  EXPECT_EQ(random.Range(0, 100, "turn"), reference.Range(0, 100));
  EXPECT_EQ(random.Range(1, 7, "dice"), 2);
  EXPECT_EQ(random.Range(0, 4, "pick"), 0);
  EXPECT_EQ(random.Pending("dice"), 0u);
  EXPECT_EQ(random.Range(1, 7, "dice"), reference.Range(1, 7));
  // The reference has stepped three times, for the default channel, "turn" and the emptied "dice";
  // the scripted 6, 2 and 0 cost no draw.
  EXPECT_EQ(Draws(random, 50), Draws(reference, 50));

  random.Script("dice", 4);
  random.ClearScript();
  EXPECT_EQ(random.Pending("dice"), 0u);
  EXPECT_EQ(random.Range(1, 7, "dice"), reference.Range(1, 7));
}

TEST(RandomTest, ScriptedValueOutsideTheRangeIsLoggedAndDrawnInstead) {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  Random random(11), reference(11);
  random.SetLog(&log);
  // 7 is just outside, since the upper bound of 1..7 is excluded.
  random.Script("dice", 7);
  random.Script("dice", 3);

  EXPECT_EQ(random.Range(1, 7, "dice"), reference.Range(1, 7));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{
                             "scripted value 7 on channel dice is outside [1, 7); drawn instead"});
  EXPECT_EQ(random.Range(1, 7, "dice"), 3);  // the bad value is used up, not retried

  random.SetLog(nullptr);
  // Without a log, the bad value is still replaced by a draw, and the captured line count stays at
  // one.
  random.Script("dice", 0);
  EXPECT_EQ(random.Range(1, 7, "dice"), reference.Range(1, 7));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A state taken as text goes on with the same draws in another generator; text that is no
// state (cut short, or with more after it) leaves the generator as it was.
TEST(RandomTest, AStateTakenAsTextGoesOnWithTheSameDraws) {
  Random played(21);
  // Moves past the start, so the state must carry progress and not just the seed.
  for (int i = 0; i < 5; ++i) played.Range(1, 7);
  const std::string state = played.State();
  Random continued(99);
  ASSERT_TRUE(continued.SetState(state));
  for (int i = 0; i < 20; ++i) ASSERT_EQ(continued.Range(1, 7), played.Range(1, 7));

  Random untouched(5), reference(5);
  for (const std::string& bad : {state.substr(0, state.size() / 2), state + " 7", std::string("x")})
    EXPECT_FALSE(untouched.SetState(bad));
  EXPECT_EQ(untouched.Range(0, 1000000), reference.Range(0, 1000000));
}

// A generator's state as text whose 312 words are 0 but for `set` (word, value), with the
// position within them, as the text holds it, set to `next`.
std::string StateWith(std::vector<std::pair<size_t, uint64_t>> set, const std::string& next) {
  std::istringstream in(Random(1).State());
  std::vector<std::string> parts;
  for (std::string part; in >> part;) parts.push_back(part);
  for (size_t i = 0; i < std::mt19937_64::state_size; ++i) parts[i] = "0";
  for (const auto& [word, value] : set) parts[word] = std::to_string(value);
  if (parts.size() > std::mt19937_64::state_size) parts.back() = next;
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

// A state of nothing but 0 gives 0 for ever, and a draw would reject it for ever: it is refused
// like text that is no state. The low 31 bits of the first word play no part in what follows,
// so they do not make it a state either; any other bit does.
TEST(RandomTest, AStateThatGivesOnlyZerosIsRefused) {
  const struct {
    const char* what;
    std::vector<std::pair<size_t, uint64_t>> set;
    const char* next;
    bool taken;
  } cases[] = {
      {"all zero, a new round next", {}, "312", false},
      {"all zero, the first word next", {}, "0", false},
      {"all zero halfway through", {}, "200", false},
      {"the first word's unread low bits", {{0, 0x7fffffff}}, "0", false},
      {"the first word's high bit", {{0, uint64_t{1} << 63}}, "312", true},
      {"one bit in the last word", {{311, 1}}, "0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Random random(5), reference(5);
    const bool taken = random.SetState(StateWith(c.set, c.next));
    EXPECT_EQ(taken, c.taken);
    if (!taken) {
      EXPECT_EQ(random.Range(0, 1000000), reference.Range(0, 1000000));
    }
  }
}

// A sound state that is nearly all 0 gives 0 many times in a row before its values spread: a
// draw stops rejecting after a few, says once that the state is broken and gives a value in
// range, and the draws after go on from the generator.
TEST(RandomTest, ADrawRejectsOnlySoManyValuesInARow) {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  Random random(1);
  random.SetLog(&log);
  ASSERT_TRUE(random.SetState(StateWith({{39, 1}}, "0")));  // 39 draws of 0 first
  for (int i = 0; i < 3; ++i) {
    const int value = random.Range(1, 7);
    EXPECT_GE(value, 1);
    EXPECT_LT(value, 7);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("its state is broken"), std::string::npos) << log.Lines()[0];
}

}  // namespace
}  // namespace vorandel
