#include "scene/table_layout.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "scene/screen_rects.h"

namespace vorandel {

namespace {

constexpr float kMargin = 0.1f;             // world units kept clear at edges and the board
constexpr float kLargestSeatScale = 1.25f;  // seats grow up to this where there is room
constexpr float kLargestBoardScale = 1.6f;  // in landscape, the board grows to the height
constexpr float kLandscapeFrom = 1.15f;     // width / height from which seats go to the sides

bool IsLeft(int seat) { return seat == 0 || seat == 3; }
bool IsBottom(int seat) { return seat == 0 || seat == 1; }

// The transform of `o` in the frame of `ancestor`.
Affine Relative(const GameObject& o, const GameObject& ancestor) {
  Affine m;
  for (const GameObject* p = &o; p && p != &ancestor; p = p->Parent()) m = p->LocalMatrix() * m;
  return m;
}

}  // namespace

// Everything a seat draws or takes taps with, shown or not, in the seat's own frame at scale 1.
TableLayout::Box TableLayout::SeatBounds(const GameObject& seat) const {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  auto add = [&](const GameObject& o, Vector2 size, Vector2 offset) {
    if (size.x <= 0 || size.y <= 0) return;
    Affine m = Relative(o, seat);
    for (Vector2 c :
         {Vector2{-0.5f, -0.5f}, Vector2{0.5f, 0.5f}, Vector2{-0.5f, 0.5f}, Vector2{0.5f, -0.5f}}) {
      const Vector2 p = m.Apply(offset + Vector2{c.x * size.x, c.y * size.y});
      b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
  };
  auto walk = [&](const GameObject& o, auto& self) -> void {
    if (auto* sprite = o.GetComponent<SpriteRenderer>()) add(o, sprite->GetSprite().size, {});
    if (auto* tap = o.GetComponent<TapArea>()) add(o, tap->size, tap->offset);
    // A label's line, a little wider than its letters (they are drawn by the renderer).
    if (auto* label = o.GetComponent<TextMesh>(); label && label->fitWidth <= 0)
      add(o,
          {0.6f * label->fontSize * static_cast<float>(label->GetText().size()), label->fontSize},
          {});
    for (auto& child : o.Children()) self(*child, self);
  };
  walk(seat, walk);
  if (b.x0 > b.x1) return {};
  return b;
}

// The part of the screen, in world units, that the corner's buttons take at a seat's corner
// (empty for the bottom seats, whose corners hold none).
TableLayout::Box TableLayout::CornerReserve(int seat, Size screen, bool foldDown) const {
  GameObject* button = IsBottom(seat) ? nullptr : IsLeft(seat) ? topLeftButton : topRightButton;
  if (!button) return {};
  PixelRect r = UiOnScreen(*button, screen);
  if (!IsLeft(seat)) {
    const float reach = topRightFoldOut * Canvas::ScaleFor(screen.width, screen.height);
    if (foldDown) {
      r.h += reach;
    } else {
      r.x -= reach;
      r.w += reach;
    }
  }
  const float ppu = static_cast<float>(screen.height) / WorldCamera::kHeight;
  const float halfW = static_cast<float>(screen.width) / 2, halfH = WorldCamera::kHeight / 2;
  return {(r.x - halfW) / ppu, halfH - (r.y + r.h) / ppu, (r.x + r.w - halfW) / ppu,
          halfH - r.y / ppu};
}

// The places a seat may take in its region, best first: all of it when the corner's buttons
// stand clear, else beside the buttons (full height) or below them (full width). Below keeps a
// landscape column straight; beside keeps a portrait row level.
std::vector<TableLayout::Box> TableLayout::PlacesFor(const Box& region, const Box& reserve,
                                                     bool left, bool landscape) {
  const bool overlaps = reserve.Width() > 0 && reserve.x0 < region.x1 && region.x0 < reserve.x1 &&
                        reserve.y0 < region.y1 && region.y0 < reserve.y1;
  if (!overlaps) return {region};
  Box beside = region, below = region;
  if (left)
    beside.x0 = std::max(region.x0, reserve.x1 + kMargin);
  else
    beside.x1 = std::min(region.x1, reserve.x0 - kMargin);
  below.y1 = std::min(region.y1, reserve.y0 - kMargin);
  if (landscape) return {below, beside};
  return {beside, below};
}

// The screen in world units, about its centre, and whether the seats go to the board's sides.
TableLayout::Shape TableLayout::ShapeOf(Size screen) {
  Shape shape;
  shape.halfH = WorldCamera::kHeight / 2;
  shape.halfW = shape.halfH * static_cast<float>(screen.width) / static_cast<float>(screen.height);
  shape.landscape =
      static_cast<float>(screen.width) > kLandscapeFrom * static_cast<float>(screen.height);
  return shape;
}

// Portrait keeps the fitted board; landscape grows it into the height the seats leave free.
float TableLayout::BoardScaleFor(float fittedBoardScale, const Shape& shape) const {
  if (shape.landscape && boardSize > 0) {
    float seatWidth = 0;
    for (const Box& b : bounds_) seatWidth = std::max(seatWidth, b.Width());
    const float byHeight = (2 * shape.halfH - 2 * kMargin) / boardSize;
    const float byWidth = (shape.halfW - seatWidth - 3 * kMargin) / (boardSize / 2);
    return std::clamp(std::min(byHeight, byWidth), fittedBoardScale, kLargestBoardScale);
  }
  return fittedBoardScale;
}

// A seat's region: its corner of the screen outside the board, whose half side is `boardHalf`.
TableLayout::Box TableLayout::RegionFor(int seat, const Shape& shape, float boardHalf) {
  const bool left = IsLeft(seat), bottom = IsBottom(seat);
  const float halfW = shape.halfW, halfH = shape.halfH;
  Box region;
  if (shape.landscape) {
    region.x0 = left ? -halfW + kMargin : boardHalf + kMargin;
    region.x1 = left ? -boardHalf - kMargin : halfW - kMargin;
    region.y0 = bottom ? -halfH + kMargin : kMargin;
    region.y1 = bottom ? -kMargin : halfH - kMargin;
  } else {
    region.x0 = left ? -halfW + kMargin : kMargin;
    region.x1 = left ? -kMargin : halfW - kMargin;
    region.y0 = bottom ? -halfH + kMargin : boardHalf + kMargin;
    region.y1 = bottom ? -boardHalf - kMargin : halfH - kMargin;
  }
  return region;
}

// The largest scale at which `seat` fits in `place`.
float TableLayout::ScaleIn(const Box& place, const Box& seat) {
  if (seat.Width() <= 0 || seat.Height() <= 0) return kLargestSeatScale;
  return std::max(0.f, std::min(place.Width() / seat.Width(), place.Height() / seat.Height()));
}

// One scale for every seat: the largest at which each fits in one of its places.
float TableLayout::SeatScaleFor(const Places& places) const {
  float scale = kLargestSeatScale;
  for (size_t s = 0; s < kSeats; ++s) {
    float best = 0;
    for (const Box& place : places[s]) best = std::max(best, ScaleIn(place, bounds_[s]));
    scale = std::min(scale, best);
  }
  return scale;
}

// Each seat centred in the first of its places it fits at `seatScale`.
std::array<Vector2, kSeats> TableLayout::CentresFor(const Places& places, float seatScale) const {
  std::array<Vector2, kSeats> centres{};
  for (size_t s = 0; s < kSeats; ++s) {
    const Box* chosen = &places[s].front();
    for (const Box& place : places[s])
      if (ScaleIn(place, bounds_[s]) >= seatScale - 1e-4f) {
        chosen = &place;
        break;
      }
    centres[s] = {(chosen->x0 + chosen->x1) / 2, (chosen->y0 + chosen->y1) / 2};
  }
  return centres;
}

// Whether seat `s` at `seatScale`, centred at `centre`, lies within one of its places.
bool TableLayout::Fits(size_t s, Vector2 centre, const Places& places, float seatScale) const {
  const float w = bounds_[s].Width() * seatScale / 2, h = bounds_[s].Height() * seatScale / 2;
  for (const Box& place : places[s])
    if (centre.x - w >= place.x0 - 1e-4f && centre.x + w <= place.x1 + 1e-4f &&
        centre.y - h >= place.y0 - 1e-4f && centre.y + h <= place.y1 + 1e-4f)
      return true;
  return false;
}

// Seats line up where they fit: the two top seats mirror each other across the middle, and
// each bottom seat takes the column of the seat above it.
void TableLayout::LineUp(Plan& plan, const Places& places, bool landscape) const {
  Vector2& topLeft = plan.centres[3];
  Vector2& topRight = plan.centres[2];
  const Vector2 mirrored =
      landscape ? Vector2{std::max(-topLeft.x, topRight.x), std::min(topLeft.y, topRight.y)}
                : Vector2{std::min(-topLeft.x, topRight.x), (topLeft.y + topRight.y) / 2};
  if (Fits(3, {-mirrored.x, mirrored.y}, places, plan.seatScale) &&
      Fits(2, mirrored, places, plan.seatScale)) {
    topLeft = {-mirrored.x, mirrored.y};
    topRight = mirrored;
  }
  for (size_t bottomSeat : {size_t{0}, size_t{1}}) {
    const Vector2 below{plan.centres[bottomSeat == 0 ? 3 : 2].x, plan.centres[bottomSeat].y};
    if (Fits(bottomSeat, below, places, plan.seatScale)) plan.centres[bottomSeat] = below;
  }
}

TableLayout::Plan TableLayout::PlanFor(float fittedBoardScale, Size screen, bool foldDown) const {
  const Shape shape = ShapeOf(screen);
  Plan plan;
  plan.boardScale = BoardScaleFor(fittedBoardScale, shape);
  const float boardHalf = boardSize * plan.boardScale / 2;
  Places places;
  for (int s = 0; s < kSeats; ++s)
    places[static_cast<size_t>(s)] =
        PlacesFor(RegionFor(s, shape, boardHalf), CornerReserve(s, screen, foldDown), IsLeft(s),
                  shape.landscape);
  plan.seatScale = SeatScaleFor(places);
  plan.centres = CentresFor(places, plan.seatScale);
  LineUp(plan, places, shape.landscape);
  return plan;
}

void TableLayout::Fit(float fittedBoardScale, Size screen) {
  if (!boardFrame || screen.width <= 0 || screen.height <= 0) return;
  for (size_t s = 0; s < kSeats; ++s)
    if (seats[s]) bounds_[s] = SeatBounds(*seats[s]);

  const Plan down = PlanFor(fittedBoardScale, screen, true);
  const Plan left = PlanFor(fittedBoardScale, screen, false);
  const bool foldDown = down.seatScale >= left.seatScale;
  const Plan& plan = foldDown ? down : left;
  if (onFoldOutChosen) onFoldOutChosen(foldDown);

  boardFrame->SetLocalScale(plan.boardScale);
  for (size_t s = 0; s < kSeats; ++s) {
    GameObject* seat = seats[s];
    if (!seat) continue;
    const Box& b = bounds_[s];
    const Vector2 own{(b.x0 + b.x1) / 2 * plan.seatScale, (b.y0 + b.y1) / 2 * plan.seatScale};
    seat->SetLocalScale(plan.seatScale);
    seat->SetLocalPosition({plan.centres[s].x - own.x, plan.centres[s].y - own.y, 0});
  }
}

}  // namespace vorandel
