#include "canvas/CurveOutline.h"

#include <QPainter>
#include <QPainterPathStroker>

#include "canvas/CanvasPen.h"
#include "canvas/CanvasStyle.h"

namespace curve_outline {

const QPen& CurvePen() {
  // Built once: a paint of a large drawing would otherwise make one per path.
  static const QPen pen = MakeCanvasPen(canvas_style::kCurve, canvas_style::kCurveWidth);
  return pen;
}

const QPen& HairlinePen() {
  // Width 0: one pixel whatever the painter's transform.
  static const QPen pen(QColor::fromRgba(canvas_style::kCurve), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  return pen;
}

bool NeedsHairline(double scale) { return scale * canvas_style::kCurveWidth < 1.0; }

QPainterPath Chain(const CBezierPath& path) {
  const std::vector<CPoint>& p = path.m_points;
  QPainterPath curve;
  if (p.size() < 4) return curve;  // a lone anchor has no segment to stroke
  curve.reserve(static_cast<int>(p.size()));
  curve.moveTo(p[0].x, p[0].y);
  // Only whole segments count; a list that is not 3n + 1 long leaves its
  // trailing points out.
  for (std::size_t i = 0; i + 3 < p.size(); i += 3) {
    curve.cubicTo(p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, p[i + 3].x, p[i + 3].y);
  }
  return curve;
}

QPainterPath Outline(const CBezierPath& path) {
  const QPainterPath curve = Chain(path);
  if (curve.isEmpty()) return curve;
  return QPainterPathStroker(CurvePen()).createStroke(curve);
}

void FillOutline(QPainter& painter, const QPainterPath& outline) {
  if (!outline.isEmpty()) painter.fillPath(outline, CurvePen().brush());
}

}  // namespace curve_outline
