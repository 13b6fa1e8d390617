#include "platform/format.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorandel
