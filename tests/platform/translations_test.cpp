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
      // A line lost or doubled, which would pair every later text with the wrong one.
      {"en: Play\nes: Jugar\nen: Quit\nen: Later\nes: Luego\n",
       "line 4: 'en:' where 'es:' was due"},
      {"en: Play\nen: Jugar\n", "line 2: a translation in 'en', the text's own language"},
      // Each number has its place, and only those: a "{}" more would show as it is, one less
      // would drop a number.
      {"en: {} coins\nes: {} {} monedas\n",
       "line 2: the translation of '{} coins' has 2 '{}' where the text has 1"},
      {"en: {} of {} won\nes: {} ganadas\n",
       "line 2: the translation of '{} of {} won' has 1 '{}' where the text has 2"},
      {"en: 1 coin\nes: {} moneda\n",
       "line 2: the translation of '1 coin' has 1 '{}' where the text has 0"},
      {"name: Español\nen: Play\nes: Jugar\nname: Castellano\n", "line 4: a second name"},
      {"name:  \nen: Play\nes: Jugar\n", "line 1: an empty name"},
      {"# only a comment\n\n", "it holds no texts"},
      {"", "it holds no texts"},
  };
  for (const auto& c : cases) {
    Translations t;
    EXPECT_EQ(t.Parse(c.table), c.problem) << c.table;
  }
}

// The name line gives the language's own name, anywhere between the pairs; a table of the texts'
// own language names only itself.
TEST(TranslationsTest, ATableNamesItsLanguage) {
  Translations t;
  ASSERT_EQ(t.Parse("en: Play\nes: Jugar\nname: Español\nen: Quit\nes: Salir\n"), "");
  EXPECT_EQ(t.Name(), "Español");
  EXPECT_EQ(t.TextLanguage(), "en");
  EXPECT_EQ(t.Language(), "es");
  EXPECT_EQ(t.Of("Quit"), "Salir");
  EXPECT_EQ(t.Of("Español"), "Español") << "the name is no text of the game";
  ASSERT_EQ(t.Parse("# the game's own\nname: English\n"), "");
  EXPECT_EQ(t.Name(), "English");
  EXPECT_TRUE(t.Empty());
  EXPECT_EQ(t.Language(), "");
}

// A table that does not read whole is not used at all, not even its pairs before the bad line,
// nor what an earlier table held.
TEST(TranslationsTest, ATableThatDoesNotReadWholeIsNotUsed) {
  Translations t;
  ASSERT_EQ(t.Parse("en: Quit\nes: Salir\n"), "");
  EXPECT_NE(t.Parse("en: Play\nes: Jugar\nen: {} coins\nes: {} {} monedas\n"), "");
  EXPECT_TRUE(t.Empty());
  for (const char* text : {"Play", "Quit", "3 coins"}) EXPECT_EQ(t.Of(text), text);
  EXPECT_FALSE(t.Has("Play"));
}

}  // namespace
}  // namespace vorandel
