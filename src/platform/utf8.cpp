/*
 * Strict UTF-8 decoding of one code point at a time, and a count that steps through the text by
 * the length each decode returns.
 */
#include "platform/utf8.h"

namespace vorandel {

size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t n = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xe  ? 3
                   : (lead >> 3) == 0x1e ? 4
                                         : 0;
  // Needs i < text.size(). A stray continuation byte gives n == 0, and a sequence cut off by the
  // end stops here, before the loop reads past it.
  if (n == 0 || i + n > text.size()) return 0;
  cp = n == 1 ? lead : n == 2 ? (lead & 0x1f) : n == 3 ? (lead & 0x0f) : (lead & 0x07);
  for (size_t k = 1; k < n; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3f);
  }
  // The least value each length may carry: C0 80 decodes to 0, below 0x80, so it is refused as
  // overlong.
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return n;
}

bool Utf8Length(std::string_view text, size_t& length) {
  length = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    const size_t n = DecodeUtf8(text, i, cp);
    if (n == 0) return false;
    i += n;
    ++length;
  }
  return true;
}

}  // namespace vorandel
