#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board/game_numbers.h"
#include "platform/component.h"
#include "platform/device.h"
#include "platform/math.h"

namespace vorandel {

class GameObject;

// Lays the game screen out for the screen's shape, whenever the board's fitting runs: the board
// frame, and each seat (its name plate, dice and turn arrow, which move and scale together)
// beside the board, never under the corner buttons or off the screen. Portrait screens keep
// the fitted board and put the seats above and below it; landscape ones grow the board to the
// height and put the seats to its sides.
class TableLayout : public Component {
 public:
  GameObject* boardFrame = nullptr;
  float boardSize = 0;  // world units, at the frame's scale 1
  std::array<GameObject*, kSeats> seats{};
  // The buttons over the top-left and top-right corners. The top-right one's switches fold
  // out beside it, down or to the left, this far (canvas reference units); the layout picks
  // the way that leaves the seats more room and tells it here.
  GameObject* topLeftButton = nullptr;
  GameObject* topRightButton = nullptr;
  float topRightFoldOut = 0;
  std::function<void(bool down)> onFoldOutChosen;

  void Fit(float fittedBoardScale, Size screen);

 private:
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
  };
  struct Plan {
    float boardScale = 1, seatScale = 1;
    std::array<Vector2, kSeats> centres{};  // where each seat's bounds are centred
  };
  // The screen in world units, as half its width and height, and its shape.
  struct Shape {
    float halfW = 0, halfH = 0;
    bool landscape = false;
  };
  using Places = std::array<std::vector<Box>, kSeats>;  // each seat's, best first

  Plan PlanFor(float fittedBoardScale, Size screen, bool foldDown) const;
  static Shape ShapeOf(Size screen);
  float BoardScaleFor(float fittedBoardScale, const Shape& shape) const;
  static Box RegionFor(int seat, const Shape& shape, float boardHalf);
  static float ScaleIn(const Box& place, const Box& seat);
  float SeatScaleFor(const Places& places) const;
  std::array<Vector2, kSeats> CentresFor(const Places& places, float seatScale) const;
  bool Fits(size_t s, Vector2 centre, const Places& places, float seatScale) const;
  void LineUp(Plan& plan, const Places& places, bool landscape) const;
  Box SeatBounds(const GameObject& seat) const;
  Box CornerReserve(int seat, Size screen, bool foldDown) const;
  static std::vector<Box> PlacesFor(const Box& region, const Box& reserve, bool left,
                                    bool landscape);

  std::array<Box, kSeats> bounds_{};
};

}  // namespace vorandel
