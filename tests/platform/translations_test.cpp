/*
 * Parses small tables of paired 'en:' and 'es:' lines, then checks what a text turns into and
 * which message a faulty table returns.
 */
#include "platform/translations.h"

#include <gtest/gtest.h>

namespace vorandel {
namespace {

TEST(TranslationsTest, TextsAndTheirShapesWithNumbersAreTranslated) {
  Translations t;
  // An empty result means the table was read. Blank lines, a comment, a CRLF ending and a missing
  // last newline must all pass.
  ASSERT_EQ(t.Parse("# a comment\n\nen: Play\nes: Jugar\r\nen: {} coins\nes: {} monedas\n"
                    "en: {} of {} won ({}%)\nes: {} de {} ganadas ({}%)\nen: Two\\nlines\n"
                    "es: Dos\\nlíneas"),
            "");
  // Each {} takes a number and hands it on in order, so 3, 4 and 75.0 reappear unchanged.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Play", "Jugar"},
      {"250 coins", "250 monedas"},
      {"3 of 4 won (75.0%)", "3 de 4 ganadas (75.0%)"},
      {"Two\nlines", "Dos\nlíneas"},
      {"Play on", "Play on"},  // not in the table: as it is
      {"coins", "coins"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(t.Of(c.text), c.shown) << c.text;
  EXPECT_TRUE(t.Has("7 coins"));
  EXPECT_FALSE(t.Has("Stay"));
}

TEST(TranslationsTest, ATableThatDoesNotReadSaysWhere) {
  const struct {
    const char* table;
    const char* problem;
  } cases[] = {
      {"en: Play\nes: Jugar\nPlay on\n", "line 3: not 'language: text'"},
      {"en: Play\n", "the last text has no translation"},
      {": Play\nes: Jugar\n", "line 1: not 'language: text'"},
      {"en: Play\nes: Jugar\nen: Play\nes: Juega\n", "line 4: a second translation of 'Play'"},
  };
  for (const auto& c : cases) {
    Translations t;
    EXPECT_EQ(t.Parse(c.table), c.problem) << c.table;
  }
}

}  // namespace
}  // namespace vorandel
