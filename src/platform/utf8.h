#pragma once

#include <cstddef>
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

}  // namespace vorandel
