/*
 * Works out which viewport pixels a step of editing touched, by comparing two snapshots of the
 * current path, its selection and the marquee. Capture copies the state; Changed and
 * ChangedWithCurves compare an earlier copy with a later one, and the helpers turn each difference
 * into a pixel rectangle widened by how far strokes or handles reach. Old and new places are both
 * included, so what was there is erased as well. Both snapshots are mapped through one view, so
 * the result holds only while scale and place stay as they were.
 */
#include "canvas/RepaintArea.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/Marquee.h"
#include "canvas/picture/StrokeCulling.h"

namespace repaint_area {

namespace {

// How far beyond its point a handle square or tangent line can colour a
// pixel: the anchor square's side and outline, with room for rounding.
constexpr double kHandleReach = canvas_style::kAnchorOffset + canvas_style::kAnchorSide +
                                canvas_style::kHandleLineWidth + stroke_culling::kRasterSlack;
constexpr double kMarqueeReach = canvas_style::kMarqueeLineWidth + stroke_culling::kRasterSlack;

// Handle reach is a fixed number of pixels while stroke reach grows with the scale, so either may
// be the larger.
double StrokeOrHandleReach(const CViewTransform& view) { return std::max(CurveReachPixels(view), kHandleReach); }

QRect BoxPixels(std::optional<CChangedCurves::Box> box, const CViewTransform& view, QSize size) {
  // A null rectangle adds nothing when united with others.
  if (!box) return {};
  return PixelsReached(box->min, box->max, view, size, StrokeOrHandleReach(view));
}

QRect Points(const std::vector<CPoint>& points, const CViewTransform& view, QSize size) {
  return BoxPixels(CChangedCurves::SegmentsAround(points, 0, points.size()), view, size);
}

QRect SegmentsAround(const std::vector<CPoint>& points, std::size_t first, std::size_t end,
                     const CViewTransform& view, QSize size) {
  return BoxPixels(CChangedCurves::SegmentsAround(points, first, end), view, size);
}

QRect ChangedPoints(const std::vector<CPoint>& a, const std::vector<CPoint>& b, const CViewTransform& view,
                    QSize size) {
  // Trims the equal head and tail of the two lists. With 7 points each and only point 3 moved,
  // first is 3 and both ends stop at 4.
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t first = 0;
  while (first < common && a[first] == b[first]) ++first;
  // Equal heads are not enough: when one list merely continues the other, the extra points are the
  // change.
  if (first == common && a.size() == b.size()) return {};
  std::size_t endA = a.size();
  std::size_t endB = b.size();
  // The tail may not run back into the head, or repeated points would be counted twice: P,P
  // against P,P,P leaves the range 2 to 3 in the longer list.
  while (endA > first && endB > first && a[endA - 1] == b[endB - 1]) {
    --endA;
    --endB;
  }
  return SegmentsAround(a, first, endA, view, size) | SegmentsAround(b, first, endB, view, size);
}

// The handles whose look changed with the selection.
QRect ChangedSelection(const Overlay& before, const Overlay& after, const CViewTransform& view, QSize size) {
  std::vector<std::int32_t> was = before.selected;
  std::vector<std::int32_t> is = after.selected;
  // The set difference needs sorted input, so copies are sorted. Going from {2, 5} to {5, 3}
  // yields 2 and 3.
  std::sort(was.begin(), was.end());
  std::sort(is.begin(), is.end());
  std::vector<std::int32_t> changed;
  std::set_symmetric_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(changed));
  QRect area;
  for (const std::int32_t i : changed) {
    for (const std::vector<CPoint>* points : {&before.points, &after.points}) {
      // A step can change the number of points, so an index may be valid in just one of the lists.
      if (i >= 0 && static_cast<std::size_t>(i) < points->size()) {
        const CPoint p = (*points)[static_cast<std::size_t>(i)];
        area |= PixelsReached(p, p, view, size, kHandleReach);
      }
    }
  }
  return area;
}

QRect MarqueePixels(const CRect& m, const CViewTransform& view) {
  if (!marquee::IsPresent(m)) return {};
  const CPoint a = view.ScreenPixelOf(CPoint{m.left, m.top});
  const CPoint b = view.ScreenPixelOf(CPoint{m.right, m.bottom});
  // The marquee is kept as dragged, so its corners are put in order here before the box is
  // widened.
  const QRectF box(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)), QPointF(std::max(a.x, b.x), std::max(a.y, b.y)));
  return box.adjusted(-kMarqueeReach, -kMarqueeReach, kMarqueeReach, kMarqueeReach).toAlignedRect();
}

