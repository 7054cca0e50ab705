#include "canvas/picture/CurveOutline.h"

#include <QPainter>
#include <QPainterPathStroker>

#include "canvas/picture/CanvasPen.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/StrokeCulling.h"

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

// The toolkit itself draws a pen that comes out at most one pixel wide as a
// one-pixel line, without joins, so such a curve's outline is not what
// stroking it paints: it counts as a hairline too.
bool NeedsHairline(double scale) { return scale * canvas_style::kCurveWidth <= 1.0; }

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

QRectF VisibleArea(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr) return {};
  bool invertible = false;
  const QTransform toDrawing = painter.combinedTransform().inverted(&invertible);
  if (!invertible) {
    constexpr double kEverywhere = 1e12;  // beyond any coordinate a drawing holds
    return QRectF(QPointF(-kEverywhere, -kEverywhere), QPointF(kEverywhere, kEverywhere));
  }
  // Widened by the rounding room in device pixels as well, which matters
  // when a transform makes a drawing unit smaller than a pixel.
  constexpr double kSlack = stroke_culling::kRasterSlack;
  QRectF shown(0, 0, device->width(), device->height());
  // Nothing shows outside a clip either.
  if (painter.hasClipping()) shown &= painter.combinedTransform().mapRect(painter.clipBoundingRect());
  return toDrawing.mapRect(shown.adjusted(-kSlack, -kSlack, kSlack, kSlack));
}

double Reach() {
  static const double reach = stroke_culling::Reach(CurvePen());
  return reach;
}

void StrokeChain(QPainter& painter, const QPainterPath& chain) {
  if (!chain.isEmpty()) painter.strokePath(chain, CurvePen());
}

QPainterPath VisibleChain(const CBezierPath& path, const QRectF& visible) {
  return stroke_culling::VisibleChain(path, visible, Reach());
}

QPainterPath OutlineOf(const QPainterPath& chain) {
  if (chain.isEmpty()) return chain;
  return QPainterPathStroker(CurvePen()).createStroke(chain);
}

void FillOutline(QPainter& painter, const QPainterPath& outline) {
  if (!outline.isEmpty()) painter.fillPath(outline, CurvePen().brush());
}

}  // namespace curve_outline
