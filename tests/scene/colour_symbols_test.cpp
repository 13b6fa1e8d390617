// Each colour carries its own symbol, so that colours are told apart without seeing colour: in the
// documents, and in the pixels the engine draws of a small token, in grey.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "board/game_numbers.h"
#include "picture_fixture.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "scene/game_pictures.h"
#include "scene/svg_shapes.h"

namespace vorandel {
namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string Tag(int colour) {
  return std::string("data-symbol='") + pictures::svg::SymbolName(colour) + "'";
}

TEST(ColourSymbols, EachColoursPicturesCarryItsOwnSymbolAndNoOther) {
  std::vector<std::string> names;
  for (int k = 0; k < kColours; ++k) names.emplace_back(pictures::svg::SymbolName(k));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "two colours share a shape";

  const std::string board = pictures::Board();
  for (int k = 0; k < kColours; ++k) {
    SCOPED_TRACE(pictures::svg::SymbolName(k));
    for (const std::string& picture : {pictures::Token(k), pictures::DiceBackground(k)}) {
      EXPECT_EQ(Count(picture, Tag(k)), 1);
      for (int other = 0; other < kColours; ++other) {
        if (other == k) continue;
        EXPECT_EQ(Count(picture, Tag(other)), 0) << "carries colour " << other;
      }
    }
    // On the board: the nest, the start cell and every other cell of the home column.
    EXPECT_EQ(Count(board, Tag(k)), 1 + 1 + kHomeColumnCells / 2);
  }
}

class ColourSymbolsDrawnTest : public PictureFixture {
 protected:
  // The grey of each pixel of a picture drawn alone at `size` x `size` reference units.
  std::vector<float> GreyShot(const std::string& id, const std::string& svg, int size, int& side) {
    int height = 0;
    std::vector<float> grey;
    for (const Color& c : DrawAlone(id, svg, size, size, side, height))
      grey.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
    return grey;
  }
};

TEST_F(ColourSymbolsDrawnTest, SmallTokensDifferInShapeInGrey) {
  // Each token's dome in grey, brought to a mean of 0 and a spread of 1 so that the colours'
  // different greys do not count; what differs then is the symbol's shape. Without symbols the
  // four domes correlate at 0.9 or more; with them
  // no two reach 0.8.
  std::array<std::vector<float>, kColours> domes;
  for (int k = 0; k < kColours; ++k) {
    int side = 0;
    const std::vector<float> grey =
        GreyShot("token_" + std::to_string(k), pictures::Token(k), 36, side);
    ASSERT_GT(side, 16) << "drawn too small to judge";
    const float centre = (side - 1) / 2.f, radius = 0.3f * side;
    std::vector<float>& dome = domes[static_cast<size_t>(k)];
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (std::hypot(x - centre, y - centre) <= radius)
          dome.push_back(grey[static_cast<size_t>(y * side + x)]);
    float mean = 0, spread = 0;
    for (float g : dome) mean += g;
    mean /= static_cast<float>(dome.size());
    for (float g : dome) spread += (g - mean) * (g - mean);
    spread = std::sqrt(spread / static_cast<float>(dome.size()));
    EXPECT_GT(spread, 0.08f) << "colour " << k << "'s symbol barely shows in grey";
    for (float& g : dome) g = (g - mean) / spread;
  }
  for (size_t a = 0; a < domes.size(); ++a)
    for (size_t b = a + 1; b < domes.size(); ++b) {
      float correlation = 0;
      for (size_t i = 0; i < domes[a].size(); ++i) correlation += domes[a][i] * domes[b][i];
      correlation /= static_cast<float>(domes[a].size());
      EXPECT_LT(correlation, 0.85f) << "colours " << a << " and " << b << " look alike";
    }
  EXPECT_TRUE(GetLog().Lines().empty()) << GetLog().Lines().front();
}

}  // namespace
}  // namespace vorandel
