#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorandel {

// Numbers as text, the same way everywhere they are shown, logged or written into a picture.

// Up to six significant digits, no trailing zeros: 10 gives "10", 0.82125 gives "0.82125".
std::string FormatShort(double value);
// `decimals` digits after the point: FormatFixed(216.46, 1) gives "216.5". `trimmed` drops
// trailing zeros and a bare point, and turns "-0" into "0".
std::string FormatFixed(double value, int decimals, bool trimmed = false);

// A finite decimal number and nothing else: "-1.5", "2", ".5", "1e3"; not "+1", " 1", "0x1",
// "inf" or "1x". "-0" reads as 0.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace vorandel
