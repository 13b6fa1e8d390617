/*
 * Reads a table of text pairs into one map and looks up game texts in it. Parse fills the map; Of
 * tries the text with its context, then the text alone, then its shape with the numbers taken out,
 * and puts the numbers back into the translation found. A text without a match comes back
 * unchanged.
 */
#include "platform/translations.h"

#include <vector>

namespace vorandel {

namespace {

constexpr std::string_view kHole = "{}";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "\n" written in the table is a line break.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The text with each number replaced by "{}", and the numbers in order.
std::string Shape(std::string_view text, std::vector<std::string_view>& numbers) {
  std::string shape;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      shape += text[i++];
      continue;
    }
    const size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // A point belongs to the number only when a digit follows: "1.5" is one number, while "1.2.3"
    // gives the shape "{}.{}" with "1.2" and "3".
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
      ++i;
      while (i < text.size() && IsDigit(text[i])) ++i;
    }
    // The numbers are views into the caller's text, which must outlive them.
    numbers.push_back(text.substr(from, i - from));
    shape += kHole;
  }
  return shape;
}

}  // namespace

std::string Translations::Parse(std::string_view table) {
  // A new table replaces the old one. After an error, the pairs read before it stay in the map.
  exact_.clear();
  std::string from;
  bool haveFrom = false;
  int lineNumber = 0;
  // A last line without a line break is read too; `at` then passes the table's size and ends the
  // loop.
  for (size_t at = 0; at <= table.size();) {
    size_t end = table.find('\n', at);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // Only the first ": " splits the line, so the text may hold more of them. The language code
    // itself is not checked: a line's place in its pair decides its role.
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos || colon == 0)
      return "line " + std::to_string(lineNumber) + ": not 'language: text'";
    const std::string text = Unescape(line.substr(colon + 2));
    if (!haveFrom) {
      from = text;
      haveFrom = true;
    } else {
      if (!exact_.emplace(from, text).second)
        return "line " + std::to_string(lineNumber) + ": a second translation of '" + from + "'";
      haveFrom = false;
    }
    if (end == table.size()) break;
  }
  if (haveFrom) return "the last text has no translation";
  return {};
}

bool Translations::Has(const std::string& text) const {
  if (exact_.count(text)) return true;
  std::vector<std::string_view> numbers;
  const std::string shape = Shape(text, numbers);
  // Without numbers the shape equals the text, which was already looked up.
  return !numbers.empty() && exact_.count(shape);
}

std::string Translations::Of(const std::string& text, std::string_view context) const {
  if (exact_.empty() || text.empty()) return text;
  // The context is joined to the whole text only, so a shape is always looked up without it.
  if (!context.empty())
    if (auto it = exact_.find(std::string(context) + "|" + text); it != exact_.end())
      return it->second;
  if (auto it = exact_.find(text); it != exact_.end()) return it->second;
  std::vector<std::string_view> numbers;
  const std::string shape = Shape(text, numbers);
  if (numbers.empty()) return text;
  auto it = exact_.find(shape);
  if (it == exact_.end()) return text;
  std::string out;
  size_t n = 0;
  const std::string& to = it->second;
  for (size_t i = 0; i < to.size();) {
    // Numbers fill the holes in the order of the source text: "3 of 12" through "{} de {}" gives
    // "3 de 12". A hole beyond the last number stays as "{}".
    if (to.compare(i, kHole.size(), kHole) == 0 && n < numbers.size()) {
      out += numbers[n++];
      i += kHole.size();
    } else {
      out += to[i++];
    }
  }
  return out;
}

}  // namespace vorandel
