// The drawing members of CBezierPath live with the canvas, so that the model
// library needs no toolkit.
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

#include "canvas/CanvasStyle.h"
#include "canvas/CurveOutline.h"
#include "model/CBezierPath.h"

namespace {

// Pens are built once: a paint of a large drawing would otherwise allocate
// one per path.
QPen MakePen(QRgb colour, int width) {
  return QPen(QColor::fromRgba(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

const QPen& HandlePen() {
  static const QPen pen = MakePen(canvas_style::kHandle, canvas_style::kHandleLineWidth);
  return pen;
}

QPoint ToQtPixel(CPoint p) { return QPoint(p.x, p.y); }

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
  if (!curve.isEmpty()) painter.strokePath(curve, curve_outline::CurvePen());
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
  std::vector<QRectF> filled;
  std::vector<QRectF> outlined;
  outlined.reserve(3 * anchors);
  SelectionCursor selection(m_selected);
  for (std::int32_t i = 0; i < count; i += 3) {
    const QRectF square = Square(m_points[i], kAnchorOffset, kAnchorSide);
    (selection.Contains(i) ? filled : outlined).push_back(square);
  }
  // Control points are outlined even when selected.
  for (std::int32_t i = 0; i + 2 < count; i += 3) {
    outlined.push_back(Square(m_points[i + 1], kControlOffset, kControlSide));
    outlined.push_back(Square(m_points[i + 2], kControlOffset, kControlSide));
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
    painter.drawLine(ToQtPixel(m_points[i]), ToQtPixel(m_points[i + 1]));
    painter.drawLine(ToQtPixel(m_points[i + 3]), ToQtPixel(m_points[i + 2]));
  }
}
