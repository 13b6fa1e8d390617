#include "platform/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace vorandel {

namespace fs = std::filesystem;

namespace {

// The text as drawn: skin tones after an emoji left out, since these fonts draw a tone only as a
// swatch of its own, which looks like a box beside the emoji. A tone alone stays.
std::string Drawable(std::string_view text) {
  if (text.find('\xf0') == std::string_view::npos) return std::string(text);  // no emoji
  std::string drawn;
  for (size_t i = 0, end; i < text.size(); i = end) {
    end = NextGraphemeBoundary(text, i);
    for (size_t k = i, n; k < end; k += n) {
      char32_t cp = 0;
      n = std::max<size_t>(1, DecodeUtf8(text, k, cp));
      if (k == i || cp < 0x1f3fb || cp > 0x1f3ff) drawn.append(text.substr(k, n));
    }
  }
  return drawn;
}

// A file that opens and has a first byte (a folder opens on Linux, but does not read).
bool Readable(const fs::path& file) {
  const OwnedRWops rw(SDL_RWFromFile(file.c_str(), "rb"));
  char first = 0;
  return rw && SDL_RWread(rw.get(), &first, 1, 1) == 1;
}

// Null with SDL's error set when the file cannot be opened or is not a font.
OwnedFont OpenFont(const fs::path& file, int px) {
  OwnedRWops rw(SDL_RWFromFile(file.c_str(), "rb"));
  return OwnedFont(rw ? TTF_OpenFontRW(rw.release(), 1, px) : nullptr);
}

}  // namespace

TtfSession::TtfSession() : started_(TTF_Init() == 0) {}

TtfSession::~TtfSession() {
  if (started_) TTF_Quit();
}

FontFiles FontFiles::Find(const fs::path& preferred, const fs::path& assetFolder) {
  FontFiles f;
  f.folder = assetFolder / "fonts";
  for (const fs::path& c : {preferred, f.folder / "DejaVuSans.ttf"})
    if (!c.empty() && Readable(c)) {
      f.regular = c;
      break;
    }
  // CJK first, then emoji and symbols: the full Symbola, else its subset.
  const std::vector<std::vector<const char*>> fallbacks = {
      {"DroidSansFallbackFull.ttf"}, {"Symbola_hint.ttf", "Symbola-Symbols.ttf"}};
  for (const auto& choices : fallbacks)
    for (const char* name : choices)
      if (Readable(f.folder / name)) {
        f.fallbacks.push_back(f.folder / name);
        break;
      }
  if (f.regular.empty()) return f;
  // DejaVuSans.ttf -> DejaVuSans-Bold.ttf beside it, when present.
  fs::path bold = f.regular.parent_path() / (f.regular.stem().string() + "-Bold.ttf");
  f.bold = Readable(bold) ? bold : f.regular;
  return f;
}

std::string FontFiles::Problem(const fs::path& file) {
  if (std::string why = WhyNotAFile(file); !why.empty()) return why;
  const TtfSession ttf;
  const OwnedFont font = OpenFont(file, 16);  // closed before SDL_ttf stops
  return font ? "" : std::string("it is not a font (") + TTF_GetError() + ")";
}

Fonts::Fonts(FontFiles files, Log& log)
    : bold_(std::move(files.bold)), folder_(std::move(files.folder)), log_(log) {
  faces_.push_back(std::move(files.regular));
  for (fs::path& f : files.fallbacks) faces_.push_back(std::move(f));
}

Fonts::~Fonts() = default;

TTF_Font* Fonts::Face(size_t face, int px, bool bold) {
  const auto key = std::tuple(face, px, bold);
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  // The main face has a bold file of its own; a fallback is made bold by SDL_ttf.
  const fs::path& file = face == 0 && bold && !bold_.empty() ? bold_ : faces_[face];
  OwnedFont font = file.empty() ? nullptr : OpenFont(file, px);
  if (font && face > 0 && bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  if (!font && failedFaces_.insert(face).second) {
    if (face > 0)
      log_.Write("cannot open fallback font " + QuotedFile(file) + ": " + TTF_GetError());
    else
      log_.Error(file.empty() ? "no font found (no DejaVuSans.ttf in " + QuotedFile(folder_) +
                                    "); texts are not drawn (give --font FILE, or the game's "
                                    "asset folder in VORANDEL_ASSETS)"
                              : "cannot open font " + QuotedFile(file) + ": " + TTF_GetError());
  }
  return (open_[key] = std::move(font)).get();
}

bool Fonts::Has(size_t face, char32_t cp) {
  // Which glyphs a face has does not depend on its size: one size answers for all.
  constexpr int kProbePx = 16;
  TTF_Font* font = Face(face, kProbePx, false);
  return font && TTF_GlyphIsProvided32(font, cp);
}

size_t Fonts::FaceFor(std::string_view cluster) {
  // Joiners and controls draw nothing: no face needs to have them.
  std::vector<char32_t> drawn;
  for (size_t i = 0; i < cluster.size();) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8(cluster, i, cp);
    if (n == 0) return 0;
    if (!IsInvisibleJoiner(cp) && !IsControlCharacter(cp)) drawn.push_back(cp);
    i += n;
  }
  if (drawn.empty()) return 0;
  for (size_t face = 0; face < faces_.size(); ++face)
    if (std::all_of(drawn.begin(), drawn.end(), [&](char32_t cp) { return Has(face, cp); }))
      return face;
  // No face has it all: the face of its earliest code point that one has; what none has is
  // logged.
  size_t chosen = 0;
  bool found = false;
  for (char32_t cp : drawn) {
    size_t face = 0;
    while (face < faces_.size() && !Has(face, cp)) ++face;
    if (face < faces_.size() && !found) {
      chosen = face;
      found = true;
    }
    if (face == faces_.size() && missingLogged_.insert(cp).second) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
      log_.Write(std::string("no font draws ") + name);
    }
  }
  return chosen;
}

