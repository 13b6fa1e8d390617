#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorandel {

// UTF-8 as the game reads it from players and scripts: overlong forms, UTF-16 surrogates and
// values past U+10FFFF are not characters.

// Decodes the code point starting at byte `i` of `text` into `cp`; returns its length in bytes,
// or 0 when the bytes there are not valid UTF-8.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp);

// Counts code points; false when `text` is not valid UTF-8.
bool Utf8Length(std::string_view text, size_t& length);

// C0 and C1 control characters and DEL: nothing a player types into a name.
constexpr bool IsControlCharacter(char32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp < 0xa0); }

// What a text field takes of `text` typed: every character but the control characters; a byte
// that is not UTF-8 is left out alone, and what follows it kept.
std::string TypeableText(std::string_view text);

// Grapheme clusters: what a player sees as one character, such as "e" with a combining accent,
// a flag (two regional indicators), an emoji with a skin tone or a family joined by ZWJ, a
// Hangul syllable typed as jamo, or CR LF. The extended clusters of Unicode's text segmentation,
// without prepended marks. A byte that is not UTF-8 is a cluster of its own.

// The byte index of the first cluster boundary after byte `i` (text.size() at the end).
size_t NextGraphemeBoundary(std::string_view text, size_t i);
// The byte index where the last cluster starts (0 for empty text).
size_t LastGraphemeStart(std::string_view text);
size_t GraphemeCount(std::string_view text);
// The longest start of `text` that holds at most `count` whole clusters.
std::string_view CutToGraphemes(std::string_view text, size_t count);

// Code points that draw nothing and only shape what they join: ZWJ and ZWNJ, variation
// selectors and tags.
bool IsInvisibleJoiner(char32_t cp);

}  // namespace vorandel
