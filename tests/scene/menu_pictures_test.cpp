// The menu pictures are documents of the size they are drawn at, and the engine draws them.
#include "scene/menu_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "picture_fixture.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace vorandel {
namespace {

namespace pics = pictures;

struct Case {
  const char* name;
  std::string svg;
  int width, height;
};

bool Differs(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) > 0.02f || std::abs(a.g - b.g) > 0.02f || std::abs(a.b - b.b) > 0.02f;
}

// What one picture drew: its rectangle's pixels on the screen.
struct Shot {
  int width = 0, height = 0;
  std::vector<Color> pixels;
  int Drawn() const {
    int n = 0;
    for (const Color& c : pixels) n += Differs(c, Background());
    return n;
  }
  // The colour the renderer clears to.
  static Color Background() { return {24 / 255.f, 32 / 255.f, 44 / 255.f, 1}; }
};

class MenuPicturesTest : public PictureFixture {
 protected:
  // Draws the picture alone, at `width` x `height` reference units in the screen's middle.
  Shot Draw(const std::string& id, const std::string& svg, int width, int height) {
    Shot shot;
    shot.pixels = DrawAlone(id, svg, width, height, shot.width, shot.height);
    return shot;
  }
};

// The size a document says it has, from its view box.
bool ViewBoxSize(const std::string& svg, double& w, double& h) {
  const size_t at = svg.find("viewBox='");
  return at != std::string::npos &&
         std::sscanf(svg.c_str() + at, "viewBox='0 0 %lf %lf'", &w, &h) == 2;
}

TEST_F(MenuPicturesTest, EveryPictureHasItsDrawnSizeAndDraws) {
  const std::vector<Case> cases{
      {"title", pics::Title(), 400, 150},
      {"menu board", pics::MenuBoard(), 510, 510},
      {"question", pics::IconQuestion(), 64, 64},
      {"settings", pics::IconSettings(), 64, 64},
      {"star", pics::IconStar(), 64, 64},
      {"share", pics::IconShare(), 64, 64},
      {"back", pics::IconBack(), 64, 64},
      {"home", pics::IconHome(), 64, 64},
      {"video", pics::IconVideo(), 64, 64},
      {"coin", pics::IconCoin(), 64, 64},
      {"music on", pics::MusicOn(), 64, 64},
      {"music off", pics::MusicOff(), 64, 64},
      {"vibration on", pics::VibrationOn(), 64, 64},
      {"vibration off", pics::VibrationOff(), 64, 64},
      {"red", pics::ColourChoice(0), 72, 72},
      {"blue", pics::ColourChoice(3), 72, 72},
      {"colour out of range", pics::ColourChoice(9), 72, 72},
      {"marker", pics::ChoiceMarker(), 84, 84},
      {"frame", pics::ChoiceFrame(), 116, 116},
      {"two players", pics::CountButton(2), 100, 100},
      {"four players", pics::CountButton(4), 100, 100},
      {"count out of range", pics::CountButton(0), 100, 100},
      {"dialog", pics::Card(400, 300), 400, 300},
      {"short card", pics::Card(240, 60), 240, 60},
      {"degenerate card", pics::Card(-5, 0), 1, 1},
      {"gold row", pics::WinnerRow(0), 300, 52},
      {"plain row", pics::WinnerRow(3), 300, 52},
      {"rank out of range", pics::WinnerRow(-1), 300, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double w = 0, h = 0;
    if (!ViewBoxSize(c.svg, w, h)) {
      ADD_FAILURE() << "no view box";
      continue;
    }
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    if (c.width < 8) continue;  // too small to say anything about its pixels
    const Shot shot = Draw(c.name, c.svg, c.width, c.height);
    // Glyphs are thin; a picture that failed to parse or draws off its box leaves almost none.
    EXPECT_GT(shot.Drawn(), static_cast<int>(shot.pixels.size()) / 25);
  }
  EXPECT_TRUE(GetLog().Lines().empty()) << GetLog().Lines().front();
}

TEST_F(MenuPicturesTest, OnAndOffTogglesLookDifferent) {
  const struct {
    const char* name;
    std::string on, off;
  } pairs[] = {{"music", pics::MusicOn(), pics::MusicOff()},
               {"vibration", pics::VibrationOn(), pics::VibrationOff()}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.name);
    const Shot on = Draw(std::string(pair.name) + " on", pair.on, 64, 64);
    const Shot off = Draw(std::string(pair.name) + " off", pair.off, 64, 64);
    ASSERT_EQ(on.pixels.size(), off.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < on.pixels.size(); ++i) differing += Differs(on.pixels[i], off.pixels[i]);
    EXPECT_GT(differing, static_cast<int>(on.pixels.size()) / 20);
  }
}

}  // namespace
}  // namespace vorandel
