/*
 * Measures how much of a drawing goes on paper, places it on the page and paints it there.
 * PictureArea joins the boxes the paths paint into whole canvas pixels, FitToPage turns a picture
 * size into a target rectangle, and PaintPicture maps the area onto that target, laying the
 * background before the layers.
 */
#include "canvas/picture/PrintPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>

#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/Marquee.h"

namespace print_picture {

namespace {

// What a path can paint, in drawing units: its stroke's outline (mitred
// corners reach past the points) and its fill.
QRectF PaintedBox(const CBezierPath& path) {
  if (path.m_style.IsDefault()) return curve_outline::OutlineOf(curve_outline::Chain(path)).boundingRect();
  QPainterPath chain = curve_outline::Chain(path);
  if (chain.isEmpty()) return {};
  if (path.m_style.closed) chain.closeSubpath();
  QRectF box;
  if (path.m_style.HasFill()) box = chain.boundingRect();
  if (path.m_style.HasStroke()) {
    // Scale 1.0 keeps the pen in drawing units, the units of the box.
    QPainterPathStroker stroker(styled_painting::StrokePen(path.m_style, 1.0));
    box |= stroker.createStroke(chain).boundingRect();
  }
  return box;
}

}  // namespace

QRect PictureArea(std::span<const CBezierPath> paths) {
  QRect area(QPoint(0, 0), canvas_style::kMinimumPicture);
  for (const CBezierPath& path : paths) {
    const QRectF box = PaintedBox(path);
    // A box without width or height, as of a horizontal line that is only filled, adds nothing;
    // others are rounded outwards.
    if (!box.isEmpty()) area |= box.toAlignedRect();
  }
  return area;
}

QRect PictureArea(std::span<const styled_painting::PictureLayer> layers) {
  QRect area(QPoint(0, 0), canvas_style::kMinimumPicture);
  for (const styled_painting::PictureLayer& layer : layers) area |= PictureArea(layer.paths);
  return area;
}

QRectF FitToPage(QSizeF picture, QRectF printable) {
  if (picture.isEmpty() || printable.isEmpty()) return {};
  // A 200 by 100 picture on a 100 by 100 page gets scale 0.5, so it is 100 by 50 and starts 25
  // down.
  const qreal scale = std::min(printable.width() / picture.width(), printable.height() / picture.height());
  const QSizeF size = picture * scale;
  const QPointF topLeft(printable.left() + (printable.width() - size.width()) / 2,
                        printable.top() + (printable.height() - size.height()) / 2);
  return {topLeft, size};
}

void PaintPicture(QPainter& painter, QRectF target, QRect area, std::span<const CBezierPath> paths) {
  const styled_painting::PictureLayer layer{paths};
  PaintPicture(painter, target, area, std::span(&layer, 1), false);
}

void PaintPicture(QPainter& painter, QRectF target, QRect area, std::span<const styled_painting::PictureLayer> layers,
                  bool antialias, QRgb background) {
  if (target.isEmpty() || area.isEmpty()) return;
  painter.save();
  painter.setClipRect(target);
  // The transform set last acts first on a point: the area's corner moves to zero, is scaled, then
  // moves to the target's corner.
  painter.translate(target.topLeft());
  painter.scale(target.width() / area.width(), target.height() / area.height());
  painter.translate(-area.topLeft());
  // The canvas painter whitens from the origin on; the area may begin left
  // of or above it.
  painter.fillRect(area, QColor::fromRgba(canvas_style::kBackground));
  // QRect's right() is left + width - 1, so an area from -10 of width 110 reaches 99 and gives 100
  // here.
  const QSize fromOrigin(area.right() + 1, area.bottom() + 1);
  PaintCanvas(painter, fromOrigin, {}, -1, marquee::Absent());
  // Has to come before the layers, which it would otherwise cover.
  if (background != canvas_style::kBackground) painter.fillRect(area, QColor::fromRgb(background));
  styled_painting::PaintLayers(painter, layers, antialias);
  painter.restore();
}

}  // namespace print_picture
