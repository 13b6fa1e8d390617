#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/log.h"

namespace vorandel {

namespace detail {

// The text of a log line, kept on the stack; what goes past its capacity is cut off.
class LineText {
 public:
  void Append(std::string_view part) {
    const size_t n = std::min(part.size(), text_.size() - size_);
    part.copy(text_.data() + size_, n);
    size_ += n;
  }
  void Append(int number) {
    const auto [end, error] =
        std::to_chars(text_.data() + size_, text_.data() + text_.size(), number);
    if (error == std::errc()) size_ = static_cast<size_t>(end - text_.data());
  }
  std::string_view View() const { return {text_.data(), size_}; }

 private:
  std::array<char, 96> text_;
  size_t size_ = 0;
};

}  // namespace detail

// Writes a short line of words and numbers to `log`, put together without the heap: the rules
// write some while they search for moves, on every throw.
template <class... Parts>
void WriteLogLine(Log& log, const Parts&... parts) {
  detail::LineText text;
  (text.Append(parts), ...);
  log.Write(text.View());
}

}  // namespace vorandel