// What changed of the current path's curve and handles, and of the marquee.
QRect OverlayChanged(const Overlay& before, const Overlay& after, const CViewTransform& view, QSize size) {
  QRect area;
  // The two point lists belong to different paths here, so comparing them point by point would
  // mean nothing; both are taken whole.
  if (before.current != after.current) {
    area |= Points(before.points, view, size);
    area |= Points(after.points, view, size);
  } else {
    area |= ChangedPoints(before.points, after.points, view, size);
    area |= ChangedSelection(before, after, view, size);
  }
  if (!(before.marquee == after.marquee)) {
    area |= MarqueePixels(before.marquee, view);
    area |= MarqueePixels(after.marquee, view);
  }
  return area;
}

}  // namespace

Overlay Capture(const std::vector<CBezierPath>& paths, std::int32_t currentPath, const CRect& marquee) {
  Overlay overlay;
  overlay.pathCount = static_cast<std::int32_t>(paths.size());
  overlay.marquee = marquee;
  // An index outside the list counts as no current path. Points and selection are copied, so later
  // edits of the path leave the snapshot alone.
  if (currentPath >= 0 && currentPath < overlay.pathCount) {
    overlay.current = currentPath;
    overlay.points = paths[static_cast<std::size_t>(currentPath)].m_points;
    overlay.selected = paths[static_cast<std::size_t>(currentPath)].m_selected;
  }
  return overlay;
}

std::optional<QRect> Changed(const Overlay& before, const Overlay& after, const CViewTransform& view, QSize size) {
  // Only the pen adds a path in a gesture, and it makes that one current.
  const bool penStartedPath = after.pathCount == before.pathCount + 1 && after.current == before.pathCount;
  // With 3 paths before, a pen start means 4 now and index 3 current. Any other change of count
  // gives no area, which stands for the whole viewport, unlike an empty rectangle, which means
  // nothing changed.
  if (after.pathCount != before.pathCount && !penStartedPath) return std::nullopt;
  return OverlayChanged(before, after, view, size) & QRect(QPoint(0, 0), size);
}

QRect ChangedWithCurves(const Overlay& before, const Overlay& after, std::span<const CChangedCurves::Box> curves,
                        const CViewTransform& view, QSize size) {
  QRect area = OverlayChanged(before, after, view, size);
  // The path count is not compared here: the boxes passed in must cover the curves that changed
  // outside the current path.
  for (const CChangedCurves::Box& box : curves) area |= BoxPixels(box, view, size);
  return area & QRect(QPoint(0, 0), size);
}

QRect PixelsReached(CPoint min, CPoint max, const CViewTransform& view, QSize size, double reachPixels) {
  const double scale = view.Scale();
  // Clamped while still a double, since converting one beyond the range of int is undefined. The
  // margin of 2 keeps far-off edges outside the viewport: at a width of 800, a huge value becomes
  // 802 and is clipped away later.
  const auto pixel = [](double v, int limit) { return static_cast<int>(std::clamp(v, -2.0, limit + 2.0)); };
  const double placeX = static_cast<double>(view.PlaceX());
  const double placeY = static_cast<double>(view.PlaceY());
  // Rounds outward so that partly covered pixels count. With x from 10 to 20, scale 2, place 5 and
  // reach 3, left is 12 and right is 38.
  const int left = pixel(std::floor(min.x * scale - placeX - reachPixels), size.width());
  const int right = pixel(std::ceil(max.x * scale - placeX + reachPixels), size.width());
  const int top = pixel(std::floor(min.y * scale - placeY - reachPixels), size.height());
  const int bottom = pixel(std::ceil(max.y * scale - placeY + reachPixels), size.height());
  // Both corners belong to the rectangle, so 12 to 38 is 27 pixels wide.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

double CurveReachPixels(const CViewTransform& view) {
  // With a curve width of 4, the hairline case begins below a scale of 0.25.
  const double scale = view.Scale();
  // A one-pixel line colours no pixel beyond the one its curve passes.
  return (curve_outline::NeedsHairline(scale) ? 1.0 : curve_outline::Reach() * scale) + stroke_culling::kRasterSlack;
}

}  // namespace repaint_area
