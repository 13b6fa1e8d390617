#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vorandel {
namespace {

struct Case {
  const char* what;
  std::string bytes;
  size_t length;  // 0: not a character
  char32_t cp;
};

TEST(Utf8Test, DecodesCharactersAndRefusesWhatIsNotOne) {
  const Case cases[] = {
      {"ASCII", "A", 1, U'A'},
      {"two bytes", "\xc3\xb1", 2, U'\u00f1'},
      {"three bytes", "\xe7\x8e\x8b", 3, U'\u738b'},
      {"four bytes", "\xf0\x9f\x8e\xb2", 4, U'\U0001f3b2'},
      {"highest", "\xf4\x8f\xbf\xbf", 4, U'\U0010ffff'},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 0, 0},
      {"overlong slash", "\xc0\xaf", 0, 0},
      {"overlong three bytes", "\xe0\x80\xaf", 0, 0},
      {"surrogate", "\xed\xa0\x80", 0, 0},
      {"lone continuation", "\x80", 0, 0},
      {"cut short", "\xe7\x8e", 0, 0},
      {"broken continuation", "\xc3(", 0, 0},
  };
  for (const Case& c : cases) {
    char32_t cp = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, 0, cp), c.length) << c.what;
    if (c.length) {
      EXPECT_EQ(cp, c.cp) << c.what;
    }
  }
}

TEST(Utf8Test, CountsCodePointsOfValidTextOnly) {
  size_t length = 99;
  EXPECT_TRUE(Utf8Length("", length));
  EXPECT_EQ(length, 0u);
  EXPECT_TRUE(
      Utf8Length("Ma\xc3\xb1"
                 "ana \xf0\x9f\x8e\xb2",
                 length));
  EXPECT_EQ(length, 8u);
  EXPECT_FALSE(Utf8Length("ok\xff", length));
}

}  // namespace
}  // namespace vorandel
