#include "canvas/picture/StyledPainting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/picture/StrokeCulling.h"

namespace styled_painting {

namespace {

constexpr std::int32_t kOpaquePercent = 100;

// The box of the path's points, which holds its curve, widened by `reach`.
QRectF ReachBox(const CBezierPath& path, double reach) {
  const std::vector<CPoint>& p = path.m_points;
  const auto [minX, maxX] = std::minmax_element(p.begin(), p.end(), [](CPoint a, CPoint b) { return a.x < b.x; });
  const auto [minY, maxY] = std::minmax_element(p.begin(), p.end(), [](CPoint a, CPoint b) { return a.y < b.y; });
  return QRectF(QPointF(minX->x - reach, minY->y - reach), QPointF(maxX->x + reach, maxY->y + reach));
}

bool Meets(const QRectF& a, const QRectF& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

void PaintShape(QPainter& painter, const CBezierPath& path, const PathStyle& style, bool antialias) {
  if (path.m_points.size() < 4) return;  // a lone anchor has nothing to paint
  const bool fill = style.HasFill();
  const bool stroke = style.HasStroke();
  if (!fill && !stroke) return;
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  const QRectF visible = curve_outline::VisibleArea(painter);
  const double scale = painter.worldTransform().m11();
  const QPen pen = StrokePen(style, scale);
  // The full width's reach: a one-pixel line's lies within the view's room.
  const double reach = stroke ? Reach(style) : 0.0;
  // A fill, like a closing segment, needs the whole chain; only an open
  // stroke can leave out the segments that cannot show.
  if (!fill && !style.closed) {
    const QPainterPath chain = stroke_culling::VisibleChain(path, visible, reach);
    if (!chain.isEmpty()) painter.strokePath(chain, pen);
    return;
  }
  if (!Meets(ReachBox(path, reach + stroke_culling::kRasterSlack), visible)) return;
  QPainterPath chain = curve_outline::Chain(path);
  if (style.closed) chain.closeSubpath();
  chain.setFillRule(Qt::WindingFill);
  if (fill) painter.fillPath(chain, ColourOf(*style.fill));
  if (stroke) painter.strokePath(chain, pen);
}

// The device pixels a translucent layer can paint: the device, within the
// painter's clip.
QRect LayerArea(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  QRect area(0, 0, device->width(), device->height());
  if (painter.hasClipping()) {
    area &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
  }
  return area;
}

}  // namespace

QColor ColourOf(Rgba colour) { return QColor(colour.r, colour.g, colour.b, colour.a); }

QPen StrokePen(const PathStyle& style, double scale) {
  const double width = style.Width();
  // As curve_outline's hairline: the toolkit draws a pen of a pixel or less
  // as a one-pixel line without joins.
  QPen pen(ColourOf(style.stroke), std::abs(scale) * width <= 1.0 ? 0.0 : width, Qt::SolidLine, Qt::FlatCap,
           Qt::MiterJoin);
  pen.setMiterLimit(canvas_style::kMiterLimit);
  return pen;
}

double Reach(const PathStyle& style) {
  if (!style.HasStroke()) return 0.0;
  QPen pen = StrokePen(style, 1.0);
  pen.setWidthF(std::max(style.Width(), 1.0));  // a hairline's pixel counts as a unit at least
  return stroke_culling::Reach(pen);
}

void PaintPath(QPainter& painter, const CBezierPath& path, bool antialias) {
  if (path.m_style.IsDefault()) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    path.Draw(painter);
    return;
  }
  PaintShape(painter, path, path.m_style, antialias);
}

void PaintTinted(QPainter& painter, const CBezierPath& path, QRgb tint, std::uint8_t fillAlpha, bool antialias) {
  PathStyle style = path.m_style;
  const Rgba colour{static_cast<std::uint8_t>(qRed(tint)), static_cast<std::uint8_t>(qGreen(tint)),
                    static_cast<std::uint8_t>(qBlue(tint)), static_cast<std::uint8_t>(qAlpha(tint))};
  // A path of no visible stroke still shows its shape in the tint when filled.
  style.stroke = style.widthMilli > 0 ? colour : Rgba{};
  if (style.fill) style.fill = Rgba{colour.r, colour.g, colour.b, fillAlpha};
  // A default path keeps its aliased pixels under the tint as in black.
  PaintShape(painter, path, style, antialias && !path.m_style.IsDefault());
}

void PaintPaths(QPainter& painter, std::span<const CBezierPath> paths, bool antialias) {
  for (const CBezierPath& path : paths) PaintPath(painter, path, antialias);
}

void PaintLayer(QPainter& painter, const PictureLayer& layer, bool antialias) {
  if (layer.opacity <= 0 || layer.paths.empty()) return;
  if (layer.opacity >= kOpaquePercent) {
    PaintPaths(painter, layer.paths, antialias);
    return;
  }
  const QRect area = LayerArea(painter);
  if (area.isEmpty()) return;
  const bool image = painter.device()->devType() == QInternal::Image;
  const double pixels = static_cast<double>(area.width()) * area.height();
  const double shrink = image || pixels <= kMaxLayerPixels ? 1.0 : std::sqrt(kMaxLayerPixels / pixels);
  const QSize size(std::max(1, static_cast<int>(std::ceil(area.width() * shrink))),
                   std::max(1, static_cast<int>(std::ceil(area.height() * shrink))));
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter onLayer(&picture);
    onLayer.setTransform(painter.deviceTransform() * QTransform::fromTranslate(-area.left(), -area.top()) *
                         QTransform::fromScale(shrink, shrink));
    PaintPaths(onLayer, layer.paths, antialias);
  }
  painter.save();
  painter.resetTransform();
  // The device's own transform (a printer's resolution, a high-density
  // screen) lies under the world transform; it is undone for the copy.
  const QTransform deviceOnly = painter.deviceTransform();
  painter.setTransform(deviceOnly.inverted());
  painter.setOpacity(static_cast<double>(layer.opacity) / kOpaquePercent);
  if (shrink == 1.0) {
    painter.drawImage(area.topLeft(), picture);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(area), picture);
  }
  painter.restore();
}

void PaintLayers(QPainter& painter, std::span<const PictureLayer> layers, bool antialias) {
  for (const PictureLayer& layer : layers) PaintLayer(painter, layer, antialias);
}

bool IsPlain(std::span<const CBezierPath> paths) {
  return std::all_of(paths.begin(), paths.end(), [](const CBezierPath& path) { return path.m_style.IsDefault(); });
}

}  // namespace styled_painting
