// The drawing members of CBezierPath live with the canvas, so that the model
// library needs no toolkit.
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "canvas/picture/CanvasPen.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/picture/StrokeCulling.h"
#include "model/CBezierPath.h"

namespace {

// Room reserved for the handle squares at the start; a huge path's off-view
// handles are never drawn, so reserving for all of them would waste memory.
constexpr std::size_t kReservedHandles = 4096;

// Built once: a paint of a large drawing would otherwise make one per path.
const QPen& HandlePen() {
  static const QPen pen = MakeCanvasPen(canvas_style::kHandle, canvas_style::kHandleLineWidth);
  return pen;
}

QPoint ToQtPixel(CPoint p) { return QPoint(p.x, p.y); }

// How far beyond its point a handle square can colour a pixel: its side, its
// outline's width and room for rounding. A tangent line colours no pixel
// farther than its pen's width plus that room from its end points.
constexpr double kHandleSquareReach = canvas_style::kAnchorOffset + canvas_style::kAnchorSide +
                                      canvas_style::kHandleLineWidth + stroke_culling::kRasterSlack;
constexpr double kHandleLineReach = canvas_style::kHandleLineWidth + stroke_culling::kRasterSlack;

// Which handles can show in the view; the others are not drawn, so that the
// handles of a huge path cost in proportion to what shows.
class HandleCulling {
 public:
  explicit HandleCulling(const QRectF& visible)
      : m_squares(Bounds(visible, kHandleSquareReach)), m_lines(Bounds(visible, kHandleLineReach)) {}

  bool SquareShows(CPoint p) const {
    return p.x >= m_squares.left && p.x <= m_squares.right && p.y >= m_squares.top && p.y <= m_squares.bottom;
  }
  bool LineShows(CPoint a, CPoint b) const {
    return std::max(a.x, b.x) >= m_lines.left && std::min(a.x, b.x) <= m_lines.right &&
           std::max(a.y, b.y) >= m_lines.top && std::min(a.y, b.y) <= m_lines.bottom;
  }

 private:
  // Whole-pixel bounds, rounded outwards, so that the tests are integer
  // comparisons; wide enough for any coordinate.
  struct Box {
    double left, top, right, bottom;
  };
  static Box Bounds(const QRectF& visible, double reach) {
    return Box{std::floor(visible.left() - reach), std::floor(visible.top() - reach),
               std::ceil(visible.right() + reach), std::ceil(visible.bottom() + reach)};
  }
  Box m_squares;
  Box m_lines;
};

QRectF Square(CPoint p, double offset, double side) { return QRectF(p.x - offset, p.y - offset, side, side); }

// Whether an index is among the selected ones. The selection is normally
// ascending, which allows one merged walk alongside the anchors instead of a
// search per anchor; m_next keeps the position of that walk.
class SelectionCursor {
 public:
  explicit SelectionCursor(const std::vector<std::int32_t>& selected)
      : m_selected(selected), m_sorted(std::is_sorted(selected.begin(), selected.end())) {}

  // Asked with ascending i.
  bool Contains(std::int32_t i) {
    if (!m_sorted) return std::find(m_selected.begin(), m_selected.end(), i) != m_selected.end();
    while (m_next < m_selected.size() && m_selected[m_next] < i) ++m_next;
    return m_next < m_selected.size() && m_selected[m_next] == i;
  }

 private:
  const std::vector<std::int32_t>& m_selected;
  bool m_sorted;
  std::size_t m_next = 0;
};

}  // namespace

void CBezierPath::Draw(QPainter& painter) const {
  // Only what can show is stroked: a huge path far outside the view costs
  // its culling, not its stroke.
  const QPainterPath curve = curve_outline::VisibleChain(*this, curve_outline::VisibleArea(painter));
  if (curve.isEmpty()) return;
  if (curve_outline::NeedsHairline(painter.worldTransform().m11())) {
    painter.strokePath(curve, curve_outline::HairlinePen());
  } else {
    curve_outline::StrokeChain(painter, curve);
  }
}

void CBezierPath::DrawHandles(QPainter& painter) const {
  using namespace canvas_style;
  const std::int32_t count = Count();
  if (count <= 0) return;
  const std::size_t anchors = static_cast<std::size_t>(count + 2) / 3;

  // Every handle is the same green, so the order among them cannot show; the
  // squares go over in two batches, which keeps a long current path cheap.
  // Lines stay one call each: a batch of lines lets the toolkit connect one
  // line's end pixel to the next, which would change the picture.
  const HandleCulling culling(curve_outline::VisibleArea(painter));
  std::vector<QRectF> filled;
  std::vector<QRectF> outlined;
  outlined.reserve(std::min<std::size_t>(3 * anchors, kReservedHandles));
  SelectionCursor selection(m_selected);
  for (std::int32_t i = 0; i < count; i += 3) {
    // Asked of every anchor, in order, as the cursor needs.
    const bool selected = selection.Contains(i);
    if (!culling.SquareShows(m_points[i])) continue;
    (selected ? filled : outlined).push_back(Square(m_points[i], kAnchorOffset, kAnchorSide));
  }
  // Control points are outlined even when selected.
  for (std::int32_t i = 0; i + 2 < count; i += 3) {
    for (const std::int32_t c : {i + 1, i + 2}) {
      if (culling.SquareShows(m_points[c])) outlined.push_back(Square(m_points[c], kControlOffset, kControlSide));
    }
  }

  if (!filled.empty()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kHandle));
    painter.drawRects(filled.data(), static_cast<int>(filled.size()));
  }
  painter.setPen(HandlePen());
  painter.setBrush(Qt::NoBrush);
  painter.drawRects(outlined.data(), static_cast<int>(outlined.size()));
  for (std::int32_t i = 0; i + 3 < count; i += 3) {
    if (culling.LineShows(m_points[i], m_points[i + 1])) {
      painter.drawLine(ToQtPixel(m_points[i]), ToQtPixel(m_points[i + 1]));
    }
    if (culling.LineShows(m_points[i + 3], m_points[i + 2])) {
      painter.drawLine(ToQtPixel(m_points[i + 3]), ToQtPixel(m_points[i + 2]));
    }
  }
}