std::vector<Fonts::Run> Fonts::Runs(std::string_view text) {
  std::vector<Run> runs;
  for (size_t i = 0, end; i < text.size(); i = end) {
    end = NextGraphemeBoundary(text, i);
    const size_t face = FaceFor(text.substr(i, end - i));
    if (!runs.empty() && runs.back().face == face)
      runs.back().end = end;
    else
      runs.push_back({face, i, end});
  }
  return runs;
}

int Fonts::LineWidth(std::string_view text, int px, bool bold) {
  const std::string drawn = Drawable(text);
  int width = 0;
  for (const Run& run : Runs(drawn)) {
    TTF_Font* font = Face(run.face, px, bold);
    int w = 0;
    const std::string piece(drawn.substr(run.begin, run.end - run.begin));
    if (font && TTF_SizeUTF8(font, piece.c_str(), &w, nullptr) == 0) width += w;
  }
  return width;
}

OwnedSurface Fonts::Render(const std::string& text, int px, bool bold, int wrapPx, int align) {
  const std::string drawn = Drawable(text);
  TTF_Font* main = Main(px, bold);
  if (!main) return nullptr;
  const std::vector<Run> runs = Runs(drawn);
  auto draw = [&](TTF_Font* font) {
    TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                               : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    return OwnedSurface(wrapPx > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, drawn.c_str(), white,
                                                                    static_cast<Uint32>(wrapPx))
                                   : TTF_RenderUTF8_Blended(font, drawn.c_str(), white));
  };
  if (runs.size() <= 1) {
    TTF_Font* font = runs.empty() ? main : Face(runs[0].face, px, bold);
    return draw(font ? font : main);
  }
  // SDL_ttf wraps only what one font draws.
  if (wrapPx > 0 && (drawn.find('\n') != std::string::npos || LineWidth(drawn, px, bold) > wrapPx))
    return draw(main);
  return RenderRuns(drawn, runs, px, bold);
}

// Each run drawn with its face, then copied side by side with their baselines on one line.
OwnedSurface Fonts::RenderRuns(const std::string& text, const std::vector<Run>& runs, int px,
                               bool bold) {
  struct Piece {
    OwnedSurface surface;
    int ascent;
  };
  std::vector<Piece> pieces;
  int width = 0, baseline = 0, height = 0;
  for (const Run& run : runs) {
    TTF_Font* font = Face(run.face, px, bold);
    if (!font) font = Main(px, bold);
    const std::string piece = text.substr(run.begin, run.end - run.begin);
    // Null for a run that draws nothing, such as a joiner alone.
    OwnedSurface s(TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!s) continue;
    width += s->w;
    pieces.push_back({std::move(s), TTF_FontAscent(font)});
    baseline = std::max(baseline, TTF_FontAscent(font));
  }
  for (const Piece& p : pieces) height = std::max(height, baseline - p.ascent + p.surface->h);
  OwnedSurface line(pieces.empty() ? nullptr
                                   : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                                    SDL_PIXELFORMAT_ARGB8888));
  int x = 0;
  for (const Piece& p : pieces) {
    if (line) {
      // Copied as they are: the runs do not overlap, and the line starts transparent.
      SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_NONE);
      SDL_Rect at{x, baseline - p.ascent, p.surface->w, p.surface->h};
      SDL_BlitSurface(p.surface.get(), nullptr, line.get(), &at);
    }
    x += p.surface->w;
  }
  return line;
}

FittedLine Fonts::Fit(const std::string& text, int px, int minPx, int widthPx, bool bold) {
  minPx = std::clamp(minPx, 1, px);
  const int full = LineWidth(text, px, bold);
  if (full <= widthPx) return {text, px};
  // Widths grow about in proportion to the size: start from the size that would fit so, then
  // step to the largest that does.
  int p = minPx;
  if (minPx < px) {
    p = std::clamp(static_cast<int>(int64_t{px} * widthPx / full), minPx, px - 1);
    while (p > minPx && LineWidth(text, p, bold) > widthPx) --p;
    while (p + 1 < px && LineWidth(text, p + 1, bold) <= widthPx) ++p;
  }
  if (LineWidth(text, p, bold) <= widthPx) return {text, p};

  // Still too wide at the floor: the most whole clusters that fit with the ellipsis after them.
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size();) ends.push_back(i = NextGraphemeBoundary(text, i));
  auto cut = [&](size_t clusters) {
    std::string s = text.substr(0, clusters ? ends[clusters - 1] : 0);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s + "\u2026";
  };
  size_t fits = 0, tooMany = ends.size();  // the whole text is too wide
  while (tooMany - fits > 1) {
    const size_t mid = (fits + tooMany) / 2;
    (LineWidth(cut(mid), p, bold) <= widthPx ? fits : tooMany) = mid;
  }
  return {cut(fits), p};
}

}  // namespace vorandel
