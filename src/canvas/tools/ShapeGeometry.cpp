/*
 * Turns a mouse drag into a box, and a box into the thirteen points of a closed path: one anchor,
 * then two control points and an anchor for each of four segments. Sums are taken in 64 bits or in
 * double and narrowed last, so opposite extremes of the coordinate range cannot overflow on the
 * way.
 */
#include "canvas/tools/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "canvas/tools/PenSegment.h"
#include "model/CBezierPath.h"

namespace shape_geometry {
namespace {

std::int32_t InRange(std::int64_t value) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, -CBezierPath::kMaxCoordinate, CBezierPath::kMaxCoordinate));
}

// Halves round up wherever the shape lies, so that a shape moved by whole
// units keeps its points' places relative to one another.
std::int32_t Rounded(double value) { return InRange(static_cast<std::int64_t>(std::floor(value + 0.5))); }

CPoint At(double x, double y) { return CPoint{Rounded(x), Rounded(y)}; }

}  // namespace

CRect DragBox(CPoint press, CPoint now, bool square, bool fromCentre) {
  std::int64_t dx = std::int64_t{now.x} - press.x;
  std::int64_t dy = std::int64_t{now.y} - press.y;
  if (square) {
    // The longer offset sets both sides while each axis keeps its direction: a drag of (-30, 10)
    // becomes (-30, 30). A zero offset counts as positive, so a drag straight left also grows
    // downward.
    const std::int64_t side = std::max(std::llabs(dx), std::llabs(dy));
    dx = dx < 0 ? -side : side;
    dy = dy < 0 ? -side : side;
  }
  // From the centre the box spans twice the drag: a press at 100 and an offset of 20 give 80 to
  // 120.
  const std::int64_t fromX = fromCentre ? std::int64_t{press.x} - dx : press.x;
  const std::int64_t fromY = fromCentre ? std::int64_t{press.y} - dy : press.y;
  const std::int64_t toX = std::int64_t{press.x} + dx;
  const std::int64_t toY = std::int64_t{press.y} + dy;
  return CRect{InRange(std::min(fromX, toX)), InRange(std::min(fromY, toY)), InRange(std::max(fromX, toX)),
               InRange(std::max(fromY, toY))};
}

std::vector<CPoint> Ellipse(const CRect& box) {
  const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
  const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
  // Half the box's width times the ratio: a box 200 wide gives a handle of 55.23.
  const double kx = kEllipseHandleRatio * (static_cast<double>(box.right) - box.left) / 2.0;
  const double ky = kEllipseHandleRatio * (static_cast<double>(box.bottom) - box.top) / 2.0;
  const double l = box.left;
  const double t = box.top;
  const double r = box.right;
  const double b = box.bottom;
  return {
      At(cx, t),      At(cx + kx, t), At(r, cy - ky), At(r, cy),  // top to right
      At(r, cy + ky), At(cx + kx, b), At(cx, b),                  // to bottom
      At(cx - kx, b), At(l, cy + ky), At(l, cy),                  // to left
      At(l, cy - ky), At(cx - kx, t), At(cx, t),                  // back to the top
  };
}

std::vector<CPoint> Rectangle(const CRect& box) {
  // The first corner stands again at the end, so the fourth side closes the path exactly.
  const CPoint corners[] = {
      {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}, {box.left, box.top}};
  std::vector<CPoint> points{corners[0]};
  for (std::size_t i = 1; i < std::size(corners); ++i) {
    const PenSegment side = PenSegment::Between(corners[i - 1], corners[i]);
    points.insert(points.end(), {side.c1, side.c2, side.end});
  }
  return points;
}

}  // namespace shape_geometry
