#include "platform/translations.h"

#include <array>
#include <vector>

namespace vorandel {

namespace {

constexpr std::string_view kHole = "{}";
constexpr std::string_view kNameCode = "name";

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

// How many numbers a text of the table stands for.
size_t Holes(std::string_view text) {
  size_t holes = 0;
  for (size_t i = text.find(kHole); i != std::string_view::npos; i = text.find(kHole, i + 2))
    ++holes;
  return holes;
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

// Each line of a pair in the language its place in the first pair says: a line lost or doubled
// would pair each text after it with the wrong one. Empty when `code` is the one due.
std::string CheckLanguage(std::array<std::string, 2>& codes, bool translation,
                          std::string_view code) {
  std::string& due = codes[translation ? 1 : 0];
  if (due.empty()) {
    if (translation && code == codes[0])
      return "a translation in '" + codes[0] + "', the text's own language";
    due = code;
  } else if (code != due) {
    return "'" + std::string(code) + ":' where '" + due + ":' was due";
  }
  return {};
}

// `text` as the translation of `from`; what is wrong with it, or nothing.
std::string AddPair(std::unordered_map<std::string, std::string>& texts, const std::string& from,
                    std::string text) {
  // Each number of the text has its place in the translation, and only those.
  if (const size_t holes = Holes(from), given = Holes(text); holes != given)
    return "the translation of '" + from + "' has " + std::to_string(given) +
           " '{}' where the text has " + std::to_string(holes);
  if (!texts.emplace(from, std::move(text)).second) return "a second translation of '" + from + "'";
  return {};
}

// The language's own name, given once and not empty.
std::string ReadName(std::string& name, std::string_view text) {
  if (!name.empty()) return "a second name";
  name = Unescape(text);
  return name.find_first_not_of(' ') == std::string::npos ? "an empty name" : "";
}

}  // namespace

std::string Translations::Parse(std::string_view table) {
  exact_.clear();
  name_.clear();
  codes_ = {};
  std::string name;
  std::unordered_map<std::string, std::string> texts;  // used only once the whole table reads
  std::string from;
  bool haveFrom = false;
  std::array<std::string, 2> codes;  // of a text and of its translation
  int lineNumber = 0;
  const auto at = [&lineNumber] { return "line " + std::to_string(lineNumber) + ": "; };
  for (size_t next = 0; next <= table.size();) {
    size_t end = table.find('\n', next);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(next, end - next);
    next = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos || colon == 0) return at() + "not 'language: text'";
    const std::string_view code = line.substr(0, colon);
    const bool naming = code == kNameCode;
    if (std::string wrong =
            naming ? ReadName(name, line.substr(colon + 2)) : CheckLanguage(codes, haveFrom, code);
        !wrong.empty())
      return at() + wrong;
    if (naming) continue;
    std::string text = Unescape(line.substr(colon + 2));
    if (!haveFrom) {
      from = std::move(text);
      haveFrom = true;
      continue;
    }
    if (std::string wrong = AddPair(texts, from, std::move(text)); !wrong.empty())
      return at() + wrong;
    haveFrom = false;
  }
  if (haveFrom) return "the last text has no translation";
  if (texts.empty() && name.empty()) return "it holds no texts";
  exact_ = std::move(texts);
  name_ = std::move(name);
  codes_ = std::move(codes);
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
