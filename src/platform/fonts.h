#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/sdl_owned.h"

namespace vorandel {

class Log;

// Keeps SDL_ttf started while it lives. SDL_ttf counts its own starts and stops, so any number
// may live at once (several engines in one test process): the last one to go stops it.
class TtfSession {
 public:
  TtfSession();
  ~TtfSession();
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;

 private:
  bool started_;
};

// The font files text is drawn with: a regular face and, when found, a bold one; then the
// fallbacks, in order, for what the regular face has no glyph for (scripts and emoji).
// Files are looked for and opened through SDL's files, which on Android also reach those inside
// the package.
struct FontFiles {
  std::filesystem::path regular, bold;
  std::vector<std::filesystem::path> fallbacks;
  std::filesystem::path folder;  // where the default font was looked for, for a message
  // The given file, else DejaVuSans.ttf from `assetFolder`'s fonts/ (the bold one beside
  // either, when there); the fallbacks found in fonts/: CJK (DroidSansFallbackFull.ttf), then
  // emoji and symbols (Symbola_hint.ttf, else its subset Symbola-Symbols.ttf).
  static FontFiles Find(const std::filesystem::path& preferred,
                        const std::filesystem::path& assetFolder);
  // Empty when text can be drawn with `file`, else what is wrong with it, for a message.
  static std::string Problem(const std::filesystem::path& file);
};

// One line of text made to fit a width: what is drawn and at which pixel size.
struct FittedLine {
  std::string text;
  int px = 0;
  friend bool operator==(const FittedLine&, const FittedLine&) = default;
};

// The fonts a renderer draws text with, opened at each pixel size drawn. SDL_ttf draws a string
// with one font, so a string is drawn in runs: each grapheme cluster with the first face that
// has all its glyphs (the main face first), the runs joined on one baseline. A code point that
// no face has is logged once and drawn as the main face's box. Skin tones after an emoji are
// left out: these fonts can only draw them as swatches beside it.
class Fonts {
 public:
  Fonts(FontFiles files, Log& log);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The main face at `px`, or null (logged once) when it cannot be opened.
  TTF_Font* Main(int px, bool bold) { return Face(0, px, bold); }

  // The width in pixels of `text` drawn on one line.
  int LineWidth(std::string_view text, int px, bool bold);
  // Draws white text, on one line or, when `wrapPx` > 0, wrapped at that width with `align`
  // (0 left, 1 centre, 2 right). Wrapped text that needs more than one line is drawn with the
  // main face alone. Null when nothing can be drawn.
  OwnedSurface Render(const std::string& text, int px, bool bold, int wrapPx, int align);
  // The text at `px` when it fits `widthPx`; else at the largest size down to `minPx` that
  // fits; else at `minPx`, cut after a whole cluster and ended with "…".
  FittedLine Fit(const std::string& text, int px, int minPx, int widthPx, bool bold);

 private:
  // A stretch of a text drawn with one face.
  struct Run {
    size_t face;
    size_t begin, end;  // bytes
  };
  std::vector<Run> Runs(std::string_view text);
  size_t FaceFor(std::string_view cluster);
  bool Has(size_t face, char32_t cp);
  // Face 0 is the main one, then the fallbacks.
  TTF_Font* Face(size_t face, int px, bool bold);
  OwnedSurface RenderRuns(const std::string& text, const std::vector<Run>& runs, int px, bool bold);

  TtfSession ttf_;  // first, so that it stops SDL_ttf after the fonts (open_) are closed
  std::vector<std::filesystem::path> faces_;
  std::filesystem::path bold_;    // the main face's bold file
  std::filesystem::path folder_;  // where the default font was looked for
  Log& log_;
  std::map<std::tuple<size_t, int, bool>, OwnedFont> open_;  // face, px, bold; null: failed
  std::set<size_t> failedFaces_;                             // reported once each
  std::set<char32_t> missingLogged_;
};

}  // namespace vorandel
