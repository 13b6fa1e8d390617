/*
 * Compares number formatting and parsing against exact values: the formatters must give the listed
 * strings, and ParseDecimal must use up the whole text or return an empty optional.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

namespace vorandel {
namespace {

TEST(FormatTest, NumbersReadTheSameWhereverTheyAreShown) {
  EXPECT_EQ(FormatShort(10.0), "10");  // a reward of 10.0 is logged as "10"
  EXPECT_EQ(FormatShort(0.82125f), "0.82125");
  EXPECT_EQ(FormatShort(1.0 / 3), "0.333333");
  EXPECT_EQ(FormatFixed(216.46, 1), "216.5");
  EXPECT_EQ(FormatFixed(3, 1), "3.0");
  EXPECT_EQ(FormatFixed(2.5, 2, true), "2.5");
  EXPECT_EQ(FormatFixed(2.0, 2, true), "2");
  EXPECT_EQ(FormatFixed(-0.001, 2, true), "0");  // no "-0" in a picture
  EXPECT_EQ(FormatFixed(120, 0, true), "120");   // no point: nothing to trim
}

TEST(FormatTest, DecimalsReadOnlyWhenTheWholeTextIsAFiniteNumber) {
  // An empty {} as the second value marks a refused text; "1e400" has a valid form but is beyond
  // the range of a double.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"2", 2.0},       {"-1.5", -1.5}, {".5", 0.5}, {"5.", 5.0},   {"1e3", 1000.0},
      {"2.5E-1", 0.25}, {"-0", 0.0},    {"", {}},    {"-", {}},     {".", {}},
      {"+1", {}},       {" 1", {}},     {"1 ", {}},  {"0x1", {}},   {"1e", {}},
      {"1e+", {}},      {"inf", {}},    {"nan", {}}, {"1e400", {}}, {"1.2.3", {}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ParseDecimal(text), want) << text;
  // The table cannot tell -0.0 from 0.0, since the two compare equal, so the sign bit is checked
  // here.
  EXPECT_FALSE(std::signbit(*ParseDecimal("-0")));
}

}  // namespace
}  // namespace vorandel
