/*
 * Checks decoding, code point counting and splitting into grapheme clusters on UTF-8 strings, with
 * offsets and sizes in bytes. The cluster cases are written as pieces that are joined into one
 * text, so the expected boundaries come from the pieces, and the four cluster functions are held
 * to the same list.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorandel {
namespace {

struct Case {
  const char* what;
  std::string bytes;
  size_t length;  // 0: not a character
  char32_t cp;
};

// A refusal is a length of 0, also for bytes that look well formed: an overlong slash spends two
// bytes on U+002F, which has a one-byte form.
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
  // Starts at a wrong value so that the empty text must write its 0.
  size_t length = 99;
  EXPECT_TRUE(Utf8Length("", length));
  EXPECT_EQ(length, 0u);
  // The literal is split because the a after \xb1 would be read as a third hex digit. Its 12 bytes
  // hold 8 code points: M, a, ñ, a, n, a, a space and the die.
  EXPECT_TRUE(
      Utf8Length("Ma\xc3\xb1"
                 "ana \xf0\x9f\x8e\xb2",
                 length));
  EXPECT_EQ(length, 8u);
  EXPECT_FALSE(Utf8Length("ok\xff", length));
}

// Each case is written as the clusters a player sees, in order.
TEST(Utf8Test, SplitsTextIntoTheCharactersAPlayerSees) {
  const struct {
    const char* what;
    std::vector<std::string> clusters;
  } cases[] = {
      {"ASCII", {"A", "n", "a", " ", "1"}},
      {"e and a combining acute", {"e\u0301", "x"}},
      {"several marks on one letter", {"a\u0308\u0323\u20d7", "b"}},
      {"a mark with nothing before it", {"\u0301", "a"}},
      {"flags: Spain, then Argentina", {"\U0001f1ea\U0001f1f8", "\U0001f1e6\U0001f1f7"}},
      {"a lone regional indicator after a pair", {"\U0001f1ea\U0001f1f8", "\U0001f1e6", "z"}},
      {"the England flag, a tag sequence",
       {"\U0001f3f4\U000e0067\U000e0062\U000e0065\U000e006e\U000e0067\U000e007f", "!"}},
      {"a skin tone", {"\U0001f44d\U0001f3fd", "\U0001f44d"}},
      {"a family joined by ZWJ",
       {"\U0001f468\u200d\U0001f469\u200d\U0001f467\u200d\U0001f466", "a"}},
      {"a ZWJ sequence with skin tones", {"\U0001f469\U0001f3fd\u200d\U0001f4bb", "\U0001f469"}},
      {"a variation selector", {"\u2764\ufe0f", "\u263a\ufe0e", "x"}},
      {"ZWJ between letters does not join them", {"a\u200d", "b"}},
      {"Hangul jamo: L V T, then L V", {"\u1112\u1161\u11ab", "\u1100\u1173"}},
      {"a syllable and a trailing jamo", {"\ud55c\u11ab", "\uae00"}},
      {"CR LF, then LF alone, then CR alone", {"\r\n", "\n", "\r", "a"}},
      {"a control stands alone", {"a", "\t", "\u0301"}},
      {"a broken byte stands alone", {"a", "\xff", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    std::vector<size_t> ends;
    // Notes the text's length in bytes after each piece: two flags of 8 bytes each give ends 8 and
    // 16.
    for (const std::string& cluster : c.clusters) ends.push_back((text += cluster).size());
    std::vector<size_t> found;
    // Each search starts at the boundary just found; the loop ends only because each boundary lies
    // past i.
    for (size_t i = 0; i < text.size();) found.push_back(i = NextGraphemeBoundary(text, i));
    EXPECT_EQ(found, ends);
    EXPECT_EQ(GraphemeCount(text), c.clusters.size());
    EXPECT_EQ(LastGraphemeStart(text), text.size() - c.clusters.back().size());
    // Cutting to 0 keeps nothing, and cutting to n ends where piece n ends.
    for (size_t n = 0; n <= c.clusters.size(); ++n)
      EXPECT_EQ(CutToGraphemes(text, n).size(), n ? ends[n - 1] : 0) << n << " clusters";
  }
  EXPECT_EQ(GraphemeCount(""), 0u);
  EXPECT_EQ(LastGraphemeStart(""), 0u);
  // A limit above the count keeps the whole text.
  EXPECT_EQ(CutToGraphemes("ab", 5), "ab");
}

}  // namespace
}  // namespace vorandel
