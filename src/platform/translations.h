#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorandel {

// The texts of another language, read from a table of pairs of lines, with a line that gives the
// language's own name, as its speakers write it:
//
//   name: Español
//   en: Open the door
//   es: Abre la puerta
//
// The first line of a pair is the text as the game writes it, the second its translation
// (any two language codes; "#" starts a comment line, "\n" in a text is a line break). A text
// with numbers in it is found through its shape: "{}" in a table text stands for a whole or
// decimal number, so "en: {} apples" / "es: {} manzanas" turns "3 apples" into "3 manzanas".
// Where one English text needs two translations, a context tells them apart: "en: door|Open"
// is the text "Open" where it is shown with the context "door".
class Translations {
 public:
  // Empty when the whole table reads, which is then used. Else what is wrong with it and on which
  // line, and none of it is used: every line that is not blank or a comment must be a text or its
  // translation, in turn, each in the language its place in the first pair says; a translation
  // has as many "{}" as its text, a text is translated once, and there is at least one, or a name
  // (a table of the texts' own language names only itself). At most one name, not empty.
  std::string Parse(std::string_view table);
  bool Empty() const { return exact_.empty(); }
  size_t Size() const { return exact_.size(); }
  // The language's own name, and the codes of the texts and of their translations, as the table
  // that read gives them (empty where it has none).
  const std::string& Name() const { return name_; }
  const std::string& TextLanguage() const { return codes_[0]; }
  const std::string& Language() const { return codes_[1]; }

  // The translation of `text`, or `text` itself when the table has none.
  std::string Of(const std::string& text, std::string_view context = {}) const;
  // The table has the text (itself or its shape), even one that stays the same.
  bool Has(const std::string& text) const;

 private:
  std::unordered_map<std::string, std::string> exact_;
  std::string name_;
  std::array<std::string, 2> codes_;
};

}  // namespace vorandel
